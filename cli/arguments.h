#pragma once
// The converter's command line.

#include <stdexcept>
#include <string>
#include <vector>

#include "profile_template.h"

namespace normaprofil::cli {

// Wrong arguments; the message is one line of UTF-8.
class ArgumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Arguments {
    enum class Mode { convertOne, convertToFolder, ribs, help, version };
    Mode mode = Mode::convertOne;
    std::string output;          // -o OUT, empty for standard output
    std::string folder;          // -d DIR
    std::string svg;             // --svg SVG, empty for none
    bool svgBesideEach = false;  // --svg with -d: NAME.svg beside each NAME.dat
    // Templates at true scale: with --chord MM, --svg draws at that chord,
    // and --dxf and --pdf write templates, named or, with -d, beside each.
    double chord = 0;  // mm, 0 without --chord
    std::string dxf;
    std::string pdf;
    bool dxfBesideEach = false;
    bool pdfBesideEach = false;
    Paper paper = Paper::a4;  // --paper, for the PDF's sheets
    bool clean = false;       // --clean: each input cleaned as "Nettoyer" does, before the run
    // --ribs WING: the rib set of a wing file, to --pdf, --dxf and --svg,
    // and its plan to --plan (its format by its extension).
    std::string wing;
    std::string plan;
    std::vector<std::string> inputs;  // "-" is standard input
};

// Throws ArgumentError.
Arguments parseArguments(const std::vector<std::string>& args);

// The short usage that --help prints, in UTF-8.
extern const char* const usageText;

}  // namespace normaprofil::cli

// normaprofil-cli: runs the transformation of the "Transformer" button on
// listing files and writes what "Enregistrer" would save.

#include <filesystem>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "arguments.h"
#include "console.h"
#include "conversion.h"
#include "file_error.h"
#include "file_io.h"
#include "french_texts.h"
#include "listing_capacity.h"
#include "profile_figures.h"
#include "profile_svg.h"
#include "profile_template.h"
#include "rib_mode.h"
#include "run.h"
#include "template_writers.h"

namespace normaprofil::cli {
namespace {

using namespace std::string_literals;

enum ExitStatus : int { succeeded = 0, complaints = 1, failed = 2 };

using files::FileError;
const std::string outOfMemory(files::outOfMemoryMessage);

// An input named on the command line: a path, or standard input for "-".
LineList loadInput(const std::string& input) {
    return input == "-" ? files::loadStandardInput() : files::loadListing(input);
}

// The text in blocks that the file layer writes as they come: a call
// through the sink for every line would cost more than the line's bytes.
files::ByteSource bytesOf(const LineList& text) {
    return [&text](const files::ByteSink& sink) { text.writeTextInBlocks(files::writeSize, sink); };
}

// A result larger than the data area takes is written nowhere: neither
// window nor converter could load it again.
void checkFitsCapacity(const LineList& result, const std::string& input) {
    if (!files::fitsListingCapacity(result.textSize())) {
        throw FileError(files::Failure::tooLarge, input == "-" ? std::string(files::standardInputName) : input,
                        files::Cause::none);
    }
}

// Saves to a file, or to standard output for "-".
void saveOutput(const std::string& path, const files::ByteSource& bytes) {
    if (path == "-") {
        files::writeStandardOutput(bytes);
    } else {
        files::saveFile(path, bytes);
    }
}

void saveOutput(const std::string& path, std::string_view bytes) {
    saveOutput(path, [bytes](const files::ByteSink& sink) { sink(bytes); });
}

// The SVG drawing of a result's points.
std::string drawingOf(const LineList& data) { return profileSvg(readProfile(data), data.view(0)); }

// Two outputs that are one file: the second would overwrite the first.
std::optional<FileError> sameFileAs(files::FileIdentities& identities, const std::string& second,
                                    const std::string& first) {
    const auto identity = identities.of(second);
    if (!identity || identity != identities.of(first)) return std::nullopt;
    return FileError(files::Failure::create, second, texts::sameFileAs + first);
}

// Where a result's drawings go; empty for none.
struct DrawingPaths {
    std::string svg;
    std::string dxf;
    std::string pdf;
};

// A drawing to write: where, and its bytes.
struct Drawing {
    std::string path;
    std::string bytes;
};

// The drawings of a successful result: without a chord the SVG picture,
// with one the templates at true scale. Throws TemplateError.
std::vector<Drawing> drawingsOf(const Arguments& args, const LineList& data, const DrawingPaths& to) {
    std::vector<Drawing> drawings;
    if (args.chord == 0) {
        if (!to.svg.empty()) drawings.push_back({to.svg, drawingOf(data)});
        return drawings;
    }
    if (to.svg.empty() && to.dxf.empty() && to.pdf.empty()) return drawings;
    const ProfileTemplate tmpl = makeTemplate(readProfile(data), data.view(0), args.chord);
    for (const auto& [path, format] : {std::pair{&to.svg, TemplateFormat::svg}, std::pair{&to.dxf, TemplateFormat::dxf},
                                       std::pair{&to.pdf, TemplateFormat::pdf}}) {
        if (!path->empty()) drawings.push_back({*path, templateFile(tmpl, format, args.paper, data.view(0))});
    }
    return drawings;
}

// The outputs of one listing, the result first, that are one file or both
// standard output: the first such pair, as the error that refuses them.
std::optional<FileError> outputClash(const Arguments& args) {
    files::FileIdentities identities;
    // Without -o the result itself goes to standard output.
    const std::string result = args.output.empty() ? std::string("-") : args.output;
    const std::string outputs[] = {result, args.svg, args.dxf, args.pdf};
    for (std::size_t second = 1; second < std::size(outputs); ++second) {
        if (outputs[second].empty()) continue;
        for (std::size_t first = 0; first < second; ++first) {
            if (outputs[first].empty()) continue;
            if (outputs[first] == "-" || outputs[second] == "-") {
                if (outputs[first] == outputs[second]) {
                    return FileError(files::Failure::create, std::string(files::standardOutputName),
                                     first == 0 ? texts::alreadyTheResult : texts::alreadyAnotherDrawing);
                }
                continue;
            }
            if (auto clash = sameFileAs(identities, outputs[second], outputs[first])) return clash;
        }
    }
    return std::nullopt;
}

// One listing to standard output, or to OUT when the run succeeds; its
// drawing to SVG when the run succeeds.
int convertOne(const Arguments& args) {
    if (const auto clash = outputClash(args)) {
        reportError(clash->what());
        return failed;
    }
    DiagnosticsStream diagnostics("");
    try {
        Conversion result = convert(loadInput(args.inputs.front()), diagnostics, args.clean);
        diagnostics.flush();
        checkFitsCapacity(result.data, args.inputs.front());
        if (args.output.empty()) {
            files::writeStandardOutput(bytesOf(result.data));
        } else if (result.succeeded) {
            saveOutput(args.output, bytesOf(result.data));
        }
        if (result.succeeded) {
            for (const Drawing& drawing : drawingsOf(args, result.data, {args.svg, args.dxf, args.pdf})) {
                saveOutput(drawing.path, drawing.bytes);
            }
        }
        return result.succeeded ? succeeded : complaints;
    } catch (const FileError& error) {
        diagnostics.flush();
        reportError(error.what());
    } catch (const TemplateError& error) {
        diagnostics.flush();
        reportError(error.what());
    } catch (const std::bad_alloc&) {
        diagnostics.flush();
        reportError(outOfMemory);
    }
    return failed;
}

// Paths as std::filesystem takes them: on Windows from UTF-8, which a narrow
// string there is not taken for; elsewhere the bytes as they are.
std::filesystem::path pathOf(const std::string& text) {
#ifdef _WIN32
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
#else
    return std::filesystem::path(text);
#endif
}

std::string textOf(const std::filesystem::path& path) {
#ifdef _WIN32
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    return path.string();
#endif
}

// DIR/NAME.EXT, NAME being the input's file name without its last extension.
// The folder and the name are joined by '/', which Windows takes too, so
// that messages name the file alike on every system.
std::string outputPath(const std::string& folder, const std::string& input, const char* extension) {
    std::string output = folder;
    if (pathOf(folder).has_filename()) output += '/';
    return output + textOf(pathOf(input).filename().stem()) + extension;
}

// The drawings asked for beside DIR/NAME.dat.
DrawingPaths besideEach(const Arguments& args, const std::string& input) {
    DrawingPaths paths;
    if (args.svgBesideEach) paths.svg = outputPath(args.folder, input, ".svg");
    if (args.dxfBesideEach) paths.dxf = outputPath(args.folder, input, ".dxf");
    if (args.pdfBesideEach) paths.pdf = outputPath(args.folder, input, ".pdf");
    return paths;
}

std::string counted(std::size_t n, const char* singular, const char* plural) {
    return std::to_string(n) + " " + (n < 2 ? singular : plural);
}

// The inputs as files, to tell when an output would overwrite one that is
// still to be read.
class LaterInputs {
public:
    LaterInputs(const std::vector<std::string>& inputs, files::FileIdentities& identities)
        : inputs_(inputs), identities_(identities) {
        for (const std::string& input : inputs) {
            inputIdentities_.push_back(input == "-" ? std::nullopt : identities_.of(input));
        }
    }

    // Refuses `output` of the input at `index` when it is an input after it.
    void check(const std::string& output, std::size_t index) const {
        const auto identity = identities_.of(output);
        if (!identity) return;
        for (std::size_t later = index + 1; later < inputs_.size(); ++later) {
            if (inputIdentities_[later] == identity) {
                throw FileError(files::Failure::create, output + texts::outputFor + inputs_[index],
                                texts::isTheInput + inputs_[later] + texts::notYetRead);
            }
        }
    }

private:
    const std::vector<std::string>& inputs_;
    files::FileIdentities& identities_;
    std::vector<std::optional<files::FileIdentity>> inputIdentities_;
};

// What became of one input of the folder run, as its summary counts it.
enum class Outcome { transformed, withComplaints, unreadable, unsaved };

// The summary's counts and the run's exit status, from the outcome of each input.
class Tally {
public:
    void add(Outcome outcome) { ++counts_[static_cast<std::size_t>(outcome)]; }

    std::string summary(std::size_t inputs) const {
        std::string line = counted(inputs, texts::oneFile, texts::manyFiles) + " : " +
                           counted(count(Outcome::transformed), texts::oneTransformed, texts::manyTransformed) + ", " +
                           std::to_string(count(Outcome::withComplaints)) + texts::withComplaints;
        if (count(Outcome::unreadable) > 0)
            line += ", " + counted(count(Outcome::unreadable), texts::oneUnreadable, texts::manyUnreadable);
        if (count(Outcome::unsaved) > 0)
            line += ", " + counted(count(Outcome::unsaved), texts::oneUnsaved, texts::manyUnsaved);
        return line;
    }

    int status() const {
        if (count(Outcome::unreadable) + count(Outcome::unsaved) > 0) return failed;
        return count(Outcome::withComplaints) > 0 ? complaints : succeeded;
    }

private:
    std::size_t count(Outcome outcome) const { return counts_[static_cast<std::size_t>(outcome)]; }

    std::size_t counts_[4] = {};
};

// The folder run's inputs, one after the other, into DIR.
class FolderRun {
public:
    explicit FolderRun(const Arguments& args)
        : args_(args),
          laterInputs_(args.inputs, identities_),
          failedInBatch_(args.inputs.size(), false),
          // Results reach the disk in groups: a save that fails there makes
          // its input one not saved after all.
          batch_([this](const FileError& error, std::size_t index) {
              reportError(error.what());
              failedInBatch_[index] = true;
          }) {}

    int run() {
        std::vector<Outcome> outcomes;
        outcomes.reserve(args_.inputs.size());
        for (std::size_t index = 0; index < args_.inputs.size(); ++index) outcomes.push_back(convertInput(index));
        batch_.finish();
        Tally tally;
        for (std::size_t index = 0; index < outcomes.size(); ++index) {
            tally.add(failedInBatch_[index] ? Outcome::unsaved : outcomes[index]);
        }
        writeStandardError(tally.summary(args_.inputs.size()) + "\n");
        return tally.status();
    }

private:
    // Reads and converts one input and hands its outputs to the batch: its
    // outcome, unless the batch fails it later.
    Outcome convertInput(std::size_t index) {
        const std::string& input = args_.inputs[index];
        std::optional<Conversion> result;
        DiagnosticsStream diagnostics(shown(input) + ": ");
        try {
            result.emplace(convert(loadInput(input), diagnostics, args_.clean));
        } catch (const FileError& error) {
            diagnostics.flush();
            reportError(error.what());
        } catch (const std::bad_alloc&) {
            diagnostics.flush();
            reportError(outOfMemory + " : " + input);
        }
        diagnostics.flush();
        if (!result) return Outcome::unreadable;
        if (!result->succeeded) return Outcome::withComplaints;
        const std::string output = outputPath(args_.folder, input, ".dat");
        try {
            save(index, result->data, output);
            return Outcome::transformed;
        } catch (const FileError& error) {
            reportError(error.what());
        } catch (const TemplateError& error) {
            reportError(shown(input) + ": " + error.what());
        } catch (const std::bad_alloc&) {
            reportError(outOfMemory + " : " + output);
        }
        return Outcome::unsaved;
    }

    // Hands a successful result and its drawings to the batch, or raises why
    // they cannot be saved.
    void save(std::size_t index, const LineList& data, const std::string& output) {
        const std::string& input = args_.inputs[index];
        checkFitsCapacity(data, input);
        const std::optional<files::FileIdentity> identity = identities_.of(output);
        for (const Written& earlier : written_) {
            if (identity ? identity != earlier.identity : output != earlier.output) continue;
            // Names the second input after the file, and the first in the cause.
            throw FileError(files::Failure::create, output + texts::outputFor + input,
                            texts::alreadyWrittenFor + earlier.input);
        }
        // Drawn before anything is saved: a template that cannot be made
        // leaves the input not saved at all.
        const std::vector<Drawing> drawings = drawingsOf(args_, data, besideEach(args_, input));
        laterInputs_.check(output, index);
        for (const Drawing& drawing : drawings) laterInputs_.check(drawing.path, index);
        // The result and its drawings as one unit: NAME.dat is written only
        // with every drawing.
        std::vector<files::SaveBatch::File> unit{{output, bytesOf(data)}};
        for (const Drawing& drawing : drawings)
            unit.push_back({drawing.path, [&drawing](const files::ByteSink& sink) { sink(drawing.bytes); }});
        batch_.save(unit, index);
        written_.push_back({identity, output, input});
    }

    // An output handed to the batch, so that a second input of the same
    // name, as the folder's file system tells names apart, never overwrites
    // the first.
    struct Written {
        std::optional<files::FileIdentity> identity;  // none where it cannot be told: the path then
        std::string output;
        std::string input;
    };

    const Arguments& args_;
    files::FileIdentities identities_;
    const LaterInputs laterInputs_;
    std::vector<Written> written_;
    std::vector<bool> failedInBatch_;
    files::SaveBatch batch_;
};

// Every listing to DIR/NAME.dat, and its drawing to DIR/NAME.svg when asked;
// one that fails does not stop the others.
int convertToFolder(const Arguments& args) { return FolderRun(args).run(); }

}  // namespace

int run(const std::vector<std::string>& argv) {
    Arguments args;
    try {
        args = parseArguments(argv);
    } catch (const ArgumentError& error) {
        reportError(error.what());
        return failed;
    }
    if (args.mode == Arguments::Mode::help || args.mode == Arguments::Mode::version) {
        try {
            files::writeStandardOutput(args.mode == Arguments::Mode::help ? std::string(usageText)
                                                                          : NORMAPROFIL_VERSION_TEXT "\n"s);
            return succeeded;
        } catch (const FileError& error) {
            reportError(error.what());
            return failed;
        }
    }
    if (args.mode == Arguments::Mode::ribs) return writeRibs(args);
    return args.mode == Arguments::Mode::convertToFolder ? convertToFolder(args) : convertOne(args);
}

}  // namespace normaprofil::cli

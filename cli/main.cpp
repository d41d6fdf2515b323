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
#include "profile_figures.h"
#include "profile_svg.h"
#include "run.h"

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

// The SVG drawing of a result's points.
std::string drawingOf(const LineList& data) { return profileSvg(readProfile(data), data.view(0)); }

// One listing to standard output, or to OUT when the run succeeds; its
// drawing to SVG when the run succeeds.
int convertOne(const Arguments& args) {
    DiagnosticsStream diagnostics("");
    try {
        Conversion result = convert(loadInput(args.inputs.front()), diagnostics);
        diagnostics.flush();
        if (args.output.empty()) {
            files::writeStandardOutput(bytesOf(result.data));
        } else if (result.succeeded) {
            files::saveFile(args.output, bytesOf(result.data));
        }
        if (result.succeeded && !args.svg.empty()) files::saveFile(args.svg, drawingOf(result.data));
        return result.succeeded ? succeeded : complaints;
    } catch (const FileError& error) {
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

std::string counted(std::size_t n, const char* singular, const char* plural) {
    return std::to_string(n) + " " + (n < 2 ? singular : plural);
}

// Every listing to DIR/NAME.dat, and its drawing to DIR/NAME.svg when asked;
// one that fails does not stop the others.
int convertToFolder(const Arguments& args) {
    std::size_t transformed = 0, withComplaints = 0, unreadable = 0, unwritten = 0;
    // Output path -> input written there, so that two inputs of the same name
    // do not silently overwrite each other.
    std::map<std::string, std::string> written;
    for (const std::string& input : args.inputs) {
        std::optional<Conversion> result;
        DiagnosticsStream diagnostics(shown(input) + ": ");
        try {
            result.emplace(convert(loadInput(input), diagnostics));
        } catch (const FileError& error) {
            diagnostics.flush();
            reportError(error.what());
        } catch (const std::bad_alloc&) {
            diagnostics.flush();
            reportError(outOfMemory + " : " + input);
        }
        diagnostics.flush();
        if (!result) {
            ++unreadable;
            continue;
        }
        if (!result->succeeded) {
            ++withComplaints;
            continue;
        }
        const std::string output = outputPath(args.folder, input, ".dat");
        try {
            if (const auto earlier = written.find(output); earlier != written.end()) {
                // Names the second input after the file, and the first in the cause.
                throw FileError(files::Failure::create, output + " pour " + input,
                                "d\u00E9j\u00E0 \u00E9crit pour " + earlier->second);
            }
            files::saveFile(output, bytesOf(result->data));
            written.emplace(output, input);
            if (args.svgBesideEach) {
                files::saveFile(outputPath(args.folder, input, ".svg"), drawingOf(result->data));
            }
            ++transformed;
        } catch (const FileError& error) {
            reportError(error.what());
            ++unwritten;
        } catch (const std::bad_alloc&) {
            reportError(outOfMemory + " : " + output);
            ++unwritten;
        }
    }

    std::string summary = counted(args.inputs.size(), "fichier", "fichiers") + " : " +
                          counted(transformed, "transform\u00E9", "transform\u00E9s") + ", " +
                          std::to_string(withComplaints) + " avec erreurs";
    if (unreadable > 0) summary += ", " + counted(unreadable, "illisible", "illisibles");
    if (unwritten > 0) summary += ", " + counted(unwritten, "non enregistr\u00E9", "non enregistr\u00E9s");
    writeStandardError(summary + "\n");

    if (unreadable + unwritten > 0) return failed;
    return withComplaints > 0 ? complaints : succeeded;
}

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
    return args.mode == Arguments::Mode::convertToFolder ? convertToFolder(args) : convertOne(args);
}

}  // namespace normaprofil::cli

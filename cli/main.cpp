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
std::optional<FileError> sameFileAs(const std::string& second, const std::string& first) {
    const auto identity = files::identityOf(second);
    if (!identity || identity != files::identityOf(first)) return std::nullopt;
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
            if (auto clash = sameFileAs(outputs[second], outputs[first])) return clash;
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
    explicit LaterInputs(const std::vector<std::string>& inputs) : inputs_(inputs) {
        for (const std::string& input : inputs) {
            identities_.push_back(input == "-" ? std::nullopt : files::identityOf(input));
        }
    }

    // Refuses `output` of the input at `index` when it is an input after it.
    void check(const std::string& output, std::size_t index) const {
        const auto identity = files::identityOf(output);
        if (!identity) return;
        for (std::size_t later = index + 1; later < inputs_.size(); ++later) {
            if (identities_[later] == identity) {
                throw FileError(files::Failure::create, output + texts::outputFor + inputs_[index],
                                texts::isTheInput + inputs_[later] + texts::notYetRead);
            }
        }
    }

private:
    const std::vector<std::string>& inputs_;
    std::vector<std::optional<files::FileIdentity>> identities_;
};

// Every listing to DIR/NAME.dat, and its drawing to DIR/NAME.svg when asked;
// one that fails does not stop the others.
int convertToFolder(const Arguments& args) {
    std::size_t transformed = 0, withComplaints = 0, unreadable = 0, unwritten = 0;
    // Output path -> input written there, so that two inputs of the same name
    // do not silently overwrite each other.
    std::map<std::string, std::string> written;
    const LaterInputs laterInputs(args.inputs);
    // Results reach the disk in groups: a save that fails there makes its
    // input one not saved after all.
    std::vector<bool> failedLater(args.inputs.size(), false);
    files::SaveBatch batch([&](const FileError& error, std::size_t index) {
        reportError(error.what());
        if (failedLater[index]) return;
        failedLater[index] = true;
        --transformed;
        ++unwritten;
    });
    for (std::size_t index = 0; index < args.inputs.size(); ++index) {
        const std::string& input = args.inputs[index];
        std::optional<Conversion> result;
        DiagnosticsStream diagnostics(shown(input) + ": ");
        try {
            result.emplace(convert(loadInput(input), diagnostics, args.clean));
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
            checkFitsCapacity(result->data, input);
            if (const auto earlier = written.find(output); earlier != written.end()) {
                // Names the second input after the file, and the first in the cause.
                throw FileError(files::Failure::create, output + texts::outputFor + input,
                                texts::alreadyWrittenFor + earlier->second);
            }
            // Drawn before anything is saved: a template that cannot be made
            // leaves the input not saved at all.
            const std::vector<Drawing> drawings = drawingsOf(args, result->data, besideEach(args, input));
            laterInputs.check(output, index);
            for (const Drawing& drawing : drawings) laterInputs.check(drawing.path, index);
            // Counted first, so that a failure in the batch can take it back.
            ++transformed;
            try {
                batch.save(output, bytesOf(result->data), index);
                written.emplace(output, input);
                for (const Drawing& drawing : drawings) batch.save(drawing.path, drawing.bytes, index);
            } catch (...) {
                --transformed;
                failedLater[index] = true;
                throw;
            }
        } catch (const FileError& error) {
            reportError(error.what());
            ++unwritten;
        } catch (const TemplateError& error) {
            reportError(shown(input) + ": " + error.what());
            ++unwritten;
        } catch (const std::bad_alloc&) {
            reportError(outOfMemory + " : " + output);
            ++unwritten;
        }
    }
    batch.finish();

    std::string summary = counted(args.inputs.size(), texts::oneFile, texts::manyFiles) + " : " +
                          counted(transformed, texts::oneTransformed, texts::manyTransformed) + ", " +
                          std::to_string(withComplaints) + texts::withComplaints;
    if (unreadable > 0) summary += ", " + counted(unreadable, texts::oneUnreadable, texts::manyUnreadable);
    if (unwritten > 0) summary += ", " + counted(unwritten, texts::oneUnsaved, texts::manyUnsaved);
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

// The folder run (-d DIR): every listing to DIR/NAME.dat with its drawings
// beside it; one that fails does not stop the others, and a summary line
// counts what became of them.

#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "console.h"
#include "conversion.h"
#include "drawings.h"
#include "exit_status.h"
#include "french_texts.h"
#include "modes.h"
#include "outputs.h"
#include "profile_template.h"

namespace normaprofil::cli {
namespace {

using files::FileError;
const std::string outOfMemory(files::outOfMemoryMessage);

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
            inputIdentities_.push_back(input == "-" ? std::nullopt : identities_.ofInput(input));
        }
    }

    // Refuses `output` of the input at `index` when it is an input after it.
    void check(const std::string& output, std::size_t index) const {
        const auto identity = identities_.ofOutput(output);
        if (!identity) return;
        for (std::size_t later = index + 1; later < inputs_.size(); ++later) {
            if (inputIdentities_[later] && identities_.same(*inputIdentities_[later], *identity)) {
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
        const std::optional<files::FileIdentity> identity = identities_.ofOutput(output);
        for (const Written& earlier : written_) {
            const bool same = identity ? earlier.identity && identities_.same(*identity, *earlier.identity)
                                       : output == earlier.output;
            if (!same) continue;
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

}  // namespace

int convertToFolder(const Arguments& args) { return FolderRun(args).run(); }

}  // namespace normaprofil::cli

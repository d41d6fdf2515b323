// The --ribs mode: a wing file's rib set to its files.

#include <deque>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "console.h"
#include "exit_status.h"
#include "file_error.h"
#include "file_io.h"
#include "french_texts.h"
#include "listing_cleaning.h"
#include "listing_names.h"
#include "modes.h"
#include "outputs.h"
#include "rib_files.h"
#include "transformation.h"
#include "wing_loading.h"

namespace normaprofil::cli {
namespace {

using files::FileError;

// An output of the set: where, and what.
struct Output {
    const std::string* path;
    std::optional<TemplateFormat> format;  // none: the plan, by its extension
};

std::vector<Output> outputsOf(const Arguments& args) {
    std::vector<Output> outputs;
    for (const Output& output : {Output{&args.pdf, TemplateFormat::pdf}, Output{&args.dxf, TemplateFormat::dxf},
                                 Output{&args.svg, TemplateFormat::svg}, Output{&args.plan, std::nullopt}}) {
        if (!output.path->empty()) outputs.push_back(output);
    }
    return outputs;
}

// The diagnostics of the set's listings, each behind its name and written
// as they come. The run's invitation to save the listing is said once a
// set at most: the set saves no listing, and two of the same line only
// repeat it.
class ListingDiagnostics {
public:
    Diagnostics& of(const std::string& path) {
        auto found = streams_.find(path);
        if (found == streams_.end()) {
            found = streams_.emplace(path, std::make_unique<Stream>(shown(path) + ": ", invited_)).first;
            order_.push_back(found->second.get());
        }
        return *found->second;
    }

    void flush() {
        for (Stream* stream : order_) stream->flush();
    }

private:
    class Stream final : public Diagnostics {
    public:
        Stream(std::string prefix, bool& invited) : lines_(std::move(prefix)), invited_(invited) {}
        void Clear() override {}
        void Add(std::string_view line) override {
            if (line == texts::successSaveInvitation) {
                if (invited_) return;
                invited_ = true;
            }
            lines_.Add(line);
        }
        void flush() { lines_.flush(); }

    private:
        DiagnosticsStream lines_;
        bool& invited_;
    };

    bool invited_ = false;
    std::map<std::string, std::unique_ptr<Stream>> streams_;
    std::vector<Stream*> order_;
};

// Refuses an output that is one of the files that the set is read from.
void refuseOverwritingInputs(files::FileIdentities& identities, const std::vector<Output>& outputs,
                             const std::string& wing, const ListingPaths& listings) {
    struct Input {
        std::optional<files::FileIdentity> identity;
        std::string cause;
    };
    std::vector<Input> inputs{{identities.ofInput(wing), texts::isTheWingFile + wing}};
    inputs.push_back({identities.ofInput(listings.root), texts::isAListing + listings.root + texts::ofTheWing});
    if (listings.tip) {
        inputs.push_back({identities.ofInput(*listings.tip), texts::isAListing + *listings.tip + texts::ofTheWing});
    }
    for (const Output& output : outputs) {
        if (*output.path == "-") continue;
        const auto identity = identities.ofOutput(*output.path);
        if (!identity) continue;
        for (const Input& input : inputs) {
            if (input.identity && identities.same(*identity, *input.identity)) {
                throw FileError(files::Failure::create, *output.path, input.cause);
            }
        }
    }
}

// Findings that go nowhere: the run was heard once already.
class Unheard final : public Diagnostics {
public:
    void Clear() override {}
    void Add(std::string_view) override {}
};

// The listings of a set that had complaints that --clean would mend (tabs,
// no-break spaces, notes after the points): their runs fail as they were
// read and succeed once cleaned.
void suggestCleaning(const std::vector<std::pair<std::string, LineList>>& loaded) {
    for (const auto& [path, data] : loaded) {
        Unheard unheard;
        LineList copy = data;
        if (runTransformation(copy, unheard).succeeded) continue;
        LineList cleaned = data;
        cleanListing(cleaned);
        if (!runTransformation(cleaned, unheard).succeeded) continue;
        writeStandardError(shown(path) + ": " + texts::cleanWouldHelp + "\n");
    }
}

// Writes the files of the set together: each stays as it was unless all of
// them are written. Standard output comes after them.
void save(const std::vector<Output>& outputs, const std::vector<std::string>& bytes) {
    std::optional<FileError> failure;
    {
        files::SaveBatch batch([&failure](const FileError& error, std::size_t) {
            if (!failure) failure = error;
        });
        std::vector<files::SaveBatch::File> unit;
        for (std::size_t k = 0; k < outputs.size(); ++k) {
            if (*outputs[k].path == "-") continue;
            const std::string& text = bytes[k];
            unit.push_back({*outputs[k].path, [&text](const files::ByteSink& sink) { sink(text); }});
        }
        if (!unit.empty()) batch.save(unit, 0);
        batch.finish();
    }
    if (failure) throw *failure;
    for (std::size_t k = 0; k < outputs.size(); ++k) {
        if (*outputs[k].path == "-") files::writeStandardOutput(bytes[k]);
    }
}

}  // namespace

int writeRibs(const Arguments& args) {
    const std::vector<Output> outputs = outputsOf(args);
    files::FileIdentities identities;
    {
        std::vector<std::string> paths;
        for (const Output& output : outputs) paths.push_back(*output.path);
        if (const auto clash = outputClash(identities, paths, false)) {
            reportError(clash->what());
            return failed;
        }
    }
    ListingDiagnostics diagnostics;
    // The listings as they were read, to tell which --clean would mend.
    std::vector<std::pair<std::string, LineList>> loaded;
    try {
        const LineList wingText = files::loadListing(args.wing);
        const LoadedWing wing = loadWing(
            args.wing, wingText.Text(),
            [&](const std::string& path) {
                LineList data = files::loadListing(path);
                if (args.clean) {
                    diagnostics.of(path).Add(cleaningReport(cleanListing(data)));
                } else {
                    loaded.emplace_back(path, data);
                }
                return data;
            },
            [&](const std::string& path) -> Diagnostics& { return diagnostics.of(path); });
        diagnostics.flush();
        if (!wing.set) {
            suggestCleaning(loaded);
            return complaints;
        }
        for (const std::string& warning : wing.set->warnings) {
            writeStandardError(shown(args.wing) + ": " + warning + "\n");
        }
        refuseOverwritingInputs(identities, outputs, args.wing, listingPaths(args.wing, wing.wing));
        // The nesting once, for the DXF, the SVG and its summary.
        std::optional<Nesting> nesting;
        if (!args.dxf.empty() || !args.svg.empty()) {
            nesting = nestRibs(*wing.set);
            writeStandardError(shown(args.wing) + ": " + nestingSummary(*nesting, wing.set->wing) + "\n");
        }
        std::vector<std::string> bytes;
        for (const Output& output : outputs) {
            if (!output.format) {
                bytes.push_back(ribPlanFile(*wing.set, *templateFormatOf(*output.path), args.paper));
            } else if (*output.format == TemplateFormat::pdf) {
                bytes.push_back(ribSetPdf(*wing.set, args.paper));
            } else {
                bytes.push_back(*output.format == TemplateFormat::dxf ? ribSetDxf(*wing.set, *nesting)
                                                                      : ribSetSvg(*wing.set, *nesting));
            }
        }
        save(outputs, bytes);
        return succeeded;
    } catch (const FileError& error) {
        diagnostics.flush();
        reportError(error.what());
    } catch (const WingError& error) {
        diagnostics.flush();
        reportError(error.what());
    } catch (const RibError& error) {
        diagnostics.flush();
        reportError(error.what());
        return complaints;
    } catch (const std::bad_alloc&) {
        diagnostics.flush();
        reportError(files::outOfMemoryMessage);
    }
    return failed;
}

}  // namespace normaprofil::cli

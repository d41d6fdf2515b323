#include "rib_mode.h"

#include <deque>
#include <new>
#include <optional>

#include "console.h"
#include "file_error.h"
#include "file_io.h"
#include "rib_files.h"
#include "wing_loading.h"

namespace normaprofil::cli {
namespace {

enum ExitStatus : int { succeeded = 0, complaints = 1, failed = 2 };

struct Output {
    const std::string* path;
    std::optional<TemplateFormat> format;  // none: the plan, by its extension
};

}  // namespace

int writeRibs(const Arguments& args) {
    // Each listing's diagnostics behind its name, written as they come.
    std::deque<DiagnosticsStream> streams;
    const auto flush = [&] {
        for (DiagnosticsStream& stream : streams) stream.flush();
    };
    try {
        const LineList wingText = files::loadListing(args.wing);
        const LoadedWing loaded = loadWing(
            args.wing, wingText.Text(), [](const std::string& path) { return files::loadListing(path); },
            [&](const std::string& path) -> Diagnostics& { return streams.emplace_back(shown(path) + ": "); });
        flush();
        if (!loaded.set) return complaints;
        for (const std::string& warning : loaded.set->warnings) {
            writeStandardError(shown(args.wing) + ": " + warning + "\n");
        }
        // The nesting once, for the DXF, the SVG and its summary.
        std::optional<Nesting> nesting;
        if (!args.dxf.empty() || !args.svg.empty()) {
            nesting = nestRibs(*loaded.set);
            writeStandardError(shown(args.wing) + ": " + nestingSummary(*nesting, loaded.set->wing) + "\n");
        }
        for (const Output& output : {Output{&args.pdf, TemplateFormat::pdf}, Output{&args.dxf, TemplateFormat::dxf},
                                     Output{&args.svg, TemplateFormat::svg}, Output{&args.plan, std::nullopt}}) {
            if (output.path->empty()) continue;
            std::string bytes;
            if (!output.format) {
                bytes = ribPlanFile(*loaded.set, *templateFormatOf(*output.path), args.paper);
            } else if (*output.format == TemplateFormat::pdf) {
                bytes = ribSetPdf(*loaded.set, args.paper);
            } else {
                bytes = *output.format == TemplateFormat::dxf ? ribSetDxf(*loaded.set, *nesting)
                                                              : ribSetSvg(*loaded.set, *nesting);
            }
            files::saveFile(*output.path, bytes);
        }
        return succeeded;
    } catch (const files::FileError& error) {
        flush();
        reportError(error.what());
    } catch (const WingError& error) {
        flush();
        reportError(error.what());
    } catch (const RibError& error) {
        flush();
        reportError(error.what());
        return complaints;
    } catch (const std::bad_alloc&) {
        flush();
        reportError(files::outOfMemoryMessage);
    }
    return failed;
}

}  // namespace normaprofil::cli

// One listing: its result to standard output, or to -o OUT when the run
// succeeds, and its drawings when it succeeds.

#include <new>

#include "console.h"
#include "conversion.h"
#include "drawings.h"
#include "exit_status.h"
#include "modes.h"
#include "outputs.h"
#include "profile_template.h"

namespace normaprofil::cli {

int convertOne(const Arguments& args) {
    {
        files::FileIdentities identities;
        // Without -o the result itself goes to standard output.
        const std::string result = args.output.empty() ? std::string("-") : args.output;
        // The identities serve only this check, made before any input is read; the result is named
        // "-" when it goes to standard output.
        if (const auto clash = outputClash(identities, {result, args.svg, args.dxf, args.pdf}, true)) {
            reportError(clash->what());
            return failed;
        }
    }
    const std::string& input = args.inputs.front();
    DiagnosticsStream diagnostics("");
    try {
        Conversion result = convert(loadInput(input), diagnostics, args.clean);
        // Diagnostics must reach standard error before the result goes anywhere.
        diagnostics.flush();
        checkFitsCapacity(result.data, input);
        // Standard output gets the result even after complaints; an -o file gets it only when the
        // run succeeded.
        if (args.output.empty()) {
            files::writeStandardOutput(bytesOf(result.data));
        } else if (result.succeeded) {
            saveOutput(args.output, bytesOf(result.data));
        }
        // Drawings are made and saved only for a successful run.
        if (result.succeeded) {
            for (const Drawing& drawing : drawingsOf(args, result.data, {args.svg, args.dxf, args.pdf})) {
                saveOutput(drawing.path, drawing.bytes);
            }
        }
        return result.succeeded ? succeeded : complaints;
    } catch (const files::FileError& error) {
        // Each failure first flushes what the run already reported, so the error line comes after
        // those findings.
        diagnostics.flush();
        reportError(error.what());
    } catch (const TemplateError& error) {
        diagnostics.flush();
        reportError(error.what());
    } catch (const std::bad_alloc&) {
        diagnostics.flush();
        reportError(files::outOfMemoryMessage);
    }
    // Reached only after a caught error.
    return failed;
}

}  // namespace normaprofil::cli

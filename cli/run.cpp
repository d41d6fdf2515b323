// normaprofil-cli: runs the transformation of the "Transformer" button on
// listing files and writes what "Enregistrer" would save, or a wing file's
// rib set. The arguments pick a mode (modes.h), each a unit of its own.

#include "run.h"

#include <string>
#include <vector>

#include "arguments.h"
#include "console.h"
#include "exit_status.h"
#include "file_error.h"
#include "file_io.h"
#include "modes.h"

namespace normaprofil::cli {

using namespace std::string_literals;
using files::FileError;

namespace {

// --help and --version: their text on standard output.
int print(const std::string& text) {
    try {
        files::writeStandardOutput(text);
        return succeeded;
    } catch (const FileError& error) {
        reportError(error.what());
        return failed;
    }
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
    switch (args.mode) {
    case Arguments::Mode::convertOne: return convertOne(args);
    case Arguments::Mode::convertToFolder: return convertToFolder(args);
    case Arguments::Mode::ribs: return writeRibs(args);
    case Arguments::Mode::help: return print(usageText);
    case Arguments::Mode::version: return print(NORMAPROFIL_VERSION_TEXT "\n"s);
    }
    return failed;
}

}  // namespace normaprofil::cli

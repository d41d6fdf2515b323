#include "console.h"

#include <string>

#include "cp1252.h"

namespace normaprofil::cli {

void reportError(std::string_view message) {
    std::string line(message);
    line += '\n';
    writeStandardError(line);
}

void printDiagnostics(const LineList& diagnostics, std::string_view prefix) {
    // One write for the whole list keeps the lines of a file together.
    std::string out;
    for (LineList::Index i = 0; i < diagnostics.Count(); ++i) {
        out += prefix;
        out += cp1252::toUtf8(diagnostics.view(i));
        out += '\n';
    }
    writeStandardError(out);
}

}  // namespace normaprofil::cli

#include "console.h"

#include <cerrno>
#include <string>

#include <unistd.h>

#include "cp1252.h"

namespace normaprofil::cli {

void writeStandardError(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(STDERR_FILENO, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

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

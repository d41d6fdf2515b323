#pragma once
// Standard error: the one place where the converter's messages go out, in
// UTF-8, one message a line.

#include <string>
#include <string_view>

#include "diagnostics.h"

namespace normaprofil::cli {

// Writes bytes to standard error. A failure there cannot be reported
// anywhere and never stops the work.
void writeStandardError(std::string_view bytes);

// Reports an error that ends the handling of a file or of the command line:
// one line of UTF-8 text on standard error, made safe as `shown` does.
void reportError(std::string_view message);

// Text, such as a file name, as it can stand inside one line of UTF-8:
// valid UTF-8 stays as it is; a byte that is not part of valid UTF-8 shows
// as \xE9 (its value in hexadecimal), and a control character as \n, \r,
// \t, \x1B or, beyond ASCII, \u0085; so do the bidirectional controls and
// the line and paragraph separators (\u202E, \u2028).
std::string shown(std::string_view bytes);

// The diagnostics lines of a run written out as they come: each behind
// `prefix`, in UTF-8 and ended by LF. They are gathered into large writes;
// `flush` writes what is left and must come before any other output.
class DiagnosticsStream final : public Diagnostics {
public:
    explicit DiagnosticsStream(std::string prefix);
    DiagnosticsStream(const DiagnosticsStream&) = delete;
    DiagnosticsStream& operator=(const DiagnosticsStream&) = delete;
    ~DiagnosticsStream();

    // Nothing was written before the run.
    void Clear() override {}
    void Add(std::string_view line) override;
    void flush();

private:
    std::string prefix_;
    std::string buffer_;  // its first used_ bytes wait to be written
    std::size_t used_ = 0;
};

}  // namespace normaprofil::cli

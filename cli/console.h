#pragma once
// Standard error: the one place where the converter's messages go out.

#include <string_view>

#include "line_list.h"

namespace normaprofil::cli {

// Writes bytes to standard error; a failure there cannot be reported anywhere.
void writeStandardError(std::string_view bytes);

// Reports an error that ends the handling of a file or of the command line:
// one line of UTF-8 text on standard error.
void reportError(std::string_view message);

// The diagnostics lines in UTF-8, each behind `prefix` and ended by LF.
void printDiagnostics(const LineList& diagnostics, std::string_view prefix);

}  // namespace normaprofil::cli

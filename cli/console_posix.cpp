// Standard error on POSIX systems.

#include "console.h"
#include "file_io.h"

namespace normaprofil::cli {

// A failure there cannot be reported anywhere.
void writeStandardError(std::string_view bytes) { static_cast<void>(files::writeStandardErrorBytes(bytes)); }

}  // namespace normaprofil::cli

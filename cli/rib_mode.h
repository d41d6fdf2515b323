#pragma once
// The converter's --ribs mode: a wing file's rib set to its files.

#include "arguments.h"

namespace normaprofil::cli {

// The exit status: 0 written, 1 a listing with complaints, 2 a wrong wing
// file, a file that cannot be read or written.
int writeRibs(const Arguments& args);

}  // namespace normaprofil::cli

#pragma once
// The converter's modes, one unit each, from the parsed arguments to the
// exit status (exit_status.h). run() picks one by Arguments::mode.

#include "arguments.h"

namespace normaprofil::cli {

// One listing to standard output, or to -o OUT when its run succeeds, and
// its drawings (convert_one.cpp).
int convertOne(const Arguments& args);

// Every listing to DIR/NAME.dat with its drawings; one that fails does not
// stop the others (folder_run.cpp).
int convertToFolder(const Arguments& args);

// A wing file's rib set to its files (rib_mode.cpp).
int writeRibs(const Arguments& args);

}  // namespace normaprofil::cli

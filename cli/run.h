#pragma once
// The converter's work, from its arguments (in UTF-8 on Windows) to its exit
// status; each system's start (start_posix.cpp, start_win32.cpp) calls it.

#include <string>
#include <vector>

namespace normaprofil::cli {

int run(const std::vector<std::string>& args);

}  // namespace normaprofil::cli

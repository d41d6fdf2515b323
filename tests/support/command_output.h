#pragma once
// Runs a shell command and takes its standard output and exit status: the
// other programs that read our files back (POSIX).

#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace normaprofil::testing {

struct CommandOutput {
    int status = -1;  // the exit status; -1 when it did not run or end by itself
    std::string text;
};

inline CommandOutput runCommand(const std::string& command) {
    CommandOutput out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.text.append(buffer, n);
    const int status = ::pclose(pipe);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

}  // namespace normaprofil::testing

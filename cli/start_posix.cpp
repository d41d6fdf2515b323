// The converter's start on POSIX systems: signals that would end it in the
// middle of a save.

#include <csignal>
#include <string>
#include <vector>

#include <signal.h>

#include "file_io.h"
#include "run.h"
#include "termination_signals.h"

namespace {

// Ends the process as the signal would, without the temporary file of a
// save under way: the file that the save replaces stays as it was.
void endOnSignal(int signal) {
    normaprofil::files::removeTemporaryFilesAfterSignal();
    // The handler was reset to the default: the signal, unblocked on return, ends the process.
    ::raise(signal);
}

void removeTemporaryFileOnTermination() {
    for (const int signal : normaprofil::files::terminationSignals) {
        struct sigaction action {};
        // A signal that the caller ignores (nohup, a background job) stays ignored.
        if (::sigaction(signal, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) continue;
        action = {};
        action.sa_handler = endOnSignal;
        action.sa_flags = static_cast<int>(SA_RESETHAND);
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

}  // namespace

int main(int argc, char** argv) {
    normaprofil::files::holdStandardStreams();
    // A closed reader must show as a failed write (EPIPE), not kill the
    // process; the file layer does the same for a file size limit.
    std::signal(SIGPIPE, SIG_IGN);
    removeTemporaryFileOnTermination();
    return normaprofil::cli::run(std::vector<std::string>(argv + 1, argv + argc));
}

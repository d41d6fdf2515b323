#pragma once
// The asynchronous signals that end a program by default and that it may
// block and catch (POSIX): a save holds them while it changes files, and the
// converter removes the temporary file of a save under way when one ends it.

#include <csignal>

namespace normaprofil::files {

inline constexpr int terminationSignals[] = {
    SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
#ifdef SIGIO
    SIGIO,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

}  // namespace normaprofil::files

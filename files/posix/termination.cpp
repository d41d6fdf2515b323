// Ending on a signal on POSIX systems: the termination signals held while a
// save changes files, and the temporary file that a handler removes.

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>

#include <pthread.h>
#include <unistd.h>

#include "open_folder.h"
#include "platform.h"
#include "termination_signals.h"

namespace normaprofil::files::platform {
namespace {

// The temporary file of the save under way, for a signal handler to
// remove: its folder and its name in static storage, valid while
// `pendingSet` is 1. They are written with the termination signals held, so
// a handler never sees them half written.
int pendingFolder = -1;
char pendingName[NAME_MAX + 1];
volatile std::sig_atomic_t pendingSet = 0;

// The holds taken, and the signal mask from before the first.
int holds = 0;
sigset_t maskBeforeHolds;

}  // namespace

void rememberTemporary(const Target& target, const std::string& name) {
    pendingSet = 0;
    if (name.size() >= sizeof pendingName) return;
    pendingFolder = posix::descriptorOf(target);
    std::memcpy(pendingName, name.c_str(), name.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    pendingSet = 1;
}

void forgetTemporary() { pendingSet = 0; }

void removeTemporaryAfterSignal() noexcept {
    if (pendingSet) ::unlinkat(pendingFolder, pendingName, 0);
}

void holdTermination() noexcept {
    if (holds++ > 0) return;
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int s : terminationSignals) sigaddset(&blocked, s);
    pthread_sigmask(SIG_BLOCK, &blocked, &maskBeforeHolds);
}

void releaseTermination() noexcept {
    if (--holds > 0) return;
    // A signal that came meanwhile acts here.
    pthread_sigmask(SIG_SETMASK, &maskBeforeHolds, nullptr);
}

}  // namespace normaprofil::files::platform

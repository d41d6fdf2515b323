// Ending on a signal on POSIX systems: the termination signals held while a
// save changes files, and the temporary files that a handler removes.

#include <algorithm>
#include <atomic>
#include <csignal>
#include <string>
#include <vector>

#include <pthread.h>
#include <unistd.h>

#include "open_folder.h"
#include "platform.h"
#include "termination_signals.h"

namespace normaprofil::files::platform {
namespace {

// The temporary files of the saves under way, for a signal handler to
// remove: each its folder and its name. They change only with the
// termination signals held, so a handler never sees them half changed, and
// it reads them without allocating.
struct Pending {
    int folder;
    std::string name;
};
std::vector<Pending> pending;

// The holds taken, and the signal mask from before the first.
int holds = 0;
sigset_t maskBeforeHolds;

}  // namespace

void rememberTemporary(const Target& target, const std::string& name) {
    pending.push_back({posix::descriptorOf(target), name});
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

void forgetTemporary(const Target& target, const std::string& name) {
    const int folder = posix::descriptorOf(target);
    const auto found = std::find_if(pending.begin(), pending.end(),
                                    [&](const Pending& p) { return p.folder == folder && p.name == name; });
    if (found == pending.end()) return;
    std::swap(*found, pending.back());
    pending.pop_back();
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

void removeTemporaryAfterSignal() noexcept {
    for (const Pending& p : pending) ::unlinkat(p.folder, p.name.c_str(), 0);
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

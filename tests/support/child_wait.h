#pragma once
// Waits for a child process with a deadline, so that a child that hangs
// makes its test fail instead of hang.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace normaprofil::testing {

struct ChildEnd {
    int wstatus = 0;
    bool killed = false;  // still running at the deadline, and killed then
    bool lost = false;    // not a child of this process
};

// Waits until `pid` ends, at most `limit`; past it the child is killed
// (SIGKILL) and reaped.
inline ChildEnd waitOrKill(pid_t pid, std::chrono::milliseconds limit) {
    ChildEnd end;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const auto reaped = [&](int options) {
        for (;;) {
            const pid_t r = ::waitpid(pid, &end.wstatus, options);
            if (r == pid) return true;
            if (r == 0) return false;
            if (errno != EINTR) {
                end.lost = true;
                return true;
            }
        }
    };
    // A descriptor that becomes readable when the child ends; where the
    // system has none, short naps.
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    auto nap = std::chrono::microseconds(100);
    while (!reaped(WNOHANG)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            reaped(0);
            end.killed = true;
            break;
        }
        if (pidfd >= 0) {
            pollfd watch{pidfd, POLLIN, 0};
            ::poll(&watch, 1, static_cast<int>(left.count()) + 1);
        } else {
            std::this_thread::sleep_for(nap);
            if (nap < std::chrono::milliseconds(10)) nap *= 2;
        }
    }
    if (pidfd >= 0) ::close(pidfd);
    return end;
}

}  // namespace normaprofil::testing

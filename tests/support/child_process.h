#pragma once
// Runs a test's body in a child process, under conditions that a test
// cannot set for itself: an ordinary user's rights over files (root without
// the capabilities that pass over them), limits on file sizes and open
// files, /proc hidden, a file system whose links the kernel never follows.
// The one set of conditions serves the GoogleTest programs, whose child is
// forked and runs a function (inChild), and the Qt Test programs, whose
// child is the test program started again (child_test.h), each taking them
// with takeConditions.
//
// A table of cases decides once, before its loop, whether the conditions
// can be had here (canTake), and marks its rows that need them skipped
// instead of returning from the whole test.

#include <csignal>
#include <functional>
#include <optional>
#include <string>

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "permission_bypass.h"

namespace normaprofil::testing {

struct ChildConditions {
    // File permissions hold for the child as for an ordinary user. As root
    // it stays root, and so the owner of what the test made, but loses the
    // capabilities that pass over them.
    bool ordinaryUser = false;
    bool mayChown = true;  // as root: keep the right to give files away
    gid_t group = 0;       // as root: a supplementary group to take, 0 for none
    // Writing past it then fails with EFBIG instead of ending the process.
    rlim_t fileSizeLimit = RLIM_INFINITY;
    rlim_t openFileLimit = RLIM_INFINITY;
    bool withoutProc = false;       // as root: /proc hidden, for the ways that do without it
    std::string noSymlinksAt = {};  // as root: a nosymfollow file system mounted there
};

// The status of a child that cannot take its conditions.
inline constexpr int cannotSetUp = 126;

// Hides /proc from the calling process, in a mount namespace of its own.
// A mount made on /proc propagates to the peers of the proc mount under it:
// that one alone is made private, which works in a chroot too, where "/" is
// not a mount point.
inline bool hideProc() {
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/proc", nullptr, MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", "/proc", "tmpfs", 0, nullptr) == 0;
}

// Mounts a file system whose links the kernel never follows (nosymfollow)
// at `at`, in a mount namespace of its own whose mounts stay its own.
inline bool mountWithoutSymlinks(const std::string& at) {
#ifndef MS_NOSYMFOLLOW
    constexpr unsigned long MS_NOSYMFOLLOW = 256;
#endif
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", at.c_str(), "tmpfs", MS_NOSYMFOLLOW, "mode=0777") == 0;
}

// Takes the conditions in the child, before its body; false when one of
// them cannot be had here. System calls only: safe between fork and exec.
inline bool takeConditions(const ChildConditions& conditions) {
    if (conditions.fileSizeLimit != RLIM_INFINITY) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{conditions.fileSizeLimit, conditions.fileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    }
    if (conditions.openFileLimit != RLIM_INFINITY) {
        const rlimit limit{conditions.openFileLimit, conditions.openFileLimit};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
    }
    if (conditions.withoutProc && !hideProc()) return false;
    if (!conditions.noSymlinksAt.empty() && !mountWithoutSymlinks(conditions.noSymlinksAt)) return false;
    if (::geteuid() != 0) {
        // An ordinary user has an ordinary user's rights already, and no
        // group to take.
        return conditions.group == 0;
    }
    if (conditions.group != 0 && ::setgroups(1, &conditions.group) != 0) return false;
    if (conditions.ordinaryUser && !dropPermissionBypass()) return false;
    const int chown[] = {CAP_CHOWN};
    return conditions.mayChown || dropCapabilities(chown);
}

// Runs `body` in a forked child under the conditions and returns what it
// returns; nullopt when the child cannot take them. A child that fails
// otherwise fails the test.
inline std::optional<std::string> inChild(const ChildConditions& conditions, const std::function<std::string()>& body) {
    int channel[2];
    if (::pipe(channel) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        if (!takeConditions(conditions)) ::_exit(cannotSetUp);
        const std::string result = body();
        const bool sent = ::write(channel[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == cannotSetUp) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child process ended with status " + std::to_string(status);
    return result;
}

// Whether a child can take the conditions here: decided once, before a
// table's loop.
inline bool canTake(const ChildConditions& conditions) {
    return inChild(conditions, [] { return std::string(); }).has_value();
}

}  // namespace normaprofil::testing

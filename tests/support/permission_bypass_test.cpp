// The test processes that must meet file permissions as an ordinary user
// does: after dropPermissionBypass() they really do, also as root, and so
// do the programs they start.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/child_wait.h"
#include "support/permission_bypass.h"
#include "support/scratch_folder.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using normaprofil::testing::dropPermissionBypass;
using normaprofil::testing::permissionBypassCapabilities;
using normaprofil::testing::readFile;
using normaprofil::testing::waitOrKill;
using normaprofil::testing::writeFile;

// Runs `body` in a forked child and returns its exit status (-1 when it did
// not exit normally).
template <typename Body>
int inChildProcess(Body body) {
    // The child leaves through _exit with the body's result, so it never returns into the test
    // framework or runs the parent's exit handlers a second time; a child that waitOrKill had to
    // kill after 60 s counts as -1, like one that ended by a signal.
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    const auto end = waitOrKill(pid, 60s);
    return WIFEXITED(end.wstatus) && !end.killed ? WEXITSTATUS(end.wstatus) : -1;
}

class PermissionBypassTest : public ::testing::Test {
protected:
    // Each file gets a mode that forbids exactly one action. The foreign file is handed to uid and
    // gid 65534 only as root, since no one else may give a file away.
    void SetUp() override {
        writeFile(unreadable(), "secret\n");
        fs::permissions(unreadable(), fs::perms::none);
        writeFile(readOnly(), "kept\n");
        fs::permissions(readOnly(), fs::perms(0444));
        fs::create_directory(lockedFolder());
        writeFile(lockedFolder() / "inside.dat", "inside\n");
        fs::permissions(lockedFolder(), fs::perms(0555));
        fs::create_directory(closedFolder());
        writeFile(closedFolder() / "inside.dat", "inside\n");
        fs::permissions(closedFolder(), fs::perms::none);
        writeFile(foreign(), "theirs\n");
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(foreign().c_str(), 65534, 65534), 0);
        }
    }

public:
    fs::path unreadable() const { return dir / "unreadable.dat"; }
    fs::path readOnly() const { return dir / "read-only.dat"; }
    fs::path lockedFolder() const { return dir / "locked"; }  // may be read, not written
    fs::path closedFolder() const { return dir / "closed"; }  // may not even be searched
    fs::path foreign() const { return dir / "foreign.dat"; }  // another user's file, when run as root

protected:
    normaprofil::testing::ScratchFolder scratch{"rights"};
    const fs::path dir = scratch.path();
};

// What a process may do to the files that the permissions forbid, one bit each.
enum Allowed : int {
    // The bits add up to one exit status that names every forbidden action that went through: 6
    // means it read and wrote, and all five action bits make 62, which still fits in an exit
    // status.
    dropFailed = 1,
    reads = 2,
    writes = 4,
    creates = 8,
    searches = 16,
    changesModes = 32,
};

// Lists the name of each set bit, in ascending bit order; for example, 10 gives the reading and
// the creating texts, each followed by "; ".
std::string describe(int status) {
    if (status < 0) return "the child did not exit";
    const std::map<int, const char*> names = {
        {dropFailed, "the capabilities could not be dropped"},  {reads, "reads an unreadable file"},
        {writes, "opens a read-only file for writing"},         {creates, "creates a file in a read-only folder"},
        {searches, "looks into a folder without search right"}, {changesModes, "changes the mode of another's file"},
    };
    std::string text;
    for (const auto& [bit, name] : names) {
        if (status & bit) text += std::string(name) + "; ";
    }
    return text;
}

int forbiddenActions(const PermissionBypassTest& t, bool drop) {
    int allowed = 0;
    if (drop && !dropPermissionBypass()) allowed |= dropFailed;
    // Anything but a refusal with EACCES counts as allowed, so an unexpected error also fails the
    // test.
    if (const int fd = ::open(t.unreadable().c_str(), O_RDONLY); fd >= 0 || errno != EACCES) allowed |= reads;
    if (const int fd = ::open(t.readOnly().c_str(), O_WRONLY); fd >= 0 || errno != EACCES) allowed |= writes;
    const fs::path created = t.lockedFolder() / "new.dat";
    if (const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT, 0666); fd >= 0 || errno != EACCES)
        allowed |= creates;
    struct stat info {};
    if (::stat((t.closedFolder() / "inside.dat").c_str(), &info) == 0 || errno != EACCES) allowed |= searches;
    // Checked only as root, because otherwise the file is the caller's own. A non-owner's chmod
    // fails with EPERM, not EACCES.
    if (::geteuid() == 0 && (::chmod(t.foreign().c_str(), 0600) == 0 || errno != EPERM)) allowed |= changesModes;
    return allowed;
}

TEST_F(PermissionBypassTest, FilePermissionsHoldAfterTheDrop) {
    // After the drop, every action must be refused, so the child exits 0.
    const int status = inChildProcess([this] { return forbiddenActions(*this, true); });
    EXPECT_EQ(status, 0) << describe(status);
    // The refused create must also have left no file behind, seen from the parent.
    EXPECT_FALSE(fs::exists(lockedFolder() / "new.dat"));

    // Root with those capabilities does all of it: the test above is not empty.
    normaprofil::testing::detail::CapabilitySets sets;
    ASSERT_TRUE(sets.read());
    // The control run without the drop happens only when root holds all three capabilities in its
    // effective set; such a child must manage all five actions, which is status 62.
    bool bypasses = ::geteuid() == 0;
    for (const int cap : permissionBypassCapabilities) bypasses = bypasses && sets.effective(cap);
    if (bypasses) {
        const int all = reads | writes | creates | searches | changesModes;
        EXPECT_EQ(inChildProcess([this] { return forbiddenActions(*this, false); }), all);
    }
}

// A program started after the drop has none of those capabilities, cannot
// gain them back, and meets the same refusals.
TEST_F(PermissionBypassTest, ProgramsStartedAfterTheDropHaveNoBypass) {
    const fs::path status = dir / "status";
    // The child drops the capabilities, points its standard output at the status file and becomes
    // cat, so /proc/self/status describes the program it started, not the test.
    const int shown = inChildProcess([&] {
        if (!dropPermissionBypass()) return 126;
        const int out = ::open(status.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // 126 marks a failure before exec, 127 a failed exec.
        if (out < 0 || ::dup2(out, 1) < 0) return 126;
        ::execl("/bin/cat", "cat", "/proc/self/status", static_cast<char*>(nullptr));
        return 127;
    });
    ASSERT_EQ(shown, 0);
    std::map<std::string, std::string> fields;
    std::istringstream lines(readFile(status));
    // Each "Name:<tabs>value" line becomes a map entry; lines without a colon are skipped.
    for (std::string line; std::getline(lines, line);) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const auto value = line.find_first_not_of(" \t", colon + 1);
        fields[line.substr(0, colon)] = value == std::string::npos ? std::string() : line.substr(value);
    }
    ASSERT_TRUE(fields.contains("CapEff") && fields.contains("CapPrm") && fields.contains("NoNewPrivs"));
    EXPECT_EQ(fields["NoNewPrivs"], "1");
    for (const char* set : {"CapEff", "CapPrm", "CapInh", "CapAmb"}) {
        // The sets are shown as hexadecimal masks whose bit n is capability n, so bits 1, 2 and 3
        // (DAC override, DAC read search, fowner) must each be clear.
        const unsigned long long bits = std::stoull(fields[set], nullptr, 16);
        for (const int cap : permissionBypassCapabilities) EXPECT_EQ(bits >> cap & 1, 0u) << set << " holds " << cap;
    }

    // cat, started after the drop, is asked to read the unreadable file; its output is thrown
    // away, and it must fail with its usual status 1.
    const int read = inChildProcess([&] {
        if (!dropPermissionBypass()) return 126;
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl("/bin/cat", "cat", unreadable().c_str(), static_cast<char*>(nullptr));
        return 127;
    });
    EXPECT_EQ(read, 1) << "cat's status on a file it may not read";
}

}  // namespace

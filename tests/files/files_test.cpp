// Loading and saving through the file layer, careless and hostile cases
// included. Cases that need an ordinary user's rights, a file size limit or
// a signal run in a child process.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "file_error.h"
#include "file_io.h"
#include "listing_capacity.h"
#include "platform.h"
#include "support/fat_folder.h"
#include "support/long_links.h"
#include "support/permission_bypass.h"
#include "support/scratch_folder.h"
#include "support/test_files.h"
#include "termination_signals.h"

namespace {

namespace fs = std::filesystem;
using namespace normaprofil::files;
using normaprofil::testing::readFile;
using normaprofil::testing::writeFile;

const std::string permissionDenied = "permission refus\u00E9e";

fs::perms modeOf(const fs::path& path) { return fs::status(path).permissions(); }

fs::perms newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return fs::perms(0666 & ~mask);
}

// The converter's line of a failure, or "" when the action succeeds.
std::string failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const FileError& error) {
        return error.what();
    }
    return "";
}

std::string saving(const fs::path& target, const std::string& bytes) {
    return failureOf([&] { saveFile(target.string(), bytes); });
}

std::string cannotCreate(const fs::path& target, const std::string& cause) {
    return "Ne peut cr\u00E9er le fichier " + target.string() + " (" + cause + ")";
}

// Temporary files that a save left behind, anywhere under `folder`.
std::vector<fs::path> leftovers(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) {
        if (entry.path().filename().string().starts_with(".normaprofil-")) found.push_back(entry.path());
    }
    return found;
}

bool asRoot() { return ::geteuid() == 0; }

struct Conditions {
    bool ordinaryUser = false;
    bool mayChown = true;  // as root: keep the right to give files away
    gid_t group = 0;       // as root: a supplementary group to take, 0 for none
    rlim_t fileSizeLimit = RLIM_INFINITY;
    rlim_t openFileLimit = RLIM_INFINITY;
    bool withoutProc = false;       // as root: /proc hidden, for the layer's ways without it
    std::string noSymlinksAt = {};  // as root: a nosymfollow file system mounted there
};

constexpr int cannotSetUp = 126;

// Hides /proc from the calling process, in a mount namespace of its own.
// A mount made on /proc propagates to the peers of the proc mount under it:
// that one alone is made private, which works in a chroot too, where "/" is
// not a mount point.
bool hideProc() {
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/proc", nullptr, MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", "/proc", "tmpfs", 0, nullptr) == 0;
}

// Mounts a file system whose links the kernel never follows (nosymfollow)
// at `at`, in a mount namespace of its own whose mounts stay its own.
bool mountWithoutSymlinks(const std::string& at) {
#ifndef MS_NOSYMFOLLOW
    constexpr unsigned long MS_NOSYMFOLLOW = 256;
#endif
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", at.c_str(), "tmpfs", MS_NOSYMFOLLOW, "mode=0777") == 0;
}

// Runs `body` in a child process under the conditions and returns what it
// returns; nullopt when the child cannot take the conditions.
std::optional<std::string> inChild(const Conditions& conditions, const std::function<std::string()>& body) {
    int channel[2];
    if (::pipe(channel) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        if (conditions.fileSizeLimit != RLIM_INFINITY) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{conditions.fileSizeLimit, conditions.fileSizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(cannotSetUp);
        }
        if (conditions.openFileLimit != RLIM_INFINITY) {
            const rlimit limit{conditions.openFileLimit, conditions.openFileLimit};
            if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(cannotSetUp);
        }
        if (conditions.withoutProc && !hideProc()) ::_exit(cannotSetUp);
        if (!conditions.noSymlinksAt.empty() && !mountWithoutSymlinks(conditions.noSymlinksAt)) ::_exit(cannotSetUp);
        if (asRoot()) {
            if (conditions.group != 0 && ::setgroups(1, &conditions.group) != 0) ::_exit(cannotSetUp);
            // Root without the capabilities that bypass permissions has an
            // ordinary user's rights over files, and stays the owner of what
            // the test made.
            if (conditions.ordinaryUser && !normaprofil::testing::dropPermissionBypass()) ::_exit(cannotSetUp);
            const int chown[] = {CAP_CHOWN};
            if (!conditions.mayChown && !normaprofil::testing::dropCapabilities(chown)) ::_exit(cannotSetUp);
        } else if (conditions.group != 0) {
            ::_exit(cannotSetUp);
        }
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
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return result;
}

class FilesTest : public ::testing::Test {
protected:
    normaprofil::testing::ScratchFolder scratch{"files"};
    const fs::path dir = scratch.path();
};

// ---------------------------------------------------------------- loading

TEST_F(FilesTest, LoadsWithUniformLineBreaksUpToTheFirstNul) {
    std::string every, everyLoaded;
    for (int b = 1; b < 256; ++b) {
        every += static_cast<char>(b);
        everyLoaded += b == '\n' || b == '\r' ? std::string("\r\n") : std::string(1, static_cast<char>(b));
    }
    // A read that ends between CR and LF.
    std::string crossing(std::size_t{64} * 1024, 'x');
    crossing.back() = '\r';
    struct Case {
        const char* name;
        std::string file;
        std::string text;
    };
    const Case cases[] = {
        {"empty file", "", ""},
        {"NUL bytes only", std::string(4096, '\0'), ""},
        {"cut at the first NUL", std::string("ab\r\nc\0d\ne", 9), "ab\r\nc"},
        {"LF", "a\nb\n", "a\r\nb\r\n"},
        {"CR", "a\rb", "a\r\nb"},
        {"LF CR gives two", "a\n\rb", "a\r\n\r\nb"},
        {"CR CR LF gives two", "a\r\r\nb", "a\r\n\r\nb"},
        {"no byte-order mark handling", "\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},
        {"every byte", every, everyLoaded},
        {"CR LF across reads", crossing + "\n" + crossing, crossing + "\n" + crossing + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "in.dat", c.file);
        EXPECT_EQ(loadListing((dir / "in.dat").string()).Text(), c.text);
    }
}

TEST_F(FilesTest, TheCapacityHoldsForTheTextAfterLoading) {
    const std::string tooLarge = "Le texte d\u00E9passe la capacit\u00E9 du m\u00E9mo : ";
    const std::string full(listingCapacity - 2, 'x');
    writeFile(dir / "full.dat", full + "\n");
    EXPECT_EQ(loadListing((dir / "full.dat").string()).Text(), full + "\r\n");

    struct Case {
        const char* name;
        std::string file;
    };
    const Case over[] = {
        {"one byte over", full + "xxx"},
        {"one byte over once LF is CR LF", full + "x\n"},
        {"half the capacity of LFs, doubled", std::string(listingCapacity / 2 + 1, '\n')},
    };
    for (const Case& c : over) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "over.dat", c.file);
        try {
            loadListing((dir / "over.dat").string());
            ADD_FAILURE() << "loaded";
        } catch (const FileError& error) {
            EXPECT_EQ(error.what(), tooLarge + (dir / "over.dat").string());
            EXPECT_EQ(error.message(), "Le texte d\u00E9passe la capacit\u00E9 du m\u00E9mo");
        }
    }
    // What follows a NUL does not count.
    writeFile(dir / "nul.dat", "ab" + std::string(1, '\0') + full + full);
    EXPECT_EQ(loadListing((dir / "nul.dat").string()).Text(), "ab");
}

TEST_F(FilesTest, EndlessInputsEnd) {
    EXPECT_EQ(loadListing("/dev/zero").Text(), "");
    fs::create_symlink("/dev/zero", dir / "zero.dat");
    EXPECT_EQ(loadListing((dir / "zero.dat").string()).Text(), "");

    // A pipe whose writer never stops: the text grows past the capacity.
    const fs::path fifo = dir / "endless";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::signal(SIGPIPE, SIG_IGN);  // the writer learns of the end by EPIPE
    std::thread writer([&fifo] {
        const int out = ::open(fifo.c_str(), O_WRONLY);
        const std::string block(65536, 'y');
        while (::write(out, block.data(), block.size()) > 0) {
        }
        ::close(out);
    });
    const std::string failure = failureOf([&] { loadListing(fifo.string()); });
    writer.join();
    EXPECT_EQ(failure, "Le texte d\u00E9passe la capacit\u00E9 du m\u00E9mo : " + fifo.string());
}

TEST_F(FilesTest, LoadFailuresNameTheFileAndTheCause) {
    struct Case {
        std::string path;
        std::string what;
        std::string message;  // as the window shows it
    };
    const std::string missing = (dir / "missing.dat").string();
    writeFile(dir / "file", "x");
    const std::string throughFile = (dir / "file" / "x.dat").string();
    const Case cases[] = {
        {missing, "Ne peut ouvrir le fichier " + missing + " (fichier ou dossier introuvable)",
         "Ne peut ouvrir le fichier " + missing},
        {dir.string(), "Ne peut ouvrir le fichier " + dir.string() + " (c'est un dossier)",
         "Ne peut ouvrir le fichier " + dir.string()},
        {throughFile,
         "Ne peut ouvrir le fichier " + throughFile + " (un \u00E9l\u00E9ment du chemin n'est pas un dossier)",
         "Ne peut ouvrir le fichier " + throughFile},
        // Opens, then fails on its first read.
        {"/proc/self/mem", "Erreur de lecture : /proc/self/mem (erreur d'entr\u00E9e-sortie)",
         "Erreur de lecture dans le flux"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            loadListing(c.path);
            ADD_FAILURE() << "loaded";
        } catch (const FileError& error) {
            EXPECT_EQ(error.what(), c.what);
            EXPECT_EQ(error.message(), c.message);
        }
    }
}

TEST_F(FilesTest, AnUnreadableFileIsRefused) {
    writeFile(dir / "secret.dat", "x\r\n");
    fs::permissions(dir / "secret.dat", fs::perms::owner_write);
    const auto result =
        inChild({.ordinaryUser = true}, [&] { return failureOf([&] { loadListing((dir / "secret.dat").string()); }); });
    if (!result) GTEST_SKIP() << "no ordinary user's rights here";
    EXPECT_EQ(*result, "Ne peut ouvrir le fichier " + (dir / "secret.dat").string() + " (" + permissionDenied + ")");
}

// A descriptor handed over without blocking (O_NONBLOCK, set by whoever
// started the program) is waited for instead of failing with EAGAIN.
TEST_F(FilesTest, StandardStreamsWithoutBlockingAreWaitedFor) {
    int input[2], output[2];
    ASSERT_EQ(::pipe(input), 0);
    ASSERT_EQ(::pipe(output), 0);
    const std::string listing(300000, 'z');
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(input[0], STDIN_FILENO);
        ::dup2(output[1], STDOUT_FILENO);
        for (const int fd : {input[0], input[1], output[0], output[1]}) ::close(fd);
        for (const int fd : {STDIN_FILENO, STDOUT_FILENO}) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        try {
            writeStandardOutput(loadStandardInput().Text());
        } catch (const FileError&) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(input[0]);
    ::close(output[1]);
    // Slow on both sides: the child meets an empty and a full pipe.
    std::thread feeder([&] {
        for (std::size_t at = 0; at < listing.size(); at += 50000) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (::write(input[1], listing.data() + at, std::min<std::size_t>(50000, listing.size() - at)) <= 0) break;
        }
        ::close(input[1]);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::string received;
    char buffer[4096];
    for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) > 0;)
        received.append(buffer, static_cast<std::size_t>(n));
    feeder.join();
    ::close(output[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(received, listing);
}

// ----------------------------------------------------------------- saving

TEST_F(FilesTest, SavesExactlyTheBytes) {
    std::string every;
    for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
    for (const std::string& text : {std::string(), std::string("a\r\nb"), std::string("a\r\n"), every}) {
        EXPECT_EQ(saving(dir / "out.dat", text), "");
        EXPECT_EQ(readFile(dir / "out.dat"), text);
    }
    // Pieces of every size, gathered in order.
    std::string expected;
    saveFile((dir / "pieces.dat").string(), [&expected](const ByteSink& sink) {
        for (const std::size_t size : {0u, 1u, 70000u, 3u, 65536u, 200000u, 5u}) {
            const std::string piece(size, static_cast<char>('a' + size % 26));
            expected += piece;
            sink(piece);
        }
    });
    EXPECT_EQ(readFile(dir / "pieces.dat"), expected);
    EXPECT_TRUE(leftovers(dir).empty());
}

// Where the save goes, and what it leaves, for targets a careless or hostile
// user may choose.
TEST_F(FilesTest, HostileTargets) {
    struct Case {
        const char* name;
        // Prepares the folder `d`; returns the path to save to.
        std::function<fs::path(const fs::path& d)> setUp;
        bool ordinaryUser;
        std::string refusal;  // the cause of "Ne peut créer le fichier", or "" when saved
        // What the folder holds afterwards.
        std::function<void(const fs::path& d, const fs::path& target)> check;
    };
    const auto keptOld = [](const fs::path& file) {
        return [file](const fs::path& d, const fs::path&) { EXPECT_EQ(readFile(d / file), "old"); };
    };
    const Case cases[] = {
        {"new file", [](const fs::path& d) { return d / "new.dat"; }, false, "",
         [](const fs::path&, const fs::path& t) { EXPECT_EQ(modeOf(t), newFileMode()); }},
        {"replaced file keeps its mode",
         [](const fs::path& d) {
             writeFile(d / "old.dat", std::string(100000, 'o'));
             fs::permissions(d / "old.dat", fs::perms(0640));
             return d / "old.dat";
         },
         false, "", [](const fs::path&, const fs::path& t) { EXPECT_EQ(modeOf(t), fs::perms(0640)); }},
        {"writable file in a read-only folder is written in place",
         [](const fs::path& d) {
             fs::create_directory(d / "ro");
             writeFile(d / "ro/old.dat", std::string(100000, 'o'));
             fs::permissions(d / "ro/old.dat", fs::perms(0604));
             fs::permissions(d / "ro", fs::perms(0555));
             return d / "ro/old.dat";
         },
         true, "",
         [](const fs::path& d, const fs::path& t) {
             EXPECT_EQ(modeOf(t), fs::perms(0604));
             EXPECT_EQ(std::distance(fs::directory_iterator(d / "ro"), fs::directory_iterator()), 1);
         }},
        {"new file in a read-only folder",
         [](const fs::path& d) {
             fs::create_directory(d / "ro");
             fs::permissions(d / "ro", fs::perms(0555));
             return d / "ro/new.dat";
         },
         true, permissionDenied, [](const fs::path& d, const fs::path&) { EXPECT_TRUE(fs::is_empty(d / "ro")); }},
        {"read-only file, also to root",
         [](const fs::path& d) {
             writeFile(d / "ro.dat", "old");
             fs::permissions(d / "ro.dat", fs::perms(0444));
             return d / "ro.dat";
         },
         false, permissionDenied, keptOld("ro.dat")},
        {"read-only file, ordinary user",
         [](const fs::path& d) {
             writeFile(d / "ro.dat", "old");
             fs::permissions(d / "ro.dat", fs::perms(0464));
             return d / "ro.dat";
         },
         true, permissionDenied, keptOld("ro.dat")},
        {"link to a file replaces the file, the link stays",
         [](const fs::path& d) {
             writeFile(d / "real.dat", "old");
             fs::create_symlink(d / "real.dat", d / "link.dat");
             return d / "link.dat";
         },
         false, "",
         [](const fs::path& d, const fs::path&) {
             EXPECT_TRUE(fs::is_symlink(d / "link.dat"));
             EXPECT_EQ(readFile(d / "real.dat"), "new\r\n");
         }},
        {"dangling link creates its file",
         [](const fs::path& d) {
             fs::create_symlink("real.dat", d / "link.dat");
             return d / "link.dat";
         },
         false, "",
         [](const fs::path& d, const fs::path&) {
             EXPECT_TRUE(fs::is_symlink(d / "link.dat"));
             EXPECT_EQ(readFile(d / "real.dat"), "new\r\n");
         }},
        {"relative links from another folder, in a chain",
         [](const fs::path& d) {
             fs::create_directories(d / "links");
             fs::create_directories(d / "data");
             writeFile(d / "data/real.dat", "old");
             fs::create_symlink("../data/step", d / "links/link.dat");
             fs::create_symlink("real.dat", d / "data/step");
             return d / "links/link.dat";
         },
         false, "",
         [](const fs::path& d, const fs::path&) {
             EXPECT_TRUE(fs::is_symlink(d / "links/link.dat"));
             EXPECT_TRUE(fs::is_symlink(d / "data/step"));
             EXPECT_EQ(readFile(d / "data/real.dat"), "new\r\n");
         }},
        {"link loop",
         [](const fs::path& d) {
             fs::create_symlink("b", d / "a");
             fs::create_symlink("a", d / "b");
             return d / "a";
         },
         false, "trop de liens symboliques",
         [](const fs::path& d, const fs::path&) { EXPECT_EQ(fs::read_symlink(d / "a"), "b"); }},
        {"link to itself",
         [](const fs::path& d) {
             fs::create_symlink("self", d / "self");
             return d / "self";
         },
         false, "trop de liens symboliques", [](const fs::path&, const fs::path&) {}},
        {"missing folder", [](const fs::path& d) { return d / "no/such/folder/out.dat"; }, false,
         "fichier ou dossier introuvable",
         [](const fs::path& d, const fs::path&) { EXPECT_FALSE(fs::exists(d / "no")); }},
        {"through a file",
         [](const fs::path& d) {
             writeFile(d / "file", "old");
             return d / "file/out.dat";
         },
         false, "un \u00E9l\u00E9ment du chemin n'est pas un dossier", keptOld("file")},
        {"a folder",
         [](const fs::path& d) {
             fs::create_directory(d / "taken.dat");
             return d / "taken.dat";
         },
         false, "c'est un dossier",
         [](const fs::path& d, const fs::path&) { EXPECT_TRUE(fs::is_empty(d / "taken.dat")); }},
        {"name too long", [](const fs::path& d) { return d / std::string(300, 'n'); }, false, "nom trop long",
         [](const fs::path&, const fs::path&) {}},
    };
    const std::string text = "new\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path d = dir / std::to_string(&c - cases);
        fs::create_directory(d);
        fs::permissions(d, fs::perms(0777));
        const fs::path target = c.setUp(d);
        std::string outcome;
        if (c.ordinaryUser) {
            const auto result = inChild({.ordinaryUser = true}, [&] { return saving(target, text); });
            if (!result) {
                GTEST_SKIP() << "no ordinary user's rights here";
            }
            outcome = *result;
        } else {
            outcome = saving(target, text);
        }
        if (c.refusal.empty()) {
            EXPECT_EQ(outcome, "");
            EXPECT_EQ(readFile(target), text);
        } else {
            EXPECT_EQ(outcome, cannotCreate(target, c.refusal));
        }
        c.check(d, target);
        EXPECT_TRUE(leftovers(d).empty());
    }
}

// A link that the kernel would not follow for the same open is not followed
// by the walk either, and the save is refused as the shell's "> link" is:
// on a nosymfollow mount, the last name or one before it; in a sticky
// world-writable folder, another's link that the folder's owner does not own
// (fs.protected_symlinks, where it is on). Tried as an ordinary user.
TEST_F(FilesTest, ALinkThatTheKernelWouldRefuseIsRefused) {
    const fs::path mounted = dir / "nosymfollow";
    fs::create_directory(mounted);
    const auto result = inChild({.ordinaryUser = true, .noSymlinksAt = mounted.string()}, [&] {
        std::string outcomes;
        writeFile(mounted / "real.dat", "old");
        fs::create_directory(mounted / "sub");
        fs::create_symlink("real.dat", mounted / "link.dat");
        fs::create_symlink("sub", mounted / "to-sub");
        fs::create_symlink("missing.dat", mounted / "dangling.dat");
        for (const char* name : {"link.dat", "to-sub/new.dat", "dangling.dat"}) {
            outcomes += name + (": " + saving(mounted / name, "new")) + "\n";
        }
        return outcomes + readFile(mounted / "real.dat") + (fs::exists(mounted / "sub/new.dat") ? " sub/new.dat" : "") +
               (fs::exists(mounted / "missing.dat") ? " missing.dat" : "");
    });
    if (!result) GTEST_SKIP() << "no mount namespace or no ordinary user's rights here";
    const std::string loop = "trop de liens symboliques";
    EXPECT_EQ(*result, "link.dat: " + cannotCreate(mounted / "link.dat", loop) +
                           "\nto-sub/new.dat: " + cannotCreate(mounted / "to-sub/new.dat", loop) +
                           "\ndangling.dat: " + cannotCreate(mounted / "dangling.dat", loop) + "\nold");

    std::string protection;
    if (std::FILE* setting = std::fopen("/proc/sys/fs/protected_symlinks", "r")) {
        protection = static_cast<char>(std::fgetc(setting));
        std::fclose(setting);
    }
    if (protection != "1" || !asRoot()) {
        // The rows above still count.
        std::cerr << "fs.protected_symlinks is off, or not root: the sticky folder's row does not run here\n";
        return;
    }
    const fs::path shared = dir / "shared";
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(::chown(shared.c_str(), 4321, 4321), 0);
    writeFile(dir / "victim.dat", "old");
    fs::create_symlink(dir / "victim.dat", shared / "link.dat");
    ASSERT_EQ(::lchown((shared / "link.dat").c_str(), 4322, 4322), 0);
    const auto shell = inChild({.ordinaryUser = true}, [&] { return saving(shared / "link.dat", "new"); });
    ASSERT_TRUE(shell);
    EXPECT_EQ(*shell, cannotCreate(shared / "link.dat", permissionDenied));
    EXPECT_EQ(readFile(dir / "victim.dat"), "old");
}

// Two paths are one file when they reach the same one, whatever they spell.
TEST_F(FilesTest, IdentityIsTheFileNotItsSpelling) {
    writeFile(dir / "x.dat", "x");
    writeFile(dir / "y.dat", "y");
    fs::create_directory(dir / "sub");
    fs::create_symlink("../x.dat", dir / "sub/link.dat");
    fs::create_hard_link(dir / "x.dat", dir / "hard.dat");
    fs::create_symlink("new.dat", dir / "dangling.dat");
    FileIdentities ids;
    const auto id = [&](const char* path) { return ids.ofOutput((dir / path).string()); };
    struct Case {
        const char* first;
        const char* second;
        bool same;
    };
    const Case cases[] = {
        {"x.dat", "./sub/../x.dat", true}, {"x.dat", "sub/link.dat", true},     {"x.dat", "hard.dat", true},
        {"x.dat", "y.dat", false},         {"new.dat", "sub/../new.dat", true}, {"new.dat", "dangling.dat", true},
        {"new.dat", "other.dat", false},   {"new.dat", "sub/new.dat", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + c.second);
        ASSERT_TRUE(id(c.first) && id(c.second));
        EXPECT_EQ(ids.same(*id(c.first), *id(c.second)), c.same);
    }
    // Nothing to tell: a missing folder, a folder, a device.
    EXPECT_FALSE(id("no/such.dat"));
    EXPECT_FALSE(id("sub"));
    EXPECT_FALSE(ids.ofOutput("/dev/null"));
}

// Two names are one file where the file system takes one for the other,
// before the file exists as after: on a FAT stick names that differ only in
// case, while the folder of the other tests tells them apart.
TEST_F(FilesTest, NamesAreOneFileWhereTheFileSystemTakesOneForTheOther) {
    const normaprofil::testing::FatFolder fat(dir);
    if (!fat.mounted()) GTEST_SKIP() << "no FAT through FUSE here: " << fat.missing();
    struct Case {
        const char* first;
        const char* second;
        bool sameOnFat;
    };
    const Case cases[] = {
        {"NACA.dat", "naca.dat", true},
        {"Profil.DAT", "pROFIL.dat", true},
        {"naca.dat", "naca.dat.", false},  // FAT through FUSE keeps the trailing dot
        {"a.dat", "b.dat", false},
    };
    for (const fs::path& folder : {dir, fat.path()}) {
        const bool onFat = folder == fat.path();
        for (const Case& c : cases) {
            for (const bool firstExists : {false, true}) {
                SCOPED_TRACE(std::string(onFat ? "FAT: " : "here: ") + c.first + " " + c.second +
                             (firstExists ? ", the first saved" : ""));
                // A folder a case: FUSE keeps a removed file's other spellings a while.
                const fs::path d = folder / (std::to_string(&c - cases) + (firstExists ? "e" : "m"));
                fs::create_directory(d);
                if (firstExists) {
                    EXPECT_EQ(saving(d / c.first, "first"), "");
                }
                FileIdentities ids;
                const auto a = ids.ofOutput((d / c.first).string());
                const auto b = ids.ofOutput((d / c.second).string());
                ASSERT_TRUE(a && b);
                EXPECT_EQ(ids.same(*a, *b), onFat && c.sameOnFat);
                // A file only read is told by the rules that an output there found.
                const auto read = ids.ofInput((d / c.second).string());
                ASSERT_TRUE(read);
                EXPECT_EQ(ids.same(*a, *read), onFat && c.sameOnFat);
            }
        }
        EXPECT_TRUE(leftovers(folder).empty());
    }
}

// Paths to the program's own open files are the kernel's links, not paths
// to follow: the save writes to the open file as it is, be it a pipe, a file
// open for appending or a file that no longer has a name.
TEST_F(FilesTest, TheProgramsOwnDescriptorsAreWrittenAsOpen) {
    const auto own = [](const char* prefix, int descriptor) { return prefix + std::to_string(descriptor); };
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    EXPECT_EQ(saving(own("/dev/fd/", channel[1]), "through a pipe"), "");
    ::close(channel[1]);
    char got[64] = {};
    EXPECT_EQ(std::string(got, static_cast<std::size_t>(std::max<ssize_t>(::read(channel[0], got, sizeof got), 0))),
              "through a pipe");
    ::close(channel[0]);

    writeFile(dir / "log", "before\n");
    const int log = ::open((dir / "log").c_str(), O_WRONLY | O_APPEND);
    EXPECT_EQ(saving(own("/proc/self/fd/", log), "appended\n"), "");
    ::close(log);
    EXPECT_EQ(readFile(dir / "log"), "before\nappended\n");

    const int victim = ::open((dir / "victim.txt").c_str(), O_RDWR | O_CREAT, 0600);
    fs::remove(dir / "victim.txt");
    EXPECT_EQ(saving(own(("/proc/" + std::to_string(::getpid()) + "/fd/").c_str(), victim), "unnamed"), "");
    struct stat info {};
    EXPECT_EQ(::fstat(victim, &info), 0);
    EXPECT_EQ(info.st_size, 7);
    ::close(victim);
    EXPECT_FALSE(fs::exists(dir / "victim.txt (deleted)"));
    EXPECT_FALSE(fs::exists(dir / "victim.txt"));

    EXPECT_EQ(saving("/dev/fd/999", "x"), cannotCreate("/dev/fd/999", "descripteur de fichier invalide"));
}

// A path as long as the kernel takes (4,095 bytes): its temporary file's
// longer path is reached through the folder.
TEST_F(FilesTest, PathsAsLongAsTheKernelTakes) {
    // A folder of 4,080 bytes and a short name: the temporary file's path,
    // ".normaprofil-" and its suffix beside the name, would pass the limit.
    fs::path folder = dir;
    while (folder.string().size() + 201 < 4080) folder /= std::string(200, 'd');
    folder /= std::string(4080 - folder.string().size() - 1, 'e');
    fs::create_directories(folder);
    const fs::path target = folder / "profil.dat";
    ASSERT_EQ(target.string().size(), 4091u);
    for (const char* text : {"new file", "replaced"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(saving(target, text), "");
        EXPECT_EQ(readFile(target), text);
    }
    EXPECT_TRUE(leftovers(dir).empty());
}

// A program that holds files open and waits to be ended: another program's
// descriptors, for paths through /proc/PID/fd.
class WaitingChild {
public:
    WaitingChild() : pid_(::fork()) {
        if (pid_ == 0) {
            for (;;) ::pause();
        }
    }
    WaitingChild(const WaitingChild&) = delete;
    WaitingChild& operator=(const WaitingChild&) = delete;
    ~WaitingChild() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    std::string descriptorPath(int descriptor) const {
        return "/proc/" + std::to_string(pid_) + "/fd/" + std::to_string(descriptor);
    }

private:
    pid_t pid_;
};

// A path is walked one name at a time, as the kernel walks it: links whose
// text joined is longer than a path, the kernel's links of /proc however
// they are reached, another program's open files (written in place, since
// no path leads to them) and folders open as descriptors.
TEST_F(FilesTest, PathsAreWalkedAsTheKernelWalksThem) {
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    const std::string old = "an older and longer content\n";
    const int theirs = ::open((dir / "theirs.txt").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(::write(theirs, old.data(), old.size()), static_cast<ssize_t>(old.size()));
    const WaitingChild child;  // holds the pipe and the file, which then loses its name
    ::close(theirs);
    fs::remove(dir / "theirs.txt");

    const std::string text = "kernel\r\n";
    const auto piped = [&channel, &text](const fs::path&) {
        std::string got(text.size() + 1, '\0');
        const ssize_t n = ::read(channel[0], got.data(), got.size());
        EXPECT_EQ(got.substr(0, static_cast<std::size_t>(std::max<ssize_t>(n, 0))), text);
    };
    const auto holds = [&text](const fs::path& file) {
        return [file, &text](const fs::path&) { EXPECT_EQ(readFile(file), text); };
    };
    struct Case {
        const char* name;
        std::function<fs::path()> setUp;  // the path to save to
        std::function<void(const fs::path& target)> check;
        std::string refusal{};  // the cause of "Ne peut créer le fichier", or "" when saved
    };
    const std::string pipe = std::to_string(channel[1]);
    const Case cases[] = {
        {"links of 2,000 bytes, the file missing",
         [&] { return normaprofil::testing::longLinkChain(dir / "new", "end.dat"); },
         [&](const fs::path& target) {
             EXPECT_TRUE(fs::is_symlink(target));
             EXPECT_EQ(readFile(dir / "new/end.dat"), text);
         }},
        {"links of 2,000 bytes, the file replaced",
         [&] {
             fs::create_directory(dir / "old");
             writeFile(dir / "old/end.dat", "old");
             fs::permissions(dir / "old/end.dat", fs::perms(0640));
             return normaprofil::testing::longLinkChain(dir / "old", "end.dat");
         },
         [&](const fs::path&) {
             EXPECT_EQ(readFile(dir / "old/end.dat"), text);
             EXPECT_EQ(modeOf(dir / "old/end.dat"), fs::perms(0640));
         }},
        {"the program's own pipe, spelt otherwise", [&] { return fs::path("/proc/./self//fd/../fd/" + pipe); }, piped},
        {"the program's own pipe through a link",
         [&] {
             fs::create_symlink("/dev/fd/" + pipe, dir / "to-pipe");
             return dir / "to-pipe";
         },
         [&](const fs::path& target) {
             piped(target);
             EXPECT_TRUE(fs::is_symlink(target));
         }},
        {"a folder open as a descriptor", [&] { return fs::path("/dev/fd/" + std::to_string(folder) + "/in.dat"); },
         holds(dir / "in.dat")},
        {"another program's pipe", [&] { return fs::path(child.descriptorPath(channel[1])); }, piped},
        {"another program's file without a name", [&] { return fs::path(child.descriptorPath(theirs)); },
         [&](const fs::path& target) { EXPECT_EQ(readFile(target), text); }},
        {"the program's folder by the kernel's link",
         [&] { return fs::path("/proc/self/cwd"); },
         {},
         "c'est un dossier"},
        {"the program's own descriptor that is not open",
         [&] { return fs::path("/proc/self/fd/../fd/999"); },
         {},
         "descripteur de fichier invalide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = c.setUp();
        const std::string outcome = saving(target, text);
        if (c.refusal.empty()) {
            EXPECT_EQ(outcome, "");
            c.check(target);
        } else {
            EXPECT_EQ(outcome, cannotCreate(target, c.refusal));
        }
        // The file that lost its name gets no new one.
        EXPECT_FALSE(std::any_of(
            fs::directory_iterator(dir), fs::directory_iterator(),
            [](const fs::directory_entry& e) { return e.path().filename().string().starts_with("theirs"); }));
        EXPECT_TRUE(leftovers(dir).empty());
    }
    for (const int descriptor : {channel[0], channel[1], folder}) ::close(descriptor);
}

// A batch opens a folder once: a folder renamed, or swapped for a link,
// between two of its saves still gets both files, and nothing is left
// beside them or where the link leads, with an unnamed temporary file as
// with a named one (without /proc).
TEST_F(FilesTest, ABatchKeepsToTheFolderThatItOpened) {
    struct Case {
        const char* name;
        bool swapped;  // a link in the folder's place, else merely renamed
        bool existing;
        bool withoutProc;
    };
    std::vector<Case> cases;
    for (const bool withoutProc : {false, true}) {
        cases.push_back({"renamed, new files", false, false, withoutProc});
        cases.push_back({"swapped for a link, new files", true, false, withoutProc});
        cases.push_back({"swapped for a link, files replaced", true, true, withoutProc});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.withoutProc ? ", without /proc" : ""));
        const fs::path d = dir / std::to_string(&c - cases.data());
        fs::create_directories(d / "out");
        fs::create_directory(d / "elsewhere");
        if (c.existing) {
            writeFile(d / "out/a.dat", "old");
            writeFile(d / "out/b.dat", "old");
        }
        const auto result = inChild({.withoutProc = c.withoutProc}, [&] {
            std::string failures;
            SaveBatch batch([&failures](const FileError& error, std::size_t) { failures += error.what(); });
            const std::string outcome = failureOf([&] {
                batch.save((d / "out/a.dat").string(), std::string_view("first"), 0);
                fs::rename(d / "out", d / "moved");
                if (c.swapped) fs::create_directory_symlink("elsewhere", d / "out");
                batch.save((d / "out/b.dat").string(), std::string_view("second"), 1);
                batch.finish();
            });
            return outcome + failures;
        });
        if (!result) GTEST_SKIP() << "cannot hide /proc here";
        EXPECT_EQ(*result, "");
        EXPECT_EQ(readFile(d / "moved/a.dat"), "first");
        EXPECT_EQ(readFile(d / "moved/b.dat"), "second");
        EXPECT_TRUE(fs::is_empty(d / "elsewhere"));
        EXPECT_TRUE(leftovers(d).empty());
    }
}

// The descriptors that a batch may still open: those below the limit that
// are not open, counted from /proc where it is, else probed until as many
// as asked are certain. A descriptor above the limit takes no room below it.
TEST_F(FilesTest, FreeDescriptorsAreCountedBelowTheLimit) {
    struct Case {
        rlim_t limit;
        bool withoutProc;
        std::size_t enough;
        bool exact;  // else exactly `enough`
    };
    // A large limit: as large as the system lets this process take.
    rlimit hard{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &hard), 0);
    const rlim_t large = std::min<rlim_t>(hard.rlim_max, 1 << 20);
    ASSERT_GT(large, 2000u);
    const Case cases[] = {
        {64, false, 1030, true},
        {64, true, 1030, true},
        {large, false, 1030, true},
        {large, true, 1030, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.limit) + (c.withoutProc ? ", without /proc" : ""));
        const auto result = inChild({.openFileLimit = c.limit, .withoutProc = c.withoutProc}, [&] {
            ::dup2(STDIN_FILENO, 100);  // above the smaller limit
            ::dup2(STDIN_FILENO, 40);
            std::size_t free = 0;
            for (rlim_t descriptor = 0; descriptor < c.limit; ++descriptor) {
                if (::fcntl(static_cast<int>(descriptor), F_GETFD) == -1) ++free;
            }
            const std::size_t counted = platform::freeDescriptors(c.enough);
            return std::to_string(counted) + " of " + std::to_string(c.exact ? free : c.enough);
        });
        if (!result) GTEST_SKIP() << "cannot set this limit or hide /proc here";
        const auto of = result->find(" of ");
        EXPECT_EQ(result->substr(0, of), result->substr(of + 4));
    }
}

// The window shows the short text, without the cause.
TEST_F(FilesTest, TheWindowsMessagesAreTheShortTexts) {
    const fs::path target = dir / "missing/out.dat";
    try {
        saveFile(target.string(), "x");
        ADD_FAILURE() << "saved";
    } catch (const FileError& error) {
        EXPECT_EQ(error.message(), "Ne peut cr\u00E9er le fichier " + target.string());
        EXPECT_EQ(error.where(), target.string());
        EXPECT_EQ(error.cause(), Cause::notFound);
    }
    EXPECT_EQ(FileError(Failure::write, "x.dat", Cause::diskFull).message(), "Erreur d'\u00E9criture dans le flux");
    EXPECT_EQ(std::string(FileError(Failure::write, "x.dat", Cause::diskFull).what()),
              "Erreur d'\u00E9criture dans le flux : x.dat (disque plein)");
}

// A named pipe is written, not replaced by a file.
TEST_F(FilesTest, APipeIsWrittenInPlace) {
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    std::string received;
    std::thread reader([&] {
        const int in = ::open(fifo.c_str(), O_RDONLY);
        char buffer[4096];
        for (ssize_t n; (n = ::read(in, buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<std::size_t>(n));
        ::close(in);
    });
    const std::string text(200000, 'p');
    EXPECT_EQ(saving(fifo, text), "");
    reader.join();
    EXPECT_EQ(received, text);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// Replacing a file keeps its owner and group where allowed: root keeps both;
// without the right to give files away, the group alone, as any user may
// for a group of his. A set-user bit goes with an owner that is not kept.
TEST_F(FilesTest, AReplacedFileKeepsItsOwnerAndGroupWhereAllowed) {
    if (!asRoot()) GTEST_SKIP() << "only root can make a file of another owner";
    constexpr uid_t owner = 4321;
    constexpr gid_t group = 4322;
    const fs::path target = dir / "owned.dat";
    writeFile(target, "old");
    ASSERT_EQ(::chown(target.c_str(), owner, group), 0);
    ASSERT_EQ(::chmod(target.c_str(), 06664), 0);
    EXPECT_EQ(saving(target, "by root"), "");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, owner);
    EXPECT_EQ(info.st_gid, group);
    EXPECT_EQ(info.st_mode & 07777, 06664u);

    const auto result = inChild({.ordinaryUser = true, .mayChown = false, .group = group},
                                [&] { return saving(target, "by a member of the group"); });
    if (!result) GTEST_SKIP() << "the child cannot take the rights of this test";
    EXPECT_EQ(*result, "");
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(readFile(target), "by a member of the group");
    EXPECT_EQ(info.st_uid, 0u);
    EXPECT_EQ(info.st_gid, group);
    EXPECT_EQ(info.st_mode & 07777, 02664u);
}

// An access control list as the kernel keeps it: user::rw-, user:daemon:rw-,
// group::r--, mask::rw-, other::r--.
std::string daemonMayWriteAcl() {
    std::string acl;
    const auto add = [&acl](std::uint32_t value, int bytes) {
        for (int k = 0; k < bytes; ++k) acl += static_cast<char>((value >> (8 * k)) & 0xFF);
    };
    add(2, 4);  // version
    const std::uint32_t entries[][3] = {{0x01, 6, ~0u}, {0x02, 6, 1}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 4, ~0u}};
    for (const auto& e : entries) {
        add(e[0], 2);
        add(e[1], 2);
        add(e[2], 4);
    }
    return acl;
}

std::string attribute(const fs::path& file, const char* name) {
    std::string value(4096, '\0');
    const ssize_t n = ::getxattr(file.c_str(), name, value.data(), value.size());
    if (n < 0) return "(none)";
    value.resize(static_cast<std::size_t>(n));
    return value;
}

// A replaced file keeps its extended attributes and its access control list,
// also for an ordinary user; a file with other names is written in place, so
// that they all see the new content.
TEST_F(FilesTest, WhatAReplacedFileCarriesIsKept) {
    const std::string acl = daemonMayWriteAcl();
    for (const bool ordinaryUser : {false, true}) {
        SCOPED_TRACE(ordinaryUser ? "ordinary user" : "as it is");
        const fs::path target = dir / (ordinaryUser ? "user.dat" : "root.dat");
        writeFile(target, "old");
        fs::permissions(target, fs::perms(0644));
        if (::setxattr(target.c_str(), "user.origin", "naca", 4, 0) != 0 ||
            ::setxattr(target.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
            GTEST_SKIP() << "no extended attributes or access control lists here";
        }
        const std::string mode = std::to_string(static_cast<unsigned>(modeOf(target)));
        const auto result = inChild({.ordinaryUser = ordinaryUser}, [&] { return saving(target, "new"); });
        if (!result) GTEST_SKIP() << "no ordinary user's rights here";
        EXPECT_EQ(*result, "");
        EXPECT_EQ(readFile(target), "new");
        EXPECT_EQ(attribute(target, "user.origin"), "naca");
        EXPECT_EQ(attribute(target, "system.posix_acl_access"), acl);
        EXPECT_EQ(std::to_string(static_cast<unsigned>(modeOf(target))), mode);
    }

    writeFile(dir / "linked.dat", "old");
    fs::create_hard_link(dir / "linked.dat", dir / "other name.dat");
    EXPECT_EQ(saving(dir / "linked.dat", "new"), "");
    EXPECT_EQ(readFile(dir / "other name.dat"), "new");
    EXPECT_EQ(fs::hard_link_count(dir / "linked.dat"), 2u);
    EXPECT_TRUE(leftovers(dir).empty());
}

// In a folder with the sticky bit, only a file's owner may replace it; a
// file that the user may write is then written in place.
TEST_F(FilesTest, AnothersWritableFileInAStickyFolderIsWrittenInPlace) {
    if (!asRoot()) GTEST_SKIP() << "only root can make a file of another owner";
    const fs::path shared = dir / "shared";
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(::chown(shared.c_str(), 4321, 4321), 0);
    writeFile(shared / "theirs.dat", "old");
    ASSERT_EQ(::chown((shared / "theirs.dat").c_str(), 4321, 4321), 0);
    ASSERT_EQ(::chmod((shared / "theirs.dat").c_str(), 0666), 0);
    const auto result = inChild({.ordinaryUser = true}, [&] { return saving(shared / "theirs.dat", "new"); });
    if (!result) GTEST_SKIP() << "no ordinary user's rights here";
    EXPECT_EQ(*result, "");
    EXPECT_EQ(readFile(shared / "theirs.dat"), "new");
    struct stat info {};
    ASSERT_EQ(::stat((shared / "theirs.dat").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_TRUE(leftovers(shared).empty());
}

// A small file system of its own (root only), so that a disk can be full.
class SmallDisk {
public:
    SmallDisk(const fs::path& at, std::size_t bytes) : at_(at) {
        fs::create_directories(at);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
        mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }

private:
    fs::path at_;
    bool mounted_ = false;
};

// A writable file in a folder that takes no new file is written over its
// old bytes: whatever fails, it keeps them whole, or holds the new ones whole.
TEST_F(FilesTest, AFileWrittenInPlaceIsItsOldOrItsWholeNewContent) {
    std::string old;
    while (old.size() < 30000) old += "0.12345 0.06789\r\n";
    old.resize(30000);
    const std::string longer(350001, 'n');
    struct Case {
        const char* name;
        bool smallDisk;  // a 64 KiB file system
        rlim_t fileSizeLimit;
        bool inPlace;  // a read-only folder: else the file is replaced
        std::string text;
        std::string failure;  // the cause of the write error, "" when saved
    };
    const Case cases[] = {
        {"disk full, in place", true, RLIM_INFINITY, true, longer, "disque plein"},
        {"disk full, replaced", true, RLIM_INFINITY, false, longer, "disque plein"},
        {"file size limit, in place", false, 40 * 1024, true, longer, "fichier trop grand"},
        {"file size limit, replaced", false, 40 * 1024, false, longer, "fichier trop grand"},
        {"longer, in place", false, RLIM_INFINITY, true, longer, ""},
        {"shorter, in place: cut to its length", false, RLIM_INFINITY, true, "new\r\n", ""},
        {"empty, in place", false, RLIM_INFINITY, true, "", ""},
        {"as long, in place", false, RLIM_INFINITY, true, std::string(old.size(), 's'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path d = dir / std::to_string(&c - cases);
        std::optional<SmallDisk> disk;
        if (c.smallDisk) {
            if (!asRoot()) GTEST_SKIP() << "only root mounts a small file system";
            disk.emplace(d, 64 * 1024);
            ASSERT_TRUE(disk->mounted());
        }
        fs::create_directories(d / "out");
        const fs::path target = d / "out/old.dat";
        writeFile(target, old);
        fs::permissions(target, fs::perms(0666));
        if (c.inPlace) fs::permissions(d / "out", fs::perms(0555));
        const auto result = inChild({.ordinaryUser = c.inPlace, .fileSizeLimit = c.fileSizeLimit},
                                    [&] { return saving(target, c.text); });
        if (!result) GTEST_SKIP() << "no ordinary user's rights here";
        if (c.failure.empty()) {
            EXPECT_EQ(*result, "");
            EXPECT_EQ(readFile(target), c.text);
        } else {
            EXPECT_EQ(*result, "Erreur d'\u00E9criture dans le flux : " + target.string() + " (" + c.failure + ")");
            EXPECT_EQ(readFile(target), old);
        }
        EXPECT_EQ(modeOf(target), fs::perms(0666));
        EXPECT_TRUE(leftovers(d).empty());
        fs::permissions(d / "out", fs::perms(0755));
    }
}

// A program ended by a signal in the middle of a save removes the temporary
// file first, with the handler that the converter installs.
void endOnSignal(int signal) {
    removeTemporaryFilesAfterSignal();
    ::raise(signal);
}

// Every signal that ends a program, caught or not, leaves no temporary file:
// the file has no name until it is complete where the system allows, and
// the handler removes a named one. Without /proc (a mount namespace of its
// own), the layer falls back to a named file.
TEST_F(FilesTest, ASignalDuringASaveLeavesNoTemporaryFile) {
    const fs::path target = dir / "out.dat";
    struct Case {
        int signal;
        bool named;
    };
    std::vector<Case> cases;
    for (const bool named : {false, true}) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGXCPU, SIGKILL}) {
            if (!(named && signal == SIGKILL)) cases.push_back({signal, named});
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.named ? "named, " : "unnamed, ") + ::strsignal(c.signal));
        writeFile(target, "old");
        const pid_t pid = ::fork();
        if (pid == 0) {
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            if (c.named && !hideProc()) ::_exit(cannotSetUp);
            for (const int s : terminationSignals) {
                struct sigaction action {};
                action.sa_handler = endOnSignal;
                action.sa_flags = static_cast<int>(SA_RESETHAND);
                ::sigaction(s, &action, nullptr);
            }
            saveFile(target.string(), [&c](const ByteSink& sink) {
                sink(std::string(1 << 20, 'a'));
                ::raise(c.signal);
                sink(std::string(1 << 20, 'b'));
            });
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        if (WIFEXITED(status) && WEXITSTATUS(status) == cannotSetUp) {
            ADD_FAILURE() << "cannot hide /proc here";
            continue;
        }
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        EXPECT_EQ(readFile(target), "old");
        EXPECT_TRUE(leftovers(dir).empty());
    }
}

// A batch holds many named temporary files at once (without /proc, as
// always on Windows): a signal before they take their places removes every
// one of them, and the files that they were to replace stay as they were.
TEST_F(FilesTest, ASignalDuringABatchLeavesNoneOfItsTemporaryFiles) {
    constexpr int files = 40;
    for (int k = 0; k < files; k += 2) writeFile(dir / (std::to_string(k) + ".dat"), "old");
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!hideProc()) ::_exit(cannotSetUp);
        struct sigaction action {};
        action.sa_handler = endOnSignal;
        action.sa_flags = static_cast<int>(SA_RESETHAND);
        ::sigaction(SIGTERM, &action, nullptr);
        SaveBatch batch([](const FileError&, std::size_t) {});
        for (int k = 0; k < files; ++k) {
            batch.save((dir / (std::to_string(k) + ".dat")).string(), std::string_view("new"),
                       static_cast<std::size_t>(k));
        }
        ::raise(SIGTERM);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    if (WIFEXITED(status) && WEXITSTATUS(status) == cannotSetUp) GTEST_SKIP() << "cannot hide /proc here";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(leftovers(dir).size(), 0u);
    for (int k = 0; k < files; ++k) {
        EXPECT_EQ(readFile(dir / (std::to_string(k) + ".dat")), k % 2 == 0 ? "old" : "(cannot open)") << k;
    }
}

// Folders whose entries cannot be removed or replaced are found before any
// file is made: a file there is written in place, and a new file in an
// append-only folder gets its name only once complete.
TEST_F(FilesTest, AppendOnlyAndImmutableFoldersGetNoTemporaryFile) {
    if (!asRoot()) GTEST_SKIP() << "only root sets a folder's attributes";
    struct Case {
        const char* name;
        int flag;
        bool existing;
        std::string refusal;  // "" when saved
    };
    const Case cases[] = {
        {"append-only, existing file", FS_APPEND_FL, true, ""},
        {"append-only, new file", FS_APPEND_FL, false, ""},
        {"immutable, existing file", FS_IMMUTABLE_FL, true, ""},
        {"immutable, new file", FS_IMMUTABLE_FL, false, permissionDenied},
    };
    const auto setFlags = [](const fs::path& folder, int flags) {
        const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        const bool set = descriptor >= 0 && ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        if (descriptor >= 0) ::close(descriptor);
        return set;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path d = dir / std::to_string(&c - cases);
        fs::create_directory(d);
        const fs::path target = d / "out.dat";
        if (c.existing) writeFile(target, std::string(5000, 'o'));
        if (!setFlags(d, c.flag)) GTEST_SKIP() << "this file system keeps no folder attributes";
        const std::string outcome = saving(target, "new\r\n");
        const std::vector<fs::path> left = leftovers(d);
        ASSERT_TRUE(setFlags(d, 0));
        if (c.refusal.empty()) {
            EXPECT_EQ(outcome, "");
            EXPECT_EQ(readFile(target), "new\r\n");
        } else {
            EXPECT_EQ(outcome, cannotCreate(target, c.refusal));
            EXPECT_FALSE(fs::exists(target));
        }
        EXPECT_TRUE(left.empty());
    }
}

// A signal that comes while a file is written in place waits until the
// write has ended: the file then holds the whole new content.
TEST_F(FilesTest, ASignalDuringAnInPlaceWriteWaitsForItsEnd) {
    fs::create_directory(dir / "ro");
    const fs::path target = dir / "ro/out.dat";
    writeFile(target, std::string(350001, 'o'));
    fs::permissions(target, fs::perms(0666));
    fs::permissions(dir / "ro", fs::perms(0555));
    const std::string text = std::string(1 << 20, 'a') + std::string(1 << 20, 'b');
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(signal);
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(channel[0]);
            if (asRoot() && !normaprofil::testing::dropPermissionBypass()) ::_exit(cannotSetUp);
            struct sigaction action {};
            action.sa_handler = endOnSignal;
            action.sa_flags = static_cast<int>(SA_RESETHAND);
            ::sigaction(signal, &action, nullptr);
            int calls = 0;
            const std::string outcome = failureOf([&] {
                saveFile(target.string(), [&](const ByteSink& sink) {
                    sink(std::string_view(text).substr(0, 1 << 20));
                    // The first pass only measures; the second writes.
                    if (++calls == 2) ::raise(signal);
                    sink(std::string_view(text).substr(1 << 20));
                });
            });
            // Reached only when the signal was lost.
            if (::write(channel[1], outcome.data(), outcome.size()) < 0) ::_exit(2);
            ::_exit(0);
        }
        ::close(channel[1]);
        char got[256];
        const ssize_t n = ::read(channel[0], got, sizeof got);
        ::close(channel[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        if (WIFEXITED(status) && WEXITSTATUS(status) == cannotSetUp) GTEST_SKIP() << "no ordinary user's rights here";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
            << status << " " << std::string(got, n > 0 ? static_cast<std::size_t>(n) : 0u);
        EXPECT_TRUE(readFile(target) == text) << "the file is not the whole new content";
        EXPECT_TRUE(leftovers(dir).empty());
    }
}

// Every cause that a user can meet has words of its own.
TEST(FileCauses, HaveFrenchWords) {
    struct Case {
        int code;
        const char* words;
    };
    const Case cases[] = {
        {EACCES, "permission refus\u00E9e"},
        {EPERM, "permission refus\u00E9e"},
        {ENOENT, "fichier ou dossier introuvable"},
        {ENOSPC, "disque plein"},
        {EDQUOT, "quota de disque d\u00E9pass\u00E9"},
        {EAGAIN, "ressource momentan\u00E9ment indisponible"},
        {ENXIO, "p\u00E9riph\u00E9rique absent ou tube sans lecteur"},
        {ELOOP, "trop de liens symboliques"},
        {ENAMETOOLONG, "nom trop long"},
        {EROFS, "syst\u00E8me de fichiers en lecture seule"},
        {ETXTBSY, "fichier occup\u00E9"},
        {EISDIR, "c'est un dossier"},
        {ENOTDIR, "un \u00E9l\u00E9ment du chemin n'est pas un dossier"},
        {EFBIG, "fichier trop grand"},
        {EIO, "erreur d'entr\u00E9e-sortie"},
        {EMFILE, "trop de fichiers ouverts"},
        {ENFILE, "trop de fichiers ouverts"},
        {ENOMEM, "m\u00E9moire insuffisante"},
        {EPIPE, "tube ferm\u00E9"},
        {EBUSY, "ressource occup\u00E9e"},
        {EXDEV, "op\u00E9ration impossible sur ce fichier"},
        {ESTALE, "fichier r\u00E9seau qui n'existe plus"},
        // A code that no file operation gives: still a readable sentence.
        {ECHRNG, "erreur inattendue du syst\u00E8me, code 44"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(causeWords(platform::causeOf(c.code), c.code), c.words);
    }
    EXPECT_EQ(platform::causeOf(0), Cause::none);
}

}  // namespace

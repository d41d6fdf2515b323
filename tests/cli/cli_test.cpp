// Runs the built normaprofil-cli as a separate process and checks its output
// bytes, its standard error and its exit status.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/child_wait.h"
#include "support/long_links.h"
#include "support/permission_bypass.h"
#include "support/scratch_folder.h"
#include "support/test_files.h"
#include "support/text_lines.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using normaprofil::testing::readFile;
using normaprofil::testing::splitLines;
using normaprofil::testing::waitOrKill;
using normaprofil::testing::writeFile;

const fs::path program = NORMAPROFIL_CLI;
const fs::path airfoils = NORMAPROFIL_AIRFOILS_DIR;
const fs::path goldens = fs::path(NORMAPROFIL_TEST_DATA_DIR) / "cli";
const fs::path docs = NORMAPROFIL_DOCS_DIR;

const std::string successMessages =
    "La transformation s'est bien d\u00E9roul\u00E9e.\n"
    "Le nom du profil en ligne 1 est modifiable\n"
    "Vous pouvez enregistrer le fichier dans le dossier airfoil\n";
const std::string upperSurfaceSorted = "coordonn\u00E9es x extrados tri\u00E9es 1.0 --> 0.0\n";
const std::string emptyData = "Presse papier vide ou Fichier vide\n";

std::vector<fs::path> listingsIn(const std::string& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(airfoils / folder)) {
        if (entry.path().extension() == ".dat") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Each line of `text` behind "PATH: ".
std::string prefixed(const std::string& path, const std::string& text) {
    std::string out;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        out += path + ": " + text.substr(start, end + 1 - start);
    }
    return out;
}

struct Result {
    int status = -1;  // exit status, -1 when killed by a signal
    int signal = 0;
    std::string out;
    std::string err;
    std::string piped;  // what came through Launch::pipeAt
};

struct Launch {
    std::vector<std::string> args;
    std::string input;  // standard input
    std::vector<std::string> env = {"LC_ALL=C"};
    bool unprivileged = false;  // file permissions hold, also for root
    rlim_t fileSizeLimit = RLIM_INFINITY;
    rlim_t openFileLimit = RLIM_INFINITY;
    std::optional<fs::path> outputFile;  // standard output into this file
    bool stdoutClosed = false;           // standard output a pipe whose reader is gone
    bool stderrClosed = false;           // the same for standard error
    std::vector<int> closedAtStart;      // descriptors that the converter starts without ("2>&-")
    // A pipe's writing end in place of this descriptor, as a shell gives it
    // for ">(…)" or "| …" (at most a pipe's buffer of bytes, read at the end).
    std::optional<int> pipeAt;
};

// Where the processes' standard streams go, and scratch space for a test.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::permissions(dir, fs::perms::all);  // an unprivileged run writes here too
        fs::create_directory(streams);
    }

    Result run(const Launch& launch) {
        writeFile(streams / "in", launch.input);
        const fs::path outPath = launch.outputFile.value_or(streams / "out");
        const int in = ::open((streams / "in").c_str(), O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const int err = ::open((streams / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        EXPECT_TRUE(in >= 0 && out >= 0 && err >= 0);
        // A pipe without a reader: every write to it fails with EPIPE (or SIGPIPE).
        int closedPipe[2] = {-1, -1};
        if (launch.stdoutClosed || launch.stderrClosed) {
            EXPECT_EQ(::pipe(closedPipe), 0);
            ::close(closedPipe[0]);
        }
        int piped[2] = {-1, -1};
        if (launch.pipeAt) {
            EXPECT_EQ(::pipe2(piped, O_CLOEXEC), 0);
        }

        std::vector<std::string> argStrings{program.string()};
        argStrings.insert(argStrings.end(), launch.args.begin(), launch.args.end());
        std::vector<char*> argv, envp;
        for (auto& a : argStrings) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> envStrings = launch.env;
        for (auto& e : envStrings) envp.push_back(e.data());
        envp.push_back(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(in, 0);
            ::dup2(launch.stdoutClosed ? closedPipe[1] : out, 1);
            ::dup2(launch.stderrClosed ? closedPipe[1] : err, 2);
            if (launch.pipeAt) {
                ::dup2(piped[1], *launch.pipeAt);
                ::fcntl(*launch.pipeAt, F_SETFD, 0);  // kept across exec, also when dup2 had nothing to do
            }
            for (const int descriptor : launch.closedAtStart) ::close(descriptor);
            const rlimit limit{launch.fileSizeLimit, launch.fileSizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
            const rlimit files{launch.openFileLimit, launch.openFileLimit};
            if (launch.openFileLimit != RLIM_INFINITY && ::setrlimit(RLIMIT_NOFILE, &files) != 0) ::_exit(126);
            if (launch.unprivileged && !normaprofil::testing::dropPermissionBypass()) ::_exit(126);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(in);
        ::close(out);
        ::close(err);
        if (closedPipe[1] >= 0) ::close(closedPipe[1]);
        if (piped[1] >= 0) ::close(piped[1]);
        // Far beyond the longest run, in a sanitizer build too.
        const auto end = waitOrKill(pid, 120s);
        EXPECT_FALSE(end.killed) << "the converter did not end within 2 minutes";
        EXPECT_FALSE(end.lost);
        Result result;
        if (WIFEXITED(end.wstatus)) result.status = WEXITSTATUS(end.wstatus);
        if (WIFSIGNALED(end.wstatus)) result.signal = WTERMSIG(end.wstatus);
        EXPECT_NE(result.status, 126) << "could not set up the child process";
        EXPECT_NE(result.status, 127) << "could not start " << program;
        if (!launch.outputFile) result.out = readFile(streams / "out");
        result.err = readFile(streams / "err");
        if (piped[0] >= 0) {
            char buffer[4096];
            for (ssize_t n; (n = ::read(piped[0], buffer, sizeof buffer)) > 0;)
                result.piped.append(buffer, static_cast<std::size_t>(n));
            ::close(piped[0]);
        }
        return result;
    }

    Result run(std::vector<std::string> args, std::string input = {}) {
        Launch launch;
        launch.args = std::move(args);
        launch.input = std::move(input);
        return run(launch);
    }

    // A listing of n points in the trailing-edge order, long enough to need
    // more than one write.
    static std::string longListing(int n) {
        std::string text = "Long listing\n1 0\n";
        for (int i = 1; i < n; ++i) {
            const double x = 1.0 - static_cast<double>(i) / n;
            text += std::to_string(x) + " " + std::to_string(0.05 * x * (1 - x)) + "\n";
        }
        return text + "0 0\n";
    }

    std::vector<fs::path> leftovers(const fs::path& folder) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with(".normaprofil-")) found.push_back(entry.path());
        }
        return found;
    }

    normaprofil::testing::ScratchFolder scratch{"cli"};
    const fs::path dir = scratch.path();
    const fs::path streams = dir / ".streams";
};

// The three hand-checked results: a leading-edge listing, a trailing-edge
// listing, and a damaged one whose run ends with complaints.
TEST_F(CliTest, GivesTheCheckedResultsOfRealListings) {
    Result r = run({(airfoils / "leading-edge/goe257.dat").string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, readFile(goldens / "goe257.out"));
    EXPECT_EQ(r.err, upperSurfaceSorted + successMessages);

    r = run({(airfoils / "selig/m22.dat").string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, readFile(goldens / "m22.out"));
    EXPECT_EQ(r.err, successMessages);

    // Standard output holds what the data area shows after the failed run.
    r = run({(airfoils / "damaged/tt54.dat").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, readFile(goldens / "tt54.out"));
    EXPECT_EQ(r.err, readFile(goldens / "tt54.err"));
}

// --clean cleans each input as "Nettoyer" does before the run, and says so
// first: a tab-separated listing with notes gives its checked result, and a
// listing copied from a web page (no-break spaces, tabs, notes) converts to
// the same bytes as the listing it was copied from, from a file, from
// standard input and into a folder.
TEST_F(CliTest, CleanConvertsListingsWithTabsAndNotes) {
    const fs::path clean = fs::path(NORMAPROFIL_TEST_DATA_DIR) / "clean";
    const std::string hn211 = (airfoils / "selig/hn211.dat").string();
    const std::string web = (clean / "goe79-web.dat").string();
    const std::string hn211Cleaning =
        "Nettoyage : 194 tabulations remplac\u00E9es, 12 lignes de notes retir\u00E9es apr\u00E8s les points\n";
    const std::string webCleaning =
        "Nettoyage : 19 tabulations remplac\u00E9es, 44 espaces ins\u00E9cables remplac\u00E9s, 3 lignes de notes "
        "retir\u00E9es apr\u00E8s les points\n";
    const Result original = run({(airfoils / "selig/goe79.dat").string()});
    ASSERT_EQ(original.status, 0);

    Result r = run({"--clean", hn211});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, readFile(clean / "hn211.out"));
    EXPECT_EQ(r.err, hn211Cleaning + successMessages);
    r = run({web, "--clean"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, original.out);
    EXPECT_EQ(r.err, webCleaning + successMessages);
    r = run({"--clean"}, readFile(web));
    EXPECT_EQ(r.out, original.out);
    EXPECT_EQ(r.err, webCleaning + successMessages);
    // With nothing to clean, only the line is added.
    r = run({"--clean", (airfoils / "selig/goe79.dat").string()});
    EXPECT_EQ(r.out, original.out);
    EXPECT_EQ(r.err, "Nettoyage : rien \u00E0 changer\n" + successMessages);

    // Without it the listings are refused, as they come.
    EXPECT_EQ(run({web}).status, 1);
    EXPECT_EQ(run({hn211}).status, 1);

    const fs::path folder = dir / "out";
    fs::create_directory(folder);
    r = run({"-d", folder.string(), "--clean", hn211, web});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, prefixed(hn211, hn211Cleaning + successMessages) + prefixed(web, webCleaning + successMessages) +
                         "2 fichiers : 2 transform\u00E9s, 0 avec erreurs\n");
    EXPECT_EQ(readFile(folder / "hn211.dat"), readFile(clean / "hn211.out"));
    EXPECT_EQ(readFile(folder / "goe79-web.dat"), original.out);
}

TEST_F(CliTest, ALeadingEdgeListingOnStandardInputComesOutFromTheTrailingEdge) {
    const Result r = run(
        {"-"}, "Profil A\n4 4\n\n0.0 0.0\n0.25 0.06\n0.5 0.05\n1.0 0.0\n\n0.0 0.0\n0.25 -0.06\n0.5 -0.05\n1.0 0.0\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "Profil A\r\n1.00000 0.00000\r\n0.50000 0.05000\r\n0.25000 0.06000\r\n0.00000 0.00000\r\n"
              "0.25000 -0.06000\r\n0.50000 -0.05000\r\n1.00000 0.00000\r\n");
    EXPECT_EQ(r.err, upperSurfaceSorted + successMessages);
}

// Downloaded listings that carry text after their points, or tabs between
// the numbers, end with complaints.
bool complains(const fs::path& listing) {
    static const std::vector<std::string> names = {"selig/be6568.dat", "selig/hn211.dat", "selig/tt54.dat"};
    const std::string name = (listing.parent_path().filename() / listing.filename()).string();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Every listing of the database succeeds and has the form of the output
// listing, but for those with text after the points or tabs.
TEST_F(CliTest, RealListingsTakeTheOutputForm) {
    const std::regex point("-?[0-9]+\\.[0-9]{5} -?[0-9]+\\.[0-9]{5}");
    for (const std::string folder : {"selig", "leading-edge"}) {
        for (const fs::path& file : listingsIn(folder)) {
            SCOPED_TRACE(file.string());
            const Result r = run({file.string()});
            if (complains(file)) {
                EXPECT_EQ(r.status, 1);
                EXPECT_EQ(r.err.find("La transformation"), std::string::npos);
                EXPECT_TRUE(r.out.starts_with(splitLines(r.out)[0] + "\r\n1.00000 0.00000\r\n"));
                continue;
            }
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, (folder == "leading-edge" ? upperSurfaceSorted : "") + successMessages);
            ASSERT_TRUE(r.out.ends_with("\r\n"));  // every one of these files ends with a line break
            const auto lines = splitLines(r.out);
            ASSERT_GE(lines.size(), 3u);
            EXPECT_FALSE(lines[0].empty());
            EXPECT_EQ(lines[1], "1.00000 0.00000");
            EXPECT_EQ(lines.back(), "1.00000 0.00000");
            for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_TRUE(std::regex_match(lines[i], point)) << lines[i];
            if (folder == "leading-edge") {
                // The repeated leading edge is gone: it stands once.
                EXPECT_EQ(std::count(lines.begin(), lines.end(), "0.00000 0.00000"), 1);
            }
        }
    }
}

// Decimal commas, stray spaces, blank lines and every kind of line break
// give the points of the clean listing. Complaints are reported with exit 1.
TEST_F(CliTest, DamagedListingsGiveTheCleanPointsOrComplain) {
    for (const fs::path& damaged : listingsIn("damaged")) {
        SCOPED_TRACE(damaged.string());
        const Result r = run({damaged.string()});
        const Result clean = run({(airfoils / "selig" / damaged.filename()).string()});
        if (r.status == 1) {
            EXPECT_EQ(r.err.find("La transformation"), std::string::npos);
            EXPECT_NE(r.out, "");
            continue;
        }
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(clean.status, 0);
        EXPECT_EQ(r.err, clean.err);
        auto lines = splitLines(r.out);
        auto cleanLines = splitLines(clean.out);
        EXPECT_EQ(std::vector(lines.begin() + 1, lines.end()), std::vector(cleanLines.begin() + 1, cleanLines.end()));
        // The result ends with a line break exactly when the file does.
        const std::string input = readFile(damaged);
        EXPECT_EQ(r.out.ends_with("\r\n"), input.ends_with("\n") || input.ends_with("\r"));
    }
}

// Loading makes line breaks uniform and cuts at the first NUL, as the data
// area does; the result keeps or lacks the final line break of the input.
TEST_F(CliTest, LoadsAsTheDataAreaDoes) {
    struct Case {
        const char* name;
        std::string input;
        std::string out;
    };
    const Case cases[] = {
        {"LF", "P\nN\n1 0\n0.5 0.1\n1 0\n", "P\r\n1.00000 0.00000\r\n0.50000 0.10000\r\n1.00000 0.00000\r\n"},
        {"CR", "P\rN\r1 0\r0.5 0.1\r1 0\r", "P\r\n1.00000 0.00000\r\n0.50000 0.10000\r\n1.00000 0.00000\r\n"},
        {"LF CR is two breaks", "P\n\rN\n\r1 0\n\r0.5 0.1\n\r1 0",
         "P\r\n1.00000 0.00000\r\n0.50000 0.10000\r\n1.00000 0.00000"},
        {"no final break", "P\r\nN\r\n1 0\r\n0.5 0.1\r\n1 0",
         "P\r\n1.00000 0.00000\r\n0.50000 0.10000\r\n1.00000 0.00000"},
        {"NUL cuts the text", std::string("P\nN\n1 0\n0.5 0.1\n1 0\n") + '\0' + "garbage 1 2\n",
         "P\r\n1.00000 0.00000\r\n0.50000 0.10000\r\n1.00000 0.00000\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "in.dat", c.input);
        Result r = run({(dir / "in.dat").string()});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, successMessages);
        // Standard input, named or not, is read the same way.
        r = run({"-"}, c.input);
        EXPECT_EQ(r.out, c.out);
        r = run({}, c.input);
        EXPECT_EQ(r.out, c.out);
    }
}

// A text without any point, whether the file is empty, starts with NUL,
// holds blank lines or a name alone, is reported as empty data and ends with
// exit 1; standard output holds the lines that the clean-up left, without
// closing point, and -o writes nothing.
TEST_F(CliTest, DataWithoutAnyPointIsAComplaint) {
    struct Case {
        const char* name;
        std::string input;
        std::string out;
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"NUL bytes", std::string(4096, '\0'), ""},
        {"blank lines", "  \n\n \r\n", ""},
        {"a name alone", "  Profil   B \n", "Profil B\r\n"},
        {"a name and the second line", "Profil B\n99 99", "Profil B\r\n"},
        // A binary file: what stands before its first NUL is a name and a second line.
        {"PNG header", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "\x89PNG\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "empty.dat", c.input);
        Result r = run({(dir / "empty.dat").string()});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, emptyData);
        r = run({"-o", (dir / "out.dat").string(), (dir / "empty.dat").string()});
        EXPECT_EQ(r.status, 1);
        EXPECT_FALSE(fs::exists(dir / "out.dat"));
    }
}

// Every byte value from 1 to 255 passes through unchanged; the diagnostics
// are in UTF-8.
TEST_F(CliTest, KeepsEveryByteAndReportsInUtf8) {
    std::string bytes;
    for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
    writeFile(dir / "bytes.dat", bytes + '\0' + bytes);
    const Result r = run({(dir / "bytes.dat").string()});
    EXPECT_EQ(r.status, 1);
    // Lines: bytes 1-9, then 11-12 (the second line, deleted), then 14-255,
    // whose fields around its space are not numbers.
    EXPECT_EQ(r.out, bytes.substr(0, 9) + "\r\n1.00000 0.00000\r\n" + bytes.substr(13) + "\r\n1.00000 0.00000");
    EXPECT_EQ(r.err,
              "ligne n\u00B02 valeur x non num\u00E9rique\n"
              "ligne n\u00B02 valeur y non num\u00E9rique\n");
}

// Lines longer than 4096 characters are cut by the clean-up, which reads
// each line as the line list gives it.
TEST_F(CliTest, LongLinesAreCutAt4096) {
    const std::string name(5000, 'N');
    const std::string padded = "0.5 0.1" + std::string(5000, ' ');
    const std::string split = "0.5" + std::string(5000, ' ') + "0.1";
    writeFile(dir / "long.dat", name + "\n1 0\n1 0\n" + padded + "\n" + split + "\n1 0\n");
    const Result r = run({(dir / "long.dat").string()});
    EXPECT_EQ(r.status, 1);  // the split line keeps only "0.5": a missing coordinate
    EXPECT_EQ(r.out, name.substr(0, 4096) + "\r\n1.00000 0.00000\r\n0.50000 0.10000\r\n0.5\r\n1.00000 0.00000\r\n");
    EXPECT_EQ(r.err, "1 lignes avec coordonn\u00E9e manquante\n");
}

// Where the capacity lies is the file layer's to test; here a text beyond it,
// from a file or from standard input, reaches the user with status 2.
TEST_F(CliTest, TheDataAreaCapacityLimitsTheText) {
    constexpr std::size_t capacity = std::size_t{32} * 1024 * 1024;
    const std::string tooLarge = "Le texte d\u00E9passe la capacit\u00E9 du m\u00E9mo : ";
    // The file holds no more than the capacity, its text with CR LF does.
    writeFile(dir / "over.dat", std::string(capacity - 1, 'x') + "\n");
    Result r = run({(dir / "over.dat").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, tooLarge + (dir / "over.dat").string() + "\n");

    r = run({"-"}, std::string(capacity + 1, 'x'));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, tooLarge + "entr\u00E9e standard\n");
}

// A result that grows past the capacity (each "1 0" becomes 17 bytes) could
// not be loaded again: it is written nowhere, with the capacity error.
TEST_F(CliTest, AResultLargerThanTheCapacityIsWrittenNowhere) {
    std::string listing = "P\n";
    for (std::size_t i = 0; i < 2'000'000; ++i) listing += "1 0\n";
    writeFile(dir / "grows.dat", listing);
    const fs::path out = dir / "out.dat";
    writeFile(out, "previous");
    const std::string tooLarge =
        "Le texte d\u00E9passe la capacit\u00E9 du m\u00E9mo : " + (dir / "grows.dat").string() + "\n";
    for (const bool toFile : {false, true}) {
        SCOPED_TRACE(toFile);
        std::vector<std::string> args = {(dir / "grows.dat").string()};
        if (toFile) args.insert(args.begin(), {"-o", out.string()});
        const Result r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.ends_with(tooLarge)) << r.err.substr(0, 500);
        EXPECT_EQ(readFile(out), "previous");
    }
    fs::create_directory(dir / "d");
    const Result r = run({"-d", (dir / "d").string(), (dir / "grows.dat").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.ends_with(tooLarge + "1 fichier : 0 transform\u00E9, 0 avec erreurs, 1 non enregistr\u00E9\n"))
        << r.err.substr(0, 500);
    EXPECT_TRUE(fs::is_empty(dir / "d"));
}

// Which files can be read, and the words of each cause, are the file layer's
// to test; here a failure reaches the user and ends the process with status 2.
TEST_F(CliTest, AFileThatCannotBeReadEndsWithStatus2) {
    const Result r = run({(dir / "missing.dat").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "Ne peut ouvrir le fichier " + (dir / "missing.dat").string() + " (fichier ou dossier introuvable)\n");
}

// With a file size limit the write fails (EFBIG): the process reports it
// with status 2 instead of dying of SIGXFSZ, and an existing file stays intact.
TEST_F(CliTest, AWriteCutShortLeavesTheOutputIntact) {
    writeFile(dir / "long.dat", longListing(2000));
    const fs::path out = dir / "out.dat";
    writeFile(out, "previous");
    Launch launch;
    launch.args = {"-o", out.string(), (dir / "long.dat").string()};
    launch.fileSizeLimit = 10 * 1024;
    Result r = run(launch);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              successMessages + "Erreur d'\u00E9criture dans le flux : " + out.string() + " (fichier trop grand)\n");
    EXPECT_EQ(readFile(out), "previous");
    EXPECT_TRUE(leftovers(dir).empty());

    // The same on standard output.
    launch.args = {(dir / "long.dat").string()};
    launch.outputFile = dir / "stdout.dat";
    r = run(launch);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, successMessages + "Erreur d'\u00E9criture dans le flux : sortie standard (fichier trop grand)\n");
    EXPECT_EQ(fs::file_size(dir / "stdout.dat"), 10u * 1024);
}

// Whether the process holds a file open for writing in `folder` that is not
// there under its name yet: an unnamed one, or a ".normaprofil-" one.
bool writesATemporaryIn(pid_t pid, const fs::path& folder) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ignored)) {
        const std::string file = fs::read_symlink(entry.path(), ignored).string();
        if (file.starts_with(folder.string() + "/#") || file.starts_with(folder.string() + "/.normaprofil-"))
            return true;
    }
    return false;
}

// Ended by any signal while it writes OUT, the converter leaves OUT as it
// was or whole, and no temporary file. The signal is sent as soon as the temporary file
// is open; a run that ends first is tried again. SIGKILL alone cannot be
// caught: coming between the naming of the complete file and its rename over
// OUT, it leaves that file under its temporary name, whole.
TEST_F(CliTest, ASignalDuringTheWriteLeavesOutWhole) {
    const fs::path input = dir / "big.dat";
    writeFile(input, longListing(300000));
    const fs::path out = dir / "out.dat";
    std::string outArg = out.string(), inputArg = input.string(), programArg = program.string();
    char option[] = "-o";
    char* argv[] = {programArg.data(), option, outArg.data(), inputArg.data(), nullptr};
    char locale[] = "LC_ALL=C";
    char* envp[] = {locale, nullptr};
    const Result whole = run({"-o", (dir / "whole.dat").string(), input.string()});
    ASSERT_EQ(whole.status, 0);
    const std::string result = readFile(dir / "whole.dat");
    std::vector<std::string> notReached;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGXCPU, SIGKILL}) {
        SCOPED_TRACE(::strsignal(signal));
        bool interrupted = false;
        for (int attempt = 0; attempt < 5 && !interrupted; ++attempt) {
            writeFile(out, "previous");
            const pid_t pid = ::fork();
            if (pid == 0) {
                const int null = ::open("/dev/null", O_RDWR);
                for (const int fd : {0, 1, 2}) ::dup2(null, fd);
                const rlimit noCore{0, 0};
                ::setrlimit(RLIMIT_CORE, &noCore);
                // Whatever the test runner ignores, the converter meets the signal.
                for (const int s : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGXCPU})
                    std::signal(s, SIG_DFL);
                ::execve(argv[0], argv, envp);
                ::_exit(127);
            }
            bool seen = false, ended = false;
            int status = 0;
            for (auto start = std::chrono::steady_clock::now();
                 !seen && !ended && std::chrono::steady_clock::now() - start < 120s;) {
                seen = writesATemporaryIn(pid, dir);
                ended = !seen && ::waitpid(pid, &status, WNOHANG) == pid;
            }
            if (!seen && !ended) {
                waitOrKill(pid, 0s);
                FAIL() << "no temporary file seen within 2 minutes";
            }
            if (ended) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
                continue;  // done before the temporary file was seen
            }
            ::kill(pid, signal);
            const auto end = waitOrKill(pid, 60s);
            ASSERT_FALSE(end.killed) << "the converter did not end after the signal";
            const int wstatus = end.wstatus;
            if (WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0) continue;  // done before the signal
            interrupted = true;
            EXPECT_TRUE(WIFSIGNALED(wstatus) && WTERMSIG(wstatus) == signal) << wstatus;
            // A signal that came while the file took OUT's place acts after it.
            const std::string now = readFile(out);
            EXPECT_TRUE(now == "previous" || now == result) << now.substr(0, 100);
            const std::vector<fs::path> left = leftovers(dir);
            if (signal == SIGKILL && left.size() == 1 && now == "previous") {
                EXPECT_EQ(readFile(left[0]), result);
                fs::remove(left[0]);
            } else {
                EXPECT_TRUE(left.empty());
            }
        }
        if (!interrupted) notReached.push_back(::strsignal(signal));
    }
    // A signal that never met a run is not a failure, but it was not tested.
    if (notReached.size() == 8) GTEST_SKIP() << "every run ended before the signal reached it";
    for (const std::string& name : notReached) std::cout << "not reached in time: " << name << "\n";
}

// An output folder that cannot be written: each listing is counted as not
// saved, and nothing there changes.
TEST_F(CliTest, FolderModeCountsWhatAReadOnlyFolderCannotTake) {
    const fs::path locked = dir / "locked";
    fs::create_directory(locked);
    writeFile(locked / "old.dat", "previous");
    fs::permissions(locked, fs::perms(0555));
    Launch launch;
    launch.unprivileged = true;
    launch.args = {"-d", locked.string(), (airfoils / "selig/m22.dat").string()};
    const Result r = run(launch);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.ends_with("1 fichier : 0 transform\u00E9, 0 avec erreurs, 1 non enregistr\u00E9\n")) << r.err;
    EXPECT_EQ(readFile(locked / "old.dat"), "previous");
    EXPECT_TRUE(leftovers(locked).empty());
}

TEST_F(CliTest, FolderModeConvertsEveryListing) {
    const fs::path out = dir / "out";
    fs::create_directory(out);
    std::vector<std::string> args = {"-d", out.string()};
    std::vector<fs::path> inputs = listingsIn("selig");
    const auto leading = listingsIn("leading-edge");
    inputs.insert(inputs.end(), leading.begin(), leading.end());
    for (const auto& file : inputs) args.push_back(file.string());
    const Result r = run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.ends_with("\n40 fichiers : 37 transform\u00E9s, 3 avec erreurs\n")) << r.err;
    for (const auto& file : inputs) {
        SCOPED_TRACE(file.string());
        const Result single = run({file.string()});
        if (complains(file)) {
            EXPECT_FALSE(fs::exists(out / file.filename()));
        } else {
            EXPECT_EQ(readFile(out / file.filename()), single.out);
        }
        // Each diagnostics line carries the input's path.
        EXPECT_NE(r.err.find(prefixed(file.string(), single.err)), std::string::npos);
    }
}

// Results reach the disk in groups that fit the descriptor limit: ten
// thousand files under a limit of 16 open files are all saved. In memory,
// where a sync costs nothing: the count matters here, not the disk.
TEST_F(CliTest, FolderModeSavesManyFilesUnderASmallDescriptorLimit) {
    if (!fs::is_directory("/dev/shm")) GTEST_SKIP() << "no /dev/shm";
    const normaprofil::testing::ScratchFolder inMemory("many", "/dev/shm");
    const fs::path shm = inMemory.path();
    fs::create_directory(shm / "in");
    fs::create_directory(shm / "out");
    Launch launch;
    launch.args = {"-d", (shm / "out").string()};
    for (int i = 0; i < 10000; ++i) {
        const fs::path input = shm / "in" / ("p" + std::to_string(i) + ".dat");
        writeFile(input, "P" + std::to_string(i) + "\n1 0\n0.5 0.1\n1 0\n");
        launch.args.push_back(input.string());
    }
    launch.openFileLimit = 16;
    const Result r = run(launch);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.ends_with("10000 fichiers : 10000 transform\u00E9s, 0 avec erreurs\n"))
        << r.err.substr(r.err.size() - 200);
    EXPECT_EQ(readFile(shm / "out/p9999.dat"), "P9999\r\n1.00000 0.00000\r\n0.50000 0.10000\r\n1.00000 0.00000\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(shm / "out"), fs::directory_iterator()), 10000);
}

TEST_F(CliTest, FolderModeGoesOnPastFailures) {
    const fs::path out = dir / "out";
    fs::create_directory(out);
    writeFile(out / "tt54.dat", "previous");
    writeFile(dir / "a.b.txt", "P\n1 0\n1 0\n");
    writeFile(dir / "noext", "Q\n1 0\n1 0\n");
    const std::string tt54 = (airfoils / "damaged/tt54.dat").string();
    const std::string missing = (dir / "missing.dat").string();
    const std::string cleanClarkx = (airfoils / "selig/clarkx.dat").string();
    const std::string damagedClarkx = (airfoils / "damaged/clarkx.dat").string();
    const Result r = run({"-d", out.string(), (dir / "a.b.txt").string(), tt54, missing, (dir / "noext").string(),
                          dir.string(), cleanClarkx, damagedClarkx});
    EXPECT_EQ(r.status, 2);

    // The name loses its last extension only.
    EXPECT_EQ(readFile(out / "a.b.dat"), "P\r\n1.00000 0.00000\r\n");
    EXPECT_EQ(readFile(out / "noext.dat"), "Q\r\n1.00000 0.00000\r\n");
    // A run with complaints writes nothing.
    EXPECT_EQ(readFile(out / "tt54.dat"), "previous");
    // Two inputs of one name: the second does not overwrite the first.
    EXPECT_EQ(readFile(out / "clarkx.dat"), run({cleanClarkx}).out);

    const std::string expected =
        prefixed((dir / "a.b.txt").string(), successMessages) + prefixed(tt54, readFile(goldens / "tt54.err"));
    EXPECT_TRUE(r.err.starts_with(expected)) << r.err;
    EXPECT_NE(r.err.find("\nNe peut ouvrir le fichier " + missing + " (fichier ou dossier introuvable)\n"),
              std::string::npos);
    EXPECT_NE(r.err.find("\nNe peut ouvrir le fichier " + dir.string() + " (c'est un dossier)\n"), std::string::npos);
    // The refusal names the second input and the first.
    EXPECT_NE(r.err.find("\nNe peut cr\u00E9er le fichier " + (out / "clarkx.dat").string() + " pour " + damagedClarkx +
                         " (d\u00E9j\u00E0 \u00E9crit pour " + cleanClarkx + ")\n"),
              std::string::npos);
    EXPECT_TRUE(
        r.err.ends_with("\n7 fichiers : 3 transform\u00E9s, 1 avec erreurs, 2 illisibles, 1 non enregistr\u00E9\n"))
        << r.err;

    // Complaints alone give status 1.
    const Result complaints = run({"-d", out.string(), cleanClarkx, tt54});
    EXPECT_EQ(complaints.status, 1);
    EXPECT_TRUE(complaints.err.ends_with("\n2 fichiers : 1 transform\u00E9, 1 avec erreurs\n")) << complaints.err;
}

std::size_t count(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

// --svg FILE draws the result of a successful run; the result itself goes
// where it goes without it.
TEST_F(CliTest, SvgDrawsASuccessfulResult) {
    const fs::path svg = dir / "goe257.svg";
    const std::string goe257 = (airfoils / "leading-edge/goe257.dat").string();
    Result r = run({"--svg", svg.string(), goe257});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, readFile(goldens / "goe257.out"));
    EXPECT_EQ(r.err, upperSurfaceSorted + successMessages);
    const std::string drawing = readFile(svg);
    EXPECT_TRUE(drawing.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ")) << drawing;
    EXPECT_TRUE(drawing.ends_with("</svg>\n"));
    // A dot for each point of the result, and the ring of the first one.
    const std::size_t points = splitLines(r.out).size() - 1;
    EXPECT_EQ(count(drawing, "<circle "), points + 1);
    EXPECT_EQ(count(drawing, "<polyline "), 2u);
    EXPECT_NE(drawing.find(">" + std::to_string(points) + " points \u2014 \u00E9paisseur "), std::string::npos);
    EXPECT_NE(drawing.find("<title>GOE 257 AIRFOIL</title>"), std::string::npos);
    // The picture in the README is the converter's own.
    EXPECT_EQ(drawing, readFile(docs / "goe257.svg"));

    // With -o, both files; the drawing is written like the result.
    const fs::path out = dir / "m22.dat";
    writeFile(svg, "previous");
    fs::permissions(svg, fs::perms(0640));
    r = run({"-o", out.string(), "--svg", svg.string(), (airfoils / "selig/m22.dat").string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(readFile(out), readFile(goldens / "m22.out"));
    EXPECT_EQ(count(readFile(svg), "<circle "), splitLines(readFile(out)).size());
    EXPECT_EQ(fs::status(svg).permissions(), fs::perms(0640));
    EXPECT_TRUE(leftovers(dir).empty());

    // A run with complaints draws nothing.
    writeFile(svg, "previous");
    r = run({"--svg", svg.string(), (airfoils / "damaged/tt54.dat").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, readFile(goldens / "tt54.out"));
    EXPECT_EQ(readFile(svg), "previous");

    // A drawing that cannot be written fails the command.
    const fs::path nowhere = dir / "missing" / "x.svg";
    r = run({"--svg", nowhere.string(), goe257});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, upperSurfaceSorted + successMessages + "Ne peut cr\u00E9er le fichier " + nowhere.string() +
                         " (fichier ou dossier introuvable)\n");
}

// With -d, --svg stands alone, before or after -d, and draws NAME.svg beside
// each NAME.dat that was written.
// "-" and the paths of standard output name standard output.
TEST_F(CliTest, DashAndDevStdoutAreStandardOutput) {
    const std::string goe257 = (airfoils / "leading-edge/goe257.dat").string();
    const std::string result = readFile(goldens / "goe257.out");
    for (const char* out : {"-", "/dev/stdout", "/proc/self/fd/1"}) {
        SCOPED_TRACE(out);
        const Result r = run({"-o", out, goe257});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, result);
    }
    Result r = run({"-o", (dir / "x.dat").string(), "--svg", "-", goe257});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with("<?xml ")) << r.out.substr(0, 100);
    EXPECT_EQ(readFile(dir / "x.dat"), result);
    r = run({"--svg", "-", goe257});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "Ne peut cr\u00E9er le fichier sortie standard (d\u00E9j\u00E0 celle du r\u00E9sultat)\n");
    EXPECT_EQ(r.out, "");
    r = run({"--chord", "200", "--svg", (dir / "y.svg").string(), "--pdf", "-", goe257});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "Ne peut cr\u00E9er le fichier sortie standard (d\u00E9j\u00E0 celle du r\u00E9sultat)\n");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(dir / "y.svg"));
    EXPECT_FALSE(fs::exists("-"));
}

// The paths of the converter's own descriptors reach what the shell opened:
// standard output that is a pipe ("| …"), the descriptor that ">(…)" hands
// over. Links whose text joined is longer than a path reach their file.
TEST_F(CliTest, PathsReachWhatTheKernelReaches) {
    const std::string goe257 = (airfoils / "leading-edge/goe257.dat").string();
    const std::string result = readFile(goldens / "goe257.out");
    for (const auto& [out, at] : {std::pair{"/dev/stdout", 1}, std::pair{"/dev/fd/63", 63}}) {
        SCOPED_TRACE(out);
        Launch launch;
        launch.args = {"-o", out, goe257};
        launch.pipeAt = at;
        const Result r = run(launch);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, upperSurfaceSorted + successMessages);
        EXPECT_EQ(r.piped, result);
    }
    const fs::path links = normaprofil::testing::longLinkChain(dir / "deep", "goe257.dat");
    const Result r = run({"-o", links.string(), goe257});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(dir / "deep/goe257.dat"), result);
    EXPECT_TRUE(fs::is_symlink(links));
}

// One file under two names is found by what it is, not how it is spelt:
// the second output is refused before anything is written, and an output
// that is an input still to be read is not written over it.
TEST_F(CliTest, OneFileNamedTwiceIsRefusedBeforeAnyWrite) {
    const std::string goe257 = (airfoils / "leading-edge/goe257.dat").string();
    const fs::path out = dir / "x.dat";
    fs::create_symlink("x.dat", dir / "link.dat");
    writeFile(out, "previous");
    fs::create_hard_link(out, dir / "hard.dat");
    for (const std::string& svg :
         {(dir / "./x.dat").string(), (dir / "link.dat").string(), (dir / "hard.dat").string()}) {
        SCOPED_TRACE(svg);
        const Result r = run({"-o", out.string(), "--svg", svg, goe257});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "Ne peut cr\u00E9er le fichier " + svg + " (m\u00EAme fichier que " + out.string() + ")\n");
        EXPECT_EQ(readFile(out), "previous");
    }
    // The templates are outputs too: each against the result and the others.
    writeFile(dir / "t.pdf", "previous");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--chord", "200", "-o", out.string(), "--pdf", (dir / "link.dat").string(), goe257},
          std::vector<std::string>{"--chord", "200", "-o", (dir / "y.dat").string(), "--dxf", (dir / "t.pdf").string(),
                                   "--pdf", (dir / "./t.pdf").string(), goe257}}) {
        const Result r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(" (m\u00EAme fichier que "), std::string::npos) << r.err;
        EXPECT_EQ(readFile(out), "previous");
        EXPECT_EQ(readFile(dir / "t.pdf"), "previous");
        EXPECT_FALSE(fs::exists(dir / "y.dat"));
    }
    // Not there yet, spelt two ways.
    fs::create_directory(dir / "sub");
    const Result missing = run({"-o", (dir / "new.dat").string(), "--svg", (dir / "sub/../new.dat").string(), goe257});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "Ne peut cr\u00E9er le fichier " + (dir / "sub/../new.dat").string() +
                               " (m\u00EAme fichier que " + (dir / "new.dat").string() + ")\n");
    EXPECT_FALSE(fs::exists(dir / "new.dat"));

    fs::create_directory(dir / "d");
    writeFile(dir / "raw.txt", readFile(goe257));
    writeFile(dir / "d/raw.dat", "previous");
    const std::string later = (dir / "d/raw.dat").string();
    const Result folder = run({"-d", (dir / "d").string(), (dir / "raw.txt").string(), later});
    EXPECT_EQ(folder.status, 2);
    EXPECT_NE(folder.err.find("Ne peut cr\u00E9er le fichier " + later + " pour " + (dir / "raw.txt").string() +
                              " (c'est l'entr\u00E9e " + later + ", pas encore lue)\n"),
              std::string::npos)
        << folder.err;
    // The second input was read as it was: a name without points.
    EXPECT_NE(folder.err.find(later + ": Presse papier vide ou Fichier vide\n"), std::string::npos) << folder.err;
}

TEST_F(CliTest, FolderModeDrawsBesideEachResult) {
    const fs::path out = dir / "out";
    fs::create_directory(out);
    const std::string m22 = (airfoils / "selig/m22.dat").string();
    const std::string goe257 = (airfoils / "leading-edge/goe257.dat").string();
    const std::string tt54 = (airfoils / "damaged/tt54.dat").string();
    for (const bool svgFirst : {false, true}) {
        SCOPED_TRACE(svgFirst ? "--svg -d" : "-d --svg");
        fs::remove_all(out);
        fs::create_directory(out);
        std::vector<std::string> args = {"-d", out.string(), m22, goe257, tt54};
        args.insert(args.begin() + (svgFirst ? 0 : 2), "--svg");
        const Result r = run(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.ends_with("\n3 fichiers : 2 transform\u00E9s, 1 avec erreurs\n")) << r.err;
        for (const std::string name : {"m22", "goe257"}) {
            EXPECT_TRUE(fs::exists(out / (name + ".dat")));
            const fs::path single = dir / (name + ".svg");
            run({"--svg", single.string(), name == "m22" ? m22 : goe257});
            EXPECT_EQ(readFile(out / (name + ".svg")), readFile(single));
        }
        EXPECT_FALSE(fs::exists(out / "tt54.svg"));
        EXPECT_TRUE(leftovers(out).empty());
    }

    // A drawing that cannot be written counts its listing as not saved.
    fs::remove(out / "m22.svg");
    fs::create_directory(out / "m22.svg");
    const Result r = run({"-d", out.string(), "--svg", m22, goe257});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("\nNe peut cr\u00E9er le fichier " + (out / "m22.svg").string() + " (c'est un dossier)\n"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(r.err.ends_with("\n2 fichiers : 1 transform\u00E9, 0 avec erreurs, 1 non enregistr\u00E9\n")) << r.err;
}

// A reader that has gone away: on standard error the work goes on and every
// file is converted; on standard output the write fails with status 2 and
// its message, never death by SIGPIPE.
TEST_F(CliTest, ClosedPipesNeverStopTheWork) {
    const fs::path out = dir / "out";
    fs::create_directory(out);
    const std::vector<std::string> names = {"clarkx", "m22", "s3002"};
    std::vector<std::string> folderArgs = {"-d", out.string()};
    for (const auto& name : names) folderArgs.push_back((airfoils / "selig" / (name + ".dat")).string());
    const std::string single = (airfoils / "selig/m22.dat").string();
    const std::string stdoutFailed = "Erreur d'\u00E9criture dans le flux : sortie standard (tube ferm\u00E9)\n";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool stdoutClosed, stderrClosed;
        int status;
        std::optional<std::string> err;  // when standard error still works
    };
    const Case cases[] = {
        {"-d, standard error gone", folderArgs, false, true, 0, {}},
        {"-d, both gone (2>&1 | head -0)", folderArgs, true, true, 0, {}},
        {"standard output gone", {single}, true, false, 2, successMessages + stdoutFailed},
        {"both gone", {single}, true, true, 2, {}},
        {"standard error gone, output kept", {single}, false, true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(out);
        fs::create_directory(out);
        Launch launch;
        launch.args = c.args;
        launch.stdoutClosed = c.stdoutClosed;
        launch.stderrClosed = c.stderrClosed;
        const Result r = run(launch);
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.status, c.status);
        if (c.err) {
            EXPECT_EQ(r.err, *c.err);
        }
        if (c.args.front() == "-d") {
            for (const auto& name : names) {
                EXPECT_EQ(readFile(out / (name + ".dat")), run({(airfoils / "selig" / (name + ".dat")).string()}).out)
                    << name;
            }
        } else if (!c.stdoutClosed) {
            EXPECT_EQ(r.out, readFile(goldens / "m22.out"));
        }
    }
}

// Started with a standard stream closed ("2>&-"), the converter lets no file
// that it opens take the stream's descriptor: the results hold their bytes
// alone, and what would go to a closed stream goes nowhere.
TEST_F(CliTest, FilesNeverTakeTheDescriptorOfAClosedStream) {
    const fs::path out = dir / "sub/out";
    const std::vector<std::string> names = {"clarkx", "m22"};
    std::vector<std::string> folderArgs = {"-d", out.string()};
    for (const auto& name : names) folderArgs.push_back((airfoils / "selig" / (name + ".dat")).string());
    const std::string single = (airfoils / "selig/m22.dat").string();
    struct Case {
        std::vector<int> closed;
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {{2}, folderArgs, 0},
        {{1}, folderArgs, 0},
        {{0, 1, 2}, folderArgs, 0},
        {{1}, {"-o", (out / "m22.dat").string(), single}, 0},
        // A result for a closed standard output cannot be written, as before.
        {{1}, {single}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.closed.size()) + " closed, first " + std::to_string(c.closed.front()) + ", " +
                     c.args.front());
        fs::remove_all(out);
        fs::create_directories(out);
        Launch launch;
        launch.args = c.args;
        launch.closedAtStart = c.closed;
        const Result r = run(launch);
        EXPECT_EQ(r.status, c.status);
        for (const auto& name : names) {
            if (c.args.front() == "-d" || (c.args.front() == "-o" && name == "m22")) {
                EXPECT_EQ(readFile(out / (name + ".dat")), run({(airfoils / "selig" / (name + ".dat")).string()}).out)
                    << name;
            }
        }
        if (c.args.front() != "-d" && c.args.front() != "-o") {
            EXPECT_TRUE(fs::is_empty(out));
        }
    }
}

// A file name that is not UTF-8, or that holds a line break or another
// control character, shows with \xE9, \n, \r or \x1B in its place, so that
// standard error stays UTF-8 and each message one line.
TEST_F(CliTest, FileNamesShowOnOneLineOfUtf8) {
    struct Name {
        std::string bytes;
        std::string shown;
    };
    const Name names[] = {
        {"caf\xE9.dat", "caf\\xE9.dat"},
        {"two\nlines.dat", "two\\nlines.dat"},
        {"back\rto the start.dat", "back\\rto the start.dat"},
        {"\x1B[31mred.dat", "\\x1B[31mred.dat"},
        {"cut\xC3.dat", "cut\\xC3.dat"},             // a UTF-8 sequence cut short
        {"over\xC0\xAF.dat", "over\\xC0\\xAF.dat"},  // an overlong '/'
        {"\xC2\x85next.dat", "\\u0085next.dat"},     // the C1 line break, valid UTF-8
        // Bidirectional controls, which would show the name reversed, and the
        // Unicode line and paragraph separators.
        {"evil\u202Etad.txt", "evil\\u202Etad.txt"},
        {"\u2066\u2067\u2068\u2069\u202A\u202B\u202C\u202D\u200E\u200F\u061C.dat",
         "\\u2066\\u2067\\u2068\\u2069\\u202A\\u202B\\u202C\\u202D\\u200E\\u200F\\u061C.dat"},
        {"a\u2028b\u2029c.dat", "a\\u2028b\\u2029c.dat"},
        {"\u00E9t\u00E9 \u2708.dat", "\u00E9t\u00E9 \u2708.dat"},  // valid UTF-8 stays
    };
    const fs::path out = dir / "out";
    fs::create_directories(dir / "second");
    fs::create_directory(out);
    for (const Name& n : names) {
        SCOPED_TRACE(n.shown);
        fs::remove_all(out);
        fs::create_directory(out);
        const std::string path = (dir / n.bytes).string();
        const std::string shownPath = dir.string() + "/" + n.shown;
        const std::string twin = (dir / "second" / n.bytes).string();
        const std::string shownTwin = dir.string() + "/second/" + n.shown;
        const std::string stem = fs::path(n.bytes).stem().string();

        // Missing, as one file and in -d.
        Result r = run({path});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "Ne peut ouvrir le fichier " + shownPath + " (fichier ou dossier introuvable)\n");
        r = run({"-d", out.string(), path});
        EXPECT_EQ(r.err, "Ne peut ouvrir le fichier " + shownPath +
                             " (fichier ou dossier introuvable)\n"
                             "1 fichier : 0 transform\u00E9, 0 avec erreurs, 1 illisible\n");

        // Present twice in -d: prefixes, and the refusal of the second.
        writeFile(path, "P\n1 0\n1 0\n");
        writeFile(twin, "P\n1 0\n1 0\n");
        r = run({"-d", out.string(), path, twin});
        EXPECT_EQ(r.status, 2);
        const std::string outName = out.string() + "/" + fs::path(n.shown).stem().string() + ".dat";
        EXPECT_EQ(r.err, prefixed(shownPath, successMessages) + prefixed(shownTwin, successMessages) +
                             "Ne peut cr\u00E9er le fichier " + outName + " pour " + shownTwin +
                             " (d\u00E9j\u00E0 \u00E9crit pour " + shownPath +
                             ")\n"
                             "2 fichiers : 1 transform\u00E9, 0 avec erreurs, 1 non enregistr\u00E9\n");
        EXPECT_EQ(readFile(out / (stem + ".dat")), "P\r\n1.00000 0.00000\r\n");
        fs::remove(path);
        fs::remove(twin);
    }
}

// Diagnostics are written as the run makes them: many of them come out
// whole, in their order, also past the size of one write.
TEST_F(CliTest, ManyDiagnosticsComeOutWholeAndInOrder) {
    std::string listing = "N\r\nsecond\r\n", expected;
    for (int i = 2; i <= 20'001; ++i) {  // the name is line 1, the second line is gone
        listing += "a b\r\n";
        const std::string number = std::to_string(i);
        expected += "ligne n\u00B0" + number + " valeur x non num\u00E9rique\n";
        expected += "ligne n\u00B0" + number + " valeur y non num\u00E9rique\n";
    }
    writeFile(dir / "junk.dat", listing);
    // Compared whole, without printing: a failure would show megabytes.
    Result r = run({(dir / "junk.dat").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err == expected) << r.err.substr(0, 200);
    EXPECT_TRUE(r.out == "N\r\n1.00000 0.00000\r\n" + listing.substr(11) + "1.00000 0.00000\r\n")
        << r.out.substr(0, 200);
    r = run({"-d", dir.string(), (dir / "junk.dat").string()});
    EXPECT_TRUE(r.err ==
                prefixed((dir / "junk.dat").string(), expected) + "1 fichier : 0 transform\u00E9, 1 avec erreurs\n")
        << r.err.substr(0, 200);
}

// Standard error handed over without blocking, to a reader that starts
// late: every line still arrives, as on standard output.
TEST_F(CliTest, StandardErrorWithoutBlockingWaitsForItsReader) {
    std::string listing = "N\r\nsecond\r\n";
    for (int i = 2; i <= 20'001; ++i) listing += "a b\r\n";
    writeFile(dir / "junk.dat", listing);
    std::string programArg = program.string(), inputArg = (dir / "junk.dat").string();
    char* argv[] = {programArg.data(), inputArg.data(), nullptr};
    char locale[] = "LC_ALL=C";
    char* envp[] = {locale, nullptr};
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(channel[1], 2);
        ::fcntl(2, F_SETFL, ::fcntl(2, F_GETFL) | O_NONBLOCK);
        ::execve(argv[0], argv, envp);
        ::_exit(127);
    }
    ::close(channel[1]);
    std::this_thread::sleep_for(1s);
    std::string err;
    char buffer[65536];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        err.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    const auto end = waitOrKill(pid, 120s);
    ASSERT_FALSE(end.killed);
    EXPECT_TRUE(WIFEXITED(end.wstatus) && WEXITSTATUS(end.wstatus) == 1) << end.wstatus;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 40000);
    EXPECT_TRUE(err.ends_with("ligne n\u00B020001 valeur y non num\u00E9rique\n"));
}

TEST_F(CliTest, WrongArgumentsEndWithStatus2AndOneLine) {
    const std::string file = (airfoils / "selig/m22.dat").string();
    const std::vector<std::vector<std::string>> cases = {
        {"-x"},
        {"-o"},
        {"-d"},
        {file, file},
        {"-d", dir.string()},
        {"-o", (dir / "out.dat").string(), "-d", dir.string(), file},
        {"-o", "a", "-o", "b", file},
        {"-d", dir.string(), "-"},
        {""},
        {"--svg"},
        {"--svg", "", file},
        {"--svg", (dir / "a.svg").string(), "--svg", (dir / "b.svg").string(), file},
        {"-d", dir.string(), "--svg", "--svg", file},
        {"-o", (dir / "out.dat").string(), "--svg", (dir / "out.dat").string(), file},
        {"--dxf", (dir / "a.dxf").string(), file},
        {"--pdf", (dir / "a.pdf").string(), file},
        {"-d", dir.string(), "--pdf", file},
        {"--chord"},
        {"--chord", "", file},
        {"--chord", "0", file},
        {"--chord", "-5", file},
        {"--chord", "20 cm", file},
        {"--chord", "10001", file},
        {"--chord", "200", "--chord", "300", file},
        {"--chord", "200", "--paper", "A5", file},
        {"--chord", "200", "--paper"},
        {"--chord", "200", "--dxf"},
        {"--chord", "200", "--dxf", (dir / "a.dxf").string(), "--pdf", (dir / "a.dxf").string(), file},
        {"--chord", "200", "--svg", (dir / "a.svg").string(), "--pdf", (dir / "a.svg").string(), file},
        {"--chord", "200", "-d", dir.string(), "--dxf", "--dxf", file},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const Result r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
        EXPECT_TRUE(r.err.ends_with(" ; voir normaprofil-cli --help\n")) << r.err;
    }
    EXPECT_FALSE(fs::exists(dir / "out.dat"));
    EXPECT_FALSE(fs::exists(dir / "a.svg"));
    EXPECT_FALSE(fs::exists(dir / "a.dxf"));
    EXPECT_FALSE(fs::exists(dir / "a.pdf"));
    EXPECT_EQ(run({"--dxf", (dir / "a.dxf").string(), file}).err,
              "Les options --dxf et --pdf demandent la corde : --chord MM ; voir normaprofil-cli --help\n");
}

// With --chord, the SVG is the template at true scale, and --dxf and --pdf
// write the templates, like --svg: only after a successful run, with -d
// beside each result.
TEST_F(CliTest, ChordWritesTheTemplates) {
    const std::string goe257 = (airfoils / "leading-edge/goe257.dat").string();
    const fs::path out = dir / "x.dat", svg = dir / "x.svg", dxf = dir / "x.dxf", pdf = dir / "x.pdf";
    Result r = run({"--chord", "200", "-o", out.string(), "--svg", svg.string(), "--dxf", dxf.string(), "--pdf",
                    pdf.string(), goe257});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, upperSurfaceSorted + successMessages);
    EXPECT_EQ(readFile(out), readFile(goldens / "goe257.out"));
    const std::string drawing = readFile(svg);
    EXPECT_NE(drawing.find(" width=\"210mm\" "), std::string::npos) << drawing.substr(0, 300);
    EXPECT_NE(drawing.find(">corde 200 mm \u2014 35 points \u2014 "), std::string::npos);
    EXPECT_NE(readFile(dxf).find("$INSUNITS\n 70\n4\n"), std::string::npos);
    EXPECT_TRUE(readFile(pdf).starts_with("%PDF-1.4\n"));
    EXPECT_TRUE(readFile(pdf).ends_with("%%EOF\n"));
    EXPECT_TRUE(leftovers(dir).empty());

    // A comma, and the paper: a 600 mm chord needs several A3 sheets.
    r = run({"--chord", "600,5", "--paper", "A3", "--svg", svg.string(), "--pdf", pdf.string(), goe257});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(readFile(svg).find(">corde 600,5 mm \u2014 "), std::string::npos);
    EXPECT_NE(readFile(pdf).find("/MediaBox [0 0 1190.5512 841.8898]"), std::string::npos);
    EXPECT_NE(readFile(pdf).find("/Count 2 "), std::string::npos);

    // A run with complaints writes no template.
    for (const fs::path& file : {svg, dxf, pdf}) writeFile(file, "previous");
    r = run({"--chord", "200", "--svg", svg.string(), "--dxf", dxf.string(), "--pdf", pdf.string(),
             (airfoils / "damaged/tt54.dat").string()});
    EXPECT_EQ(r.status, 1);
    for (const fs::path& file : {svg, dxf, pdf}) EXPECT_EQ(readFile(file), "previous") << file;

    // Points without an x range have no chord to scale.
    writeFile(dir / "flat.dat", "P\n1 0\n1 0\n");
    r = run({"--chord", "200", "--dxf", dxf.string(), (dir / "flat.dat").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, successMessages + "Pas de gabarit : les points du profil n'ont pas d'\u00E9tendue en x\n");
    EXPECT_EQ(readFile(dxf), "previous");

    // With -d, NAME.svg, NAME.dxf and NAME.pdf beside NAME.dat; a listing
    // without a template counts as not saved.
    const fs::path folder = dir / "out";
    fs::create_directory(folder);
    r = run({"--chord", "200", "--dxf", "-d", folder.string(), "--pdf", "--svg", goe257, (dir / "flat.dat").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("\n" + (dir / "flat.dat").string() + ": Pas de gabarit : "), std::string::npos) << r.err;
    EXPECT_TRUE(r.err.ends_with("\n2 fichiers : 1 transform\u00E9, 0 avec erreurs, 1 non enregistr\u00E9\n")) << r.err;
    run({"--chord", "200", "--svg", svg.string(), "--dxf", dxf.string(), "--pdf", pdf.string(), goe257});
    EXPECT_EQ(readFile(folder / "goe257.svg"), readFile(svg));
    EXPECT_EQ(readFile(folder / "goe257.dxf"), readFile(dxf));
    EXPECT_EQ(readFile(folder / "goe257.pdf"), readFile(pdf));
}

// --ribs: the set of a wing file to its files, the same bytes each time;
// a wrong wing file or argument ends with 2 and a listing with complaints
// with 1, and neither writes anything.
TEST_F(CliTest, RibsWriteTheSetOfAWingFile) {
    const fs::path wing = fs::path(NORMAPROFIL_DOCS_DIR) / "example-wing.toml";
    const fs::path pdf = dir / "r.pdf", dxf = dir / "r.dxf", svg = dir / "r.svg", plan = dir / "p.svg";
    const std::vector<std::string> args = {"--ribs",     wing.string(), "--pdf",      pdf.string(), "--dxf",
                                           dxf.string(), "--svg",       svg.string(), "--plan",     plan.string()};
    Result r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string root = (wing.parent_path() / "clarkx.dat").string();
    EXPECT_TRUE(r.err.starts_with(root + ": La transformation s'est bien d\u00E9roul\u00E9e.\n")) << r.err;
    EXPECT_NE(r.err.find("\n" + wing.string() + ": nervure 7 : le longeron \u00E0 60 % ne laisse que "),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(readFile(pdf).starts_with("%PDF-1.4\n"));
    EXPECT_NE(readFile(dxf).find("$INSUNITS\n 70\n4\n"), std::string::npos);
    EXPECT_NE(readFile(svg).find("<g id=\"DECOUPE\" fill=\"none\" stroke=\"#ff0000\""), std::string::npos);
    EXPECT_NE(readFile(plan).find("plan du panneau"), std::string::npos);
    const std::string bytes[] = {readFile(pdf), readFile(dxf), readFile(svg), readFile(plan)};
    EXPECT_EQ(run(args).status, 0);
    EXPECT_EQ(readFile(pdf), bytes[0]);
    EXPECT_EQ(readFile(dxf), bytes[1]);
    EXPECT_EQ(readFile(svg), bytes[2]);
    EXPECT_EQ(readFile(plan), bytes[3]);
    EXPECT_TRUE(leftovers(dir).empty());

    // A wrong wing file: its message, and nothing written.
    for (const fs::path& file : {pdf, dxf}) writeFile(file, "previous");
    writeFile(dir / "wrong.toml", "[profils]\nemplanture = \"a.dat\"\n[panneau]\ncorde_emplanture = 0\n");
    r = run({"--ribs", (dir / "wrong.toml").string(), "--pdf", pdf.string(), "--dxf", dxf.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, (dir / "wrong.toml").string() +
                         ", ligne 4 : la cl\u00E9 panneau.corde_emplanture doit \u00EAtre un nombre de "
                         "millim\u00E8tres positif, au plus 10000\n");
    // A listing that is not there.
    writeFile(dir / "missing.toml",
              "[profils]\nemplanture = \"a.dat\"\n[panneau]\ncorde_emplanture = 200\n"
              "envergure = 300\nnervures = 3\n");
    r = run({"--ribs", (dir / "missing.toml").string(), "--pdf", pdf.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find((dir / "a.dat").string()), std::string::npos) << r.err;
    // A tip listing with complaints: its diagnostics, and status 1.
    fs::copy_file(airfoils / "damaged/tt54.dat", dir / "tt54.dat");
    fs::copy_file(wing.parent_path() / "clarkx.dat", dir / "clarkx.dat");
    writeFile(dir / "damaged.toml",
              "[profils]\nemplanture = \"clarkx.dat\"\nsaumon = \"tt54.dat\"\n[panneau]\n"
              "corde_emplanture = 200\nenvergure = 300\nnervures = 3\n");
    r = run({"--ribs", (dir / "damaged.toml").string(), "--pdf", pdf.string(), "--dxf", dxf.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("\n" + (dir / "tt54.dat").string() + ": "), std::string::npos) << r.err;
    for (const fs::path& file : {pdf, dxf}) EXPECT_EQ(readFile(file), "previous") << file;

    const std::string w = wing.string();
    const std::vector<std::vector<std::string>> wrong = {
        {"--ribs"},
        {"--ribs", w, "--chord", "200"},
        {"--ribs", w, "-o", "x.dat"},
        {"--ribs", w, "x.dat"},
        {"--ribs", w, "--ribs", w},
        {"--ribs", w, "--plan", (dir / "p.txt").string()},
        {"--ribs", w, "--paper", "A5"},
        {"--ribs", w, "--pdf", (dir / "a.pdf").string(), "--plan", (dir / "a.pdf").string()},
    };
    for (const auto& arguments : wrong) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        r = run(arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.ends_with(" ; voir normaprofil-cli --help\n")) << r.err;
    }
    EXPECT_FALSE(fs::exists(dir / "a.pdf"));
}

// The example wing beside its listings in a folder of its own, for runs
// that must not change it.
fs::path copyExampleWing(const fs::path& folder) {
    fs::create_directories(folder);
    for (const char* name : {"example-wing.toml", "clarkx.dat", "e184.dat"}) fs::copy_file(docs / name, folder / name);
    return folder / "example-wing.toml";
}

// The set's outputs are told apart by what they are, as every output of
// the converter: two that are one file, or one that is the wing file or one
// of its listings, are refused before anything is written.
TEST_F(CliTest, RibOutputsAreToldApartByWhatTheyAre) {
    const std::string wing = copyExampleWing(dir / "w").string();
    const fs::path out = dir / "out";
    fs::create_directory(out);
    for (const char* name : {"r.pdf", "r.dxf", "r.svg"}) writeFile(out / name, "previous");
    fs::create_symlink("r.dxf", out / "link.svg");
    fs::create_hard_link(dir / "w/e184.dat", out / "tip.dxf");
    const std::string o = out.string() + "/", w = (dir / "w").string() + "/";
    const struct {
        std::vector<std::string> outputs;
        std::string refused, cause;
    } cases[] = {
        {{"--pdf", o + "r.pdf", "--dxf", o + "./r.pdf"}, o + "./r.pdf", "m\u00EAme fichier que " + o + "r.pdf"},
        {{"--dxf", o + "r.dxf", "--svg", o + "link.svg"}, o + "link.svg", "m\u00EAme fichier que " + o + "r.dxf"},
        {{"--pdf", o + "new.pdf", "--plan", o + "../out/new.pdf"},
         o + "../out/new.pdf",
         "m\u00EAme fichier que " + o + "new.pdf"},
        {{"--svg", w + "./example-wing.toml"}, w + "./example-wing.toml", "c'est le fichier de l'aile " + wing},
        {{"--pdf", o + "r.pdf", "--dxf", w + "clarkx.dat"},
         w + "clarkx.dat",
         "c'est le profil " + w + "clarkx.dat de l'aile"},
        {{"--dxf", o + "tip.dxf"}, o + "tip.dxf", "c'est le profil " + w + "e184.dat de l'aile"},
    };
    const std::string wingBytes = readFile(wing), root = readFile(dir / "w/clarkx.dat"),
                      tip = readFile(dir / "w/e184.dat");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        std::vector<std::string> args{"--ribs", wing};
        args.insert(args.end(), c.outputs.begin(), c.outputs.end());
        const Result r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.ends_with("Ne peut cr\u00E9er le fichier " + c.refused + " (" + c.cause + ")\n")) << r.err;
        for (const char* name : {"r.pdf", "r.dxf", "r.svg"}) EXPECT_EQ(readFile(out / name), "previous") << name;
        EXPECT_FALSE(fs::exists(out / "new.pdf"));
        EXPECT_EQ(readFile(wing), wingBytes);
        EXPECT_EQ(readFile(dir / "w/clarkx.dat"), root);
        EXPECT_EQ(readFile(dir / "w/e184.dat"), tip);
    }
    EXPECT_TRUE(leftovers(out).empty());
    EXPECT_TRUE(leftovers(dir / "w").empty());
}

// "-" is standard output for every drawing of the set, as for a template's.
TEST_F(CliTest, RibDrawingsGoToStandardOutputForDash) {
    const std::string wing = copyExampleWing(dir / "w").string();
    ASSERT_EQ(run({"--ribs", wing, "--dxf", (dir / "r.dxf").string(), "--svg", (dir / "r.svg").string()}).status, 0);
    const fs::path before = fs::current_path();
    fs::current_path(dir);  // where a file named "-" would go
    const Result dxf = run({"--ribs", wing, "--dxf", "-", "--svg", (dir / "s.svg").string()});
    const Result svg = run({"--ribs", wing, "--svg", "-"});
    fs::current_path(before);
    EXPECT_EQ(dxf.status, 0) << dxf.err;
    EXPECT_EQ(dxf.out, readFile(dir / "r.dxf"));
    EXPECT_EQ(readFile(dir / "s.svg"), readFile(dir / "r.svg"));
    EXPECT_EQ(svg.status, 0) << svg.err;
    EXPECT_EQ(svg.out, readFile(dir / "r.svg"));
    EXPECT_FALSE(fs::exists(dir / "-"));
}

// The set's listings as they come: --clean cleans them as "Nettoyer" does,
// and gives the set of the cleaned listing; without it, a listing refused
// for its tabs and notes, which cleaning would mend, is followed by one line
// that names --clean.
TEST_F(CliTest, RibsCleanTheWingsListingsOnRequest) {
    fs::copy_file(fs::path(NORMAPROFIL_TEST_DATA_DIR) / "clean/goe79-web.dat", dir / "web.dat");
    ASSERT_EQ(run({"--clean", "-o", (dir / "cleaned.dat").string(), (dir / "web.dat").string()}).status, 0);
    const std::string panel = "[panneau]\ncorde_emplanture = 200\nenvergure = 300\nnervures = 3\n";
    writeFile(dir / "web.toml", "[profils]\nemplanture = \"web.dat\"\n" + panel);
    writeFile(dir / "cleaned.toml", "[profils]\nemplanture = \"cleaned.dat\"\n" + panel);
    const std::string listing = (dir / "web.dat").string();

    Result r = run({"--ribs", (dir / "web.toml").string(), "--dxf", (dir / "web.dxf").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.ends_with("\n" + listing +
                                ": --clean nettoierait ce profil avant la transformation, comme \u00AB Nettoyer \u00BB "
                                "dans les fen\u00EAtres\n"))
        << r.err;
    EXPECT_EQ(count(r.err, "--clean"), 1u);
    EXPECT_FALSE(fs::exists(dir / "web.dxf"));

    r = run({"--ribs", (dir / "web.toml").string(), "--clean", "--dxf", (dir / "web.dxf").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.starts_with(listing + ": Nettoyage : ")) << r.err;
    EXPECT_EQ(r.err.find("--clean"), std::string::npos) << r.err;
    ASSERT_EQ(run({"--ribs", (dir / "cleaned.toml").string(), "--dxf", (dir / "cleaned.dxf").string()}).status, 0);
    EXPECT_EQ(readFile(dir / "web.dxf"), readFile(dir / "cleaned.dxf"));

    // A listing whose complaints no cleaning mends gets no such line.
    fs::copy_file(airfoils / "damaged/tt54.dat", dir / "tt54.dat");
    writeFile(dir / "tt54.toml", "[profils]\nemplanture = \"tt54.dat\"\n" + panel);
    r = run({"--ribs", (dir / "tt54.toml").string(), "--dxf", (dir / "web.dxf").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.find("--clean"), std::string::npos) << r.err;
}

// A set of two listings invites to save a listing once at most: the set
// saves none, and the line said twice would only repeat itself.
TEST_F(CliTest, RibsInviteToSaveOnceAtMost) {
    const std::string wing = copyExampleWing(dir / "w").string();
    const Result r = run({"--ribs", wing, "--dxf", (dir / "r.dxf").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(count(r.err, "Vous pouvez enregistrer le fichier dans le dossier airfoil\n"), 1u) << r.err;
    // Both listings were run.
    EXPECT_EQ(count(r.err, ": La transformation s'est bien d\u00E9roul\u00E9e.\n"), 2u) << r.err;
}

// Watches a folder for any entry made, removed, renamed or written there.
class FolderWatch {
public:
    explicit FolderWatch(const fs::path& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(::inotify_add_watch(fd_, folder.c_str(),
                                      IN_CREATE | IN_DELETE | IN_MODIFY | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB),
                  0);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;
    ~FolderWatch() { ::close(fd_); }

    // The names of the entries touched since the watch began, or since the
    // last call.
    std::vector<std::string> touched() {
        std::vector<std::string> names;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                names.emplace_back(event->len > 0 ? event->name : "");
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    int fd_;
};

// Nothing is made, not even for a moment, in a folder that the converter
// only reads: the probe of how a folder tells names apart is made in the
// folders written into alone.
TEST_F(CliTest, NothingIsMadeInAFolderThatIsOnlyRead) {
    const fs::path in = dir / "in";
    fs::create_directory(in);
    for (const char* name : {"m22.dat", "clarkx.dat"}) fs::copy_file(airfoils / "selig" / name, in / name);
    const std::string wing = copyExampleWing(dir / "w").string();
    fs::create_directory(dir / "out");
    const std::string out = (dir / "out").string();
    const std::vector<std::vector<std::string>> runs = {
        {"-d", out, "--svg", (in / "m22.dat").string(), (in / "clarkx.dat").string()},
        {"-o", out + "/m22.dat", "--svg", out + "/m22.svg", (in / "m22.dat").string()},
        {"--chord", "150", "-d", out, "--dxf", "--pdf", (in / "clarkx.dat").string()},
        {"--ribs", wing, "--pdf", out + "/r.pdf", "--plan", out + "/p.svg"},
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(::testing::PrintToString(args));
        FolderWatch input(in), wingFolder(dir / "w"), output(dir / "out");
        EXPECT_EQ(run(args).status, 0);
        EXPECT_EQ(input.touched(), std::vector<std::string>{});
        EXPECT_EQ(wingFolder.touched(), std::vector<std::string>{});
        EXPECT_FALSE(output.touched().empty());  // the watch sees what is made
    }
}

// Every file of a set, or none: a size limit that the largest one exceeds
// leaves the others as they were too, and no temporary file.
TEST_F(CliTest, ARibSetIsWrittenWholeOrNotAtAll) {
    const std::string wing = copyExampleWing(dir / "w").string();
    const std::vector<std::string> args = {"--ribs", wing,
                                           "--pdf",  (dir / "r.pdf").string(),
                                           "--dxf",  (dir / "r.dxf").string(),
                                           "--svg",  (dir / "r.svg").string(),
                                           "--plan", (dir / "p.svg").string()};
    ASSERT_EQ(run(args).status, 0);
    std::uintmax_t smallest = UINTMAX_MAX, largest = 0;
    for (const char* name : {"r.pdf", "r.dxf", "r.svg", "p.svg"}) {
        smallest = std::min(smallest, fs::file_size(dir / name));
        largest = std::max(largest, fs::file_size(dir / name));
        writeFile(dir / name, "previous");
    }
    ASSERT_LT(smallest, largest);
    Launch launch;
    launch.args = args;
    launch.fileSizeLimit = (smallest + largest) / 2;
    const Result r = run(launch);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(" (fichier trop grand)"), std::string::npos) << r.err;
    for (const char* name : {"r.pdf", "r.dxf", "r.svg", "p.svg"}) EXPECT_EQ(readFile(dir / name), "previous") << name;
    EXPECT_TRUE(leftovers(dir).empty());
}

// A termination signal at any moment of a set leaves every file as it was,
// or every file new, and no temporary file.
TEST_F(CliTest, ASignalDuringARibSetLeavesEveryFileAsItWasOrEveryFileNew) {
    const std::string wing = copyExampleWing(dir / "w").string();
    const char* const names[] = {"r.pdf", "r.dxf", "r.svg", "p.svg"};
    const char* const options[] = {"--pdf", "--dxf", "--svg", "--plan"};
    std::vector<std::string> args = {"--ribs", wing};
    for (std::size_t k = 0; k < std::size(names); ++k) {
        args.push_back(options[k]);
        args.push_back((dir / names[k]).string());
    }
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(run(args).status, 0);
    const auto took = std::chrono::steady_clock::now() - start;
    std::vector<std::string> made;
    for (const char* name : names) made.push_back(readFile(dir / name));
    std::vector<std::string> argStrings{program.string()};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    char locale[] = "LC_ALL=C";
    char* envp[] = {locale, nullptr};
    int interrupted = 0;
    for (int step = 0; step < 12; ++step) {
        for (const char* name : names) writeFile(dir / name, "previous");
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            for (const int fd : {0, 1, 2}) ::dup2(null, fd);
            std::signal(SIGTERM, SIG_DFL);
            ::execve(argv[0], argv.data(), envp);
            ::_exit(127);
        }
        // From the start of the run to its end, in even steps.
        std::this_thread::sleep_for(took * step / 12);
        ::kill(pid, SIGTERM);
        const auto end = waitOrKill(pid, 60s);
        ASSERT_FALSE(end.killed);
        if (WIFSIGNALED(end.wstatus)) ++interrupted;
        int renewed = 0;
        for (std::size_t k = 0; k < std::size(names); ++k) {
            const std::string now = readFile(dir / names[k]);
            EXPECT_TRUE(now == "previous" || now == made[k]) << names[k];
            renewed += now == made[k] ? 1 : 0;
        }
        EXPECT_TRUE(renewed == 0 || renewed == static_cast<int>(std::size(names))) << "step " << step;
        EXPECT_TRUE(leftovers(dir).empty()) << "step " << step;
    }
    EXPECT_GT(interrupted, 0) << "no run met the signal";
}

TEST_F(CliTest, HelpVersionAndOptionEnd) {
    Result r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with("Usage : normaprofil-cli [--clean] [FICHIER | -]\n")) << r.out;
    EXPECT_EQ(run({"-h"}).out, r.out);
    EXPECT_NE(r.out.find("\n  --svg DESSIN "), std::string::npos) << r.out;
    for (const char* option : {"\n  --clean ", "\n  --chord MM ", "\n  --dxf DXF ", "\n  --pdf PDF ",
                               "\n  --paper FORMAT ", "\n  --ribs AILE "}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(r.err, "");

    r = run({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "normaprofil " NORMAPROFIL_VERSION "\n");

    // After "--" a name that begins with '-' is a file.
    writeFile(dir / "-x", "P\n1 0\n1 0\n");
    const fs::path before = fs::current_path();
    fs::current_path(dir);  // the child starts in the same folder
    r = run({"--", "-x"});
    fs::current_path(before);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "P\r\n1.00000 0.00000\r\n");
}

// The regional settings play no part: under a locale whose decimal separator
// is a comma (built with localedef in a private folder), the rewritten lines
// still carry '.'.
TEST_F(CliTest, CommaLocaleStillGivesPoints) {
    const fs::path sources = "/usr/share/i18n/locales";
    if (::access("/usr/bin/localedef", X_OK) != 0 || !fs::exists(sources / "en_US")) {
        GTEST_SKIP() << "localedef or the locale sources (Debian package locales) are missing";
    }
    const fs::path locpath = dir / "locales";
    fs::create_directory(locpath);
    std::string source;
    for (const char* category : {"LC_CTYPE", "LC_COLLATE", "LC_MONETARY", "LC_TIME", "LC_MESSAGES", "LC_PAPER",
                                 "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"}) {
        source += std::string(category) + "\ncopy \"en_US\"\nEND " + category + "\n";
    }
    source += "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n";
    const fs::path file = locpath / "xx_COMMA.src";
    writeFile(file, source);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl("/usr/bin/localedef", "localedef", "-c", "-i", file.c_str(), "-f", "UTF-8",
                (locpath / "xx_COMMA.UTF-8").c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto end = waitOrKill(pid, 120s);
    ASSERT_TRUE(WIFEXITED(end.wstatus) && WEXITSTATUS(end.wstatus) == 0) << "localedef failed";

    Launch launch;
    launch.args = {"-"};
    launch.input = "Profil L\n99\n1 0\n0.5 0.0625\n0 0\n0.5 -0.03125\n1 0\n";
    launch.env = {"LOCPATH=" + locpath.string(), "LC_ALL=xx_COMMA.UTF-8"};
    const Result r = run(launch);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(
        r.out,
        "Profil L\r\n1.00000 0.00000\r\n0.50000 0.06250\r\n0.00000 0.00000\r\n0.50000 -0.03125\r\n1.00000 0.00000\r\n");
    EXPECT_EQ(r.err, successMessages);
}

}  // namespace

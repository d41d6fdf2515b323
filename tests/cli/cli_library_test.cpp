// The converter's logic in the test's own process: the argument table, the
// escaping of names in messages, when -o writes its file and how a failure to
// write it reaches the user, and the folder mode's summary line.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "arguments.h"
#include "console.h"
#include "run.h"
#include "support/fat_folder.h"
#include "support/scratch_folder.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;
using normaprofil::cli::ArgumentError;
using normaprofil::cli::Arguments;
using normaprofil::cli::parseArguments;
using normaprofil::testing::readFile;
using normaprofil::testing::writeFile;
using Mode = Arguments::Mode;

struct ParsedCase {
    std::vector<std::string> args;
    Mode mode;
    std::string output, folder, svg;
    bool svgBesideEach;
    std::vector<std::string> inputs;
};

TEST(CliArguments, ValidCommandLines) {
    const ParsedCase cases[] = {
        {{}, Mode::convertOne, "", "", "", false, {"-"}},
        {{"-"}, Mode::convertOne, "", "", "", false, {"-"}},
        {{"a.dat"}, Mode::convertOne, "", "", "", false, {"a.dat"}},
        {{"-o", "out.dat", "a.dat"}, Mode::convertOne, "out.dat", "", "", false, {"a.dat"}},
        {{"a.dat", "-o", "out.dat"}, Mode::convertOne, "out.dat", "", "", false, {"a.dat"}},
        {{"--svg", "a.svg", "-o", "-d"}, Mode::convertOne, "-d", "", "a.svg", false, {"-"}},
        {{"-d", "dir", "a.dat", "b.dat"}, Mode::convertToFolder, "", "dir", "", false, {"a.dat", "b.dat"}},
        {{"--svg", "-d", "dir", "a.dat"}, Mode::convertToFolder, "", "dir", "", true, {"a.dat"}},
        {{"-d", "dir", "a.dat", "--svg"}, Mode::convertToFolder, "", "dir", "", true, {"a.dat"}},
        // After "--" every argument is a file, one starting with '-' too.
        {{"--", "-o"}, Mode::convertOne, "", "", "", false, {"-o"}},
        {{"-d", "dir", "--", "--svg", "-x"}, Mode::convertToFolder, "", "dir", "", false, {"--svg", "-x"}},
        // Help and version stop the reading: what follows is not looked at.
        {{"a.dat", "--help", "--bogus"}, Mode::help, "", "", "", false, {"a.dat"}},
        {{"-h"}, Mode::help, "", "", "", false, {}},
        {{"--version", "-o"}, Mode::version, "", "", "", false, {}},
    };
    for (const ParsedCase& c : cases) {
        std::string line;
        for (const std::string& arg : c.args) line += "[" + arg + "] ";
        SCOPED_TRACE(line);
        const Arguments a = parseArguments(c.args);
        EXPECT_EQ(a.mode, c.mode);
        EXPECT_EQ(a.output, c.output);
        EXPECT_EQ(a.folder, c.folder);
        EXPECT_EQ(a.svg, c.svg);
        EXPECT_EQ(a.svgBesideEach, c.svgBesideEach);
        EXPECT_EQ(a.inputs, c.inputs);
    }
}

// --clean takes no value and stands anywhere among the options, in every mode.
TEST(CliArguments, CleanIsAFlagOfEveryMode) {
    const struct {
        std::vector<std::string> args;
        bool clean;
        std::vector<std::string> inputs;
    } cases[] = {
        {{"a.dat"}, false, {"a.dat"}},
        {{"--clean"}, true, {"-"}},
        {{"a.dat", "--clean", "-o", "out.dat"}, true, {"a.dat"}},
        {{"-d", "dir", "--clean", "a.dat", "b.dat"}, true, {"a.dat", "b.dat"}},
        {{"--chord", "200", "--clean", "--pdf", "a.pdf", "a.dat"}, true, {"a.dat"}},
        {{"--", "--clean"}, false, {"--clean"}},
        {{"--ribs", "w.toml", "--clean", "--pdf", "r.pdf"}, true, {}},
        {{"--clean", "--ribs", "w.toml"}, true, {}},
    };
    for (const auto& c : cases) {
        const Arguments a = parseArguments(c.args);
        EXPECT_EQ(a.clean, c.clean) << c.args.size();
        EXPECT_EQ(a.inputs, c.inputs);
    }
    EXPECT_THROW(parseArguments({"--ribs", "w.toml", "--clean", "--clean"}), ArgumentError);
}

TEST(CliArguments, WrongCommandLinesSayWhy) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"-x"}, "Option inconnue : -x"},
        {{""}, "Nom de fichier vide"},
        {{"-o"}, "L'option -o demande un nom"},
        {{"-o", ""}, "Nom vide apr\u00E8s l'option -o"},
        {{"-o", "a", "-o", "b"}, "L'option -o est donn\u00E9e deux fois"},
        {{"-d", "dir"}, "L'option -d demande au moins un fichier"},
        {{"-d", "dir", "-"}, "L'entr\u00E9e standard n'a pas de nom de fichier pour -d"},
        {{"-o", "out", "-d", "dir", "a"}, "Les options -o et -d ne vont pas ensemble"},
        {{"--svg"}, "L'option --svg demande un nom"},
        {{"--svg", "x.svg", "--svg", "y.svg"}, "L'option --svg est donn\u00E9e deux fois"},
        {{"--chord", "100", "--paper", "A4", "--paper", "A3"}, "L'option --paper est donn\u00E9e deux fois"},
        {{"-o", "same", "--svg", "same"}, "Les options -o et --svg nomment le m\u00EAme fichier"},
        {{"a.dat", "b.dat"}, "Un seul fichier sans l'option -d"},
        {{"--clean", "a.dat", "--clean"}, "L'option --clean est donn\u00E9e deux fois"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            parseArguments(c.args);
            ADD_FAILURE() << "accepted";
        } catch (const ArgumentError& error) {
            EXPECT_EQ(std::string(error.what()), c.message + " ; voir normaprofil-cli --help");
        }
    }
}

TEST(CliShown, NamesStandInOneLineOfUtf8) {
    const struct {
        std::string bytes, shown;
    } cases[] = {
        {"profil \xC3\xA9.dat", "profil \xC3\xA9.dat"},    // valid UTF-8 stays
        {"\xF0\x9F\x9B\xA9.dat", "\xF0\x9F\x9B\xA9.dat"},  // four bytes
        {"caf\xE9.dat", "caf\\xE9.dat"},                   // code page 1252, not UTF-8
        {"two\nlines\r\t.dat", "two\\nlines\\r\\t.dat"},
        {"esc\x1B\x7F.dat", "esc\\x1B\\x7F.dat"},
        {"\xC2\x85next.dat", "\\u0085next.dat"},             // the C1 line break
        {"cut\xC3", "cut\\xC3"},                             // a sequence cut short
        {"over\xC0\xAF", "over\\xC0\\xAF"},                  // an overlong '/'
        {"sur\xED\xA0\x80", "sur\\xED\\xA0\\x80"},           // a UTF-16 surrogate
        {"big\xF4\x90\x80\x80", "big\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
        {std::string("nul\0.dat", 8), "nul\\x00.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(normaprofil::cli::shown(c.bytes), c.shown);
    }
}

// A standard stream of the test process, caught in a file while a call runs.
class CaughtStream {
public:
    CaughtStream(int stream, const fs::path& file) : stream_(stream), file_(file) {
        std::fflush(nullptr);
        saved_ = ::dup(stream);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, stream);
        ::close(fd);
    }
    ~CaughtStream() { restore(); }
    std::string text() {
        restore();
        return readFile(file_);
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(nullptr);
        ::dup2(saved_, stream_);
        ::close(saved_);
        saved_ = -1;
    }
    int stream_;
    fs::path file_;
    int saved_ = -1;
};

// A run of the converter in the test process, with scratch folders "in" and
// "out".
class CliRun : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "in" / "second");
        fs::create_directory(dir / "out");
    }
    struct Streams {
        int status;
        std::string out, err;
    };
    Streams run(const std::vector<std::string>& args) {
        CaughtStream out(STDOUT_FILENO, dir / "stdout.txt");
        CaughtStream err(STDERR_FILENO, dir / "stderr.txt");
        const int status = normaprofil::cli::run(args);
        return {status, out.text(), err.text()};
    }
    normaprofil::testing::ScratchFolder scratch{"cli-library"};
    const fs::path dir = scratch.path();
};

const std::string goodListing = "Profil\n1.0 0.0\n0.5 0.06\n0.0 0.0\n0.5 -0.04\n1.0 0.0\n";
const std::string goodResult =
    "Profil\r\n1.00000 0.00000\r\n0.50000 0.06000\r\n0.00000 0.00000\r\n0.50000 -0.04000\r\n1.00000 0.00000\r\n";
const std::string successMessages =
    "La transformation s'est bien d\u00E9roul\u00E9e.\n"
    "Le nom du profil en ligne 1 est modifiable\n"
    "Vous pouvez enregistrer le fichier dans le dossier airfoil\n";
const std::string badListing = "Profil\n1.0 0.0\n0.5 x\n0.0 0.0\n";

using CliOutputFile = CliRun;

// -o takes the result of a run without complaints; a run with complaints
// leaves the file as it was, and nothing goes to standard output.
TEST_F(CliOutputFile, IsWrittenOnlyAfterARunWithoutComplaints) {
    const fs::path out = dir / "out" / "out.dat";
    writeFile(out, "previous");
    writeFile(dir / "in" / "bad.dat", badListing);
    Streams r = run({"-o", out.string(), (dir / "in" / "bad.dat").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "ligne n\u00B02 valeur y non num\u00E9rique\n");
    EXPECT_EQ(readFile(out), "previous");

    writeFile(dir / "in" / "good.dat", goodListing);
    r = run({"-o", out.string(), (dir / "in" / "good.dat").string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, successMessages);
    EXPECT_EQ(readFile(out), goodResult);
}

// A file that cannot be made reaches the user after the run's messages,
// with its cause, and ends with status 2. (Which targets can be written is
// the file layer's to test.)
TEST_F(CliOutputFile, ATargetThatCannotBeWrittenSaysWhy) {
    writeFile(dir / "in" / "good.dat", goodListing);
    const Streams r = run({"-o", (dir / "out").string(), (dir / "in" / "good.dat").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              successMessages + "Ne peut cr\u00E9er le fichier " + (dir / "out").string() + " (c'est un dossier)\n");
    EXPECT_TRUE(fs::is_empty(dir / "out"));
}

// On a FAT stick "NACA.dat" and "naca.dat" are one file: the second input
// of that name is not saved over the first, and a drawing named as the
// result in another case is refused before anything is written.
TEST_F(CliOutputFile, NamesThatTheFileSystemTakesForOneAnotherAreOneOutput) {
    const normaprofil::testing::FatFolder fat(dir);
    if (!fat.mounted()) GTEST_SKIP() << "no FAT through FUSE here: " << fat.missing();
    writeFile(dir / "in" / "NACA.dat", goodListing);
    writeFile(dir / "in" / "naca.txt", "Second\n1.0 0.0\n0.5 0.06\n0.0 0.0\n0.5 -0.04\n1.0 0.0\n");
    const std::string in = (dir / "in").string(), out = fat.path().string();
    Streams r = run({"-d", out, in + "/NACA.dat", in + "/naca.txt"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.ends_with("Ne peut cr\u00E9er le fichier " + out + "/naca.dat pour " + in +
                                "/naca.txt (d\u00E9j\u00E0 \u00E9crit pour " + in +
                                "/NACA.dat)\n2 fichiers : 1 transform\u00E9, 0 avec erreurs, 1 non enregistr\u00E9\n"))
        << r.err;
    EXPECT_EQ(readFile(fat.path() / "NACA.dat"), goodResult);

    r = run({"-o", out + "/profil.dat", "--svg", out + "/PROFIL.DAT", in + "/NACA.dat"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "Ne peut cr\u00E9er le fichier " + out + "/PROFIL.DAT (m\u00EAme fichier que " + out + "/profil.dat)\n");
    EXPECT_FALSE(fs::exists(fat.path() / "profil.dat"));
}

class CliFolderSummary : public CliRun {
protected:
    // The last line of what run() wrote on standard error, and its status.
    using Outcome = std::pair<std::string, int>;
    Outcome summaryOf(const std::vector<std::string>& args) {
        Streams r = run(args);
        EXPECT_TRUE(r.err.ends_with('\n')) << r.err;
        r.err.pop_back();
        return {r.err.substr(r.err.rfind('\n') + 1), r.status};
    }
};

TEST_F(CliFolderSummary, CountsEachKindOfOutcome) {
    writeFile(dir / "in" / "good.dat", goodListing);
    writeFile(dir / "in" / "second" / "good.txt", goodListing);  // the same NAME: not saved over the first
    writeFile(dir / "in" / "bad.dat", "Profil\n1.0 0.0\n0.5 x\n0.0 0.0\n");
    const std::string in = (dir / "in").string(), out = (dir / "out").string();
    const auto [summary, status] =
        summaryOf({"-d", out, in + "/good.dat", in + "/second/good.txt", in + "/bad.dat", in + "/missing.dat"});
    EXPECT_EQ(summary, "4 fichiers : 1 transform\u00E9, 1 avec erreurs, 1 illisible, 1 non enregistr\u00E9");
    EXPECT_EQ(status, 2);
    EXPECT_TRUE(fs::exists(dir / "out" / "good.dat"));
    EXPECT_FALSE(fs::exists(dir / "out" / "bad.dat"));
}

// An input counted "non enregistré" has no NAME.dat: a drawing that cannot
// be written leaves the result unwritten too, whether it fails at once or
// in the group; the other inputs are saved.
TEST_F(CliFolderSummary, AnInputNotSavedLeavesNoResult) {
    writeFile(dir / "in" / "a.dat", goodListing);
    writeFile(dir / "in" / "b.dat", goodListing);
    fs::create_directory(dir / "out" / "a.svg");  // a folder where a's drawing goes
    const std::string in = (dir / "in").string(), out = (dir / "out").string();
    const Outcome one{"2 fichiers : 1 transform\u00E9, 0 avec erreurs, 1 non enregistr\u00E9", 2};
    EXPECT_EQ(summaryOf({"-d", out, "--svg", in + "/a.dat", in + "/b.dat"}), one);
    EXPECT_FALSE(fs::exists(dir / "out" / "a.dat"));
    EXPECT_EQ(readFile(dir / "out" / "b.dat"), goodResult);
    EXPECT_TRUE(fs::exists(dir / "out" / "b.svg"));
}

TEST_F(CliFolderSummary, NamesOnlyWhatHappenedAndCountsInThePlural) {
    writeFile(dir / "in" / "a.dat", goodListing);
    writeFile(dir / "in" / "b.dat", goodListing);
    const std::string in = (dir / "in").string(), out = (dir / "out").string();
    const Outcome both{"2 fichiers : 2 transform\u00E9s, 0 avec erreurs", 0};
    EXPECT_EQ(summaryOf({"-d", out, in + "/a.dat", in + "/b.dat"}), both);
    writeFile(dir / "in" / "c.dat", "Profil\n1.0 0.0\n0.5 x\n0.0 0.0\n");
    const Outcome complaint{"1 fichier : 0 transform\u00E9, 1 avec erreurs", 1};
    EXPECT_EQ(summaryOf({"-d", out, "--svg", in + "/c.dat"}), complaint);
}

}  // namespace

#include "transformation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "support/latin1.h"
#include "support/text_lines.h"

namespace normaprofil {
namespace {

using Lines = std::vector<std::string>;
using test::cp1252;
using testing::linesOf;

std::string joined(const Lines& lines, bool finalBreak) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i != 0) text += "\r\n";
        text += lines[i];
    }
    if (finalBreak) text += "\r\n";
    return text;
}

Lines utf8ToCp1252(const Lines& lines) {
    Lines out;
    for (const auto& line : lines) out.push_back(cp1252(line));
    return out;
}

struct Transformed {
    LineList data;
    LineList diagnostics{std::string("Diagnostics\r\n")};
    RunOutcome outcome;

    explicit Transformed(const std::string& text) : data(text), outcome(runTransformation(data, diagnostics)) {}
    explicit Transformed(const Lines& lines, bool finalBreak = true) : Transformed(joined(lines, finalBreak)) {}

    Lines lines() const { return linesOf(data); }
    Lines messages() const { return linesOf(diagnostics); }
};

const Lines successMessages = {
    "La transformation s'est bien déroulée.",
    "Le nom du profil en ligne 1 est modifiable",
    "Vous pouvez enregistrer le fichier dans le dossier airfoil",
};

Lines withSuccess(Lines first) {
    first.insert(first.end(), successMessages.begin(), successMessages.end());
    return first;
}

TEST(Transformation, LeadingEdgeListingWithCountsAndBlankLinesStartsAtTheTrailingEdge) {
    const Transformed run(Lines{"Profil A", "4 4", "", "0.0 0.0", "0.25 0.06", "0.5 0.05", "1.0 0.0", "", "0.0 0.0",
                                "0.25 -0.06", "0.5 -0.05", "1.0 0.0"});
    EXPECT_EQ(run.lines(), (Lines{"Profil A", "1.00000 0.00000", "0.50000 0.05000", "0.25000 0.06000",
                                  "0.00000 0.00000", "0.25000 -0.06000", "0.50000 -0.05000", "1.00000 0.00000"}));
    EXPECT_EQ(run.messages(), utf8ToCp1252(withSuccess({"coordonnées x extrados triées 1.0 --> 0.0"})));
    EXPECT_TRUE(run.outcome.succeeded);
    EXPECT_TRUE(run.outcome.scrollDataToTop);
    EXPECT_EQ(run.data.Text().substr(run.data.Text().size() - 2), "\r\n");
}

TEST(Transformation, EmptyDataIsReportedAndNothingElseHappens) {
    const Transformed run{std::string()};
    EXPECT_EQ(run.data.Text(), "");
    EXPECT_EQ(run.messages(), (Lines{"Presse papier vide ou Fichier vide"}));
    EXPECT_FALSE(run.outcome.succeeded);
    EXPECT_FALSE(run.outcome.scrollDataToTop);
}

// Data that the clean-up leaves without a point is no listing: the run says
// so and ends, with the lines as the clean-up left them and no closing point.
TEST(Transformation, DataWithoutAnyPointIsReportedAsEmpty) {
    struct Case {
        const char* what;
        std::string text;
        std::string afterCleanUp;
    };
    const Case cases[] = {
        {"the data area right after start", "\r\n", ""},
        {"blank lines only", "   \r\n\r\n \r\n", ""},
        {"a name alone", "  only   name \r\n", "only name\r\n"},
        {"a name alone, no final break", "name", "name"},
        {"a name and the second line", "\r\nname\r\n  \r\n1 0", "name\r\n"},
        {"a name and the second line, with a break", "name\r\n1 0\r\n\r\n", "name\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Transformed run(c.text);
        EXPECT_EQ(run.data.Text(), c.afterCleanUp);
        EXPECT_EQ(run.messages(), (Lines{"Presse papier vide ou Fichier vide"}));
        EXPECT_FALSE(run.outcome.succeeded);
        EXPECT_FALSE(run.outcome.scrollDataToTop);
    }
    // One point is enough for a listing.
    const Transformed point(std::string("name\r\nsecond\r\n1 0\r\n"));
    EXPECT_EQ(point.data.Text(), "name\r\n1.00000 0.00000\r\n");
    EXPECT_TRUE(point.outcome.succeeded);
}

TEST(Transformation, CleanUpTidiesSpacesDropsEmptyLinesAndTheSecondLine) {
    const Transformed run(Lines{"", "   ", "   Wing   12  ", "61 61", "", "  0.5    0.02 ", "0.5\t0.02"});
    // The tab line has no space: it is left alone and counted.
    EXPECT_EQ(run.lines(), (Lines{"Wing 12", "1.00000 0.00000", "0.50000 0.02000", "0.5\t0.02", "1.00000 0.00000"}));
    EXPECT_EQ(run.messages(), (Lines{cp1252("1 lignes avec coordonnée manquante")}));
    EXPECT_FALSE(run.outcome.succeeded);
}

// A missing coordinate, a bad y, a value just below zero, and the profile
// name left alone.
TEST(Transformation, ReformattingRewritesGoodLinesAndLeavesTheOthers) {
    const Transformed run(Lines{"Wing 12", "dropped", "1 0", "0.5 0.0625", "0.25", "0 abc", "1 -0.000004"});
    EXPECT_EQ(run.lines(), (Lines{"Wing 12", "1.00000 0.00000", "0.50000 0.06250", "0.25", "0 abc", "1.00000 -0.00000",
                                  "1.00000 0.00000"}));
    EXPECT_EQ(run.messages(), utf8ToCp1252({"ligne n°5 valeur y non numérique", "1 lignes avec coordonnée manquante"}));
    EXPECT_FALSE(run.outcome.succeeded);
}

TEST(Transformation, BothBadFieldsAreNamedInOrder) {
    const Transformed run(Lines{"name", "x", "1.0 0.0", "a b", "0.5 z", "q 0.1", "1.0 0.0"});
    EXPECT_EQ(run.messages(), utf8ToCp1252({"ligne n°3 valeur x non numérique", "ligne n°3 valeur y non numérique",
                                            "ligne n°4 valeur y non numérique", "ligne n°5 valeur x non numérique"}));
    EXPECT_EQ(run.lines()[2], "a b");  // left as the clean-up left it
}

TEST(Transformation, TheProfileNameIsNeverReadAsACoordinate) {
    const Transformed run(Lines{"0.5 0.5", "second", "1 0", "0 0.1", "1 0"});
    EXPECT_EQ(run.lines()[0], "0.5 0.5");
}

TEST(Transformation, ThreeFieldsGiveTheRestToY) {
    // "0.1 0.2" as a y field has a space at position 4 from its right end.
    const Transformed run(Lines{"name", "x", "0.5 0.1 0.2"});
    EXPECT_EQ(run.messages(), utf8ToCp1252({"ligne n°2 valeur y non numérique"}));
}

TEST(Transformation, DecimalCommasAreWrittenAsPoints) {
    const Transformed run(Lines{"name", "x", "1,0 0,0", "0,5 0,0625", "1 0"});
    EXPECT_EQ(run.lines(), (Lines{"name", "1.00000 0.00000", "0.50000 0.06250", "1.00000 0.00000"}));
    EXPECT_TRUE(run.outcome.succeeded);
}

TEST(Transformation, UpperSurfaceIsReversedAndTheRepeatedLeadingEdgeDropped) {
    // Name, second line, then both surfaces from (0, 0) to x = 1.
    const Transformed run(
        Lines{"profile name", "head", "0 0", "0.25 0.06", "0.5 0.05", "1 0", "0 0", "0.25 -0.06", "0.5 -0.05", "1 0"});
    EXPECT_EQ(run.lines(), (Lines{"profile name", "1.00000 0.00000", "0.50000 0.05000", "0.25000 0.06000",
                                  "0.00000 0.00000", "0.25000 -0.06000", "0.50000 -0.05000", "1.00000 0.00000"}));
    EXPECT_TRUE(run.outcome.succeeded);
}

TEST(Transformation, TooLongUpperSurfaceIsRejected) {
    const Transformed run(Lines{"profile name", "head", "0 0", "0.05 0.03", "0.2 0.05", "0.5 0.04", "0.8 0.02",
                                "0.95 0.005", "0 0", "0.05 -0.03", "0.2 -0.05", "0.5 -0.04", "1 0"});
    EXPECT_EQ(run.lines(),
              (Lines{"profile name", "1.00000 0.00000", "0.00000 0.00000", "0.05000 0.03000", "0.20000 0.05000",
                     "0.50000 0.04000", "0.80000 0.02000", "0.95000 0.00500", "0.00000 0.00000", "0.05000 -0.03000",
                     "0.20000 -0.05000", "0.50000 -0.04000", "1.00000 0.00000"}));
    EXPECT_EQ(run.messages(), utf8ToCp1252({"coordonnées x extrados triées 1.0 --> 0.0",
                                            "Le point de coordonnées x = 0 n'a pas été trouvé"}));
    EXPECT_FALSE(run.outcome.succeeded);
}

// Lines after the clean-up, the name first: N lines with the x = 1 point of the
// upper surface at index g. With N = 12, g = 10 is reversed and g = 11 rejected;
// with N = 9, g = 8 is reversed.
Lines leadingEdgeListing(int count, int g) {
    Lines lines{"name", "second"};
    lines.push_back("0 0");
    for (int i = 2; i < count; ++i) lines.push_back(i == g ? "1 0.001" : "0.5 0.01");
    return lines;
}

TEST(Transformation, BoundTestAtItsLimits) {
    struct Case {
        int count, g;
        bool reversed;
    };
    for (const Case c : {Case{12, 10, true}, Case{12, 11, false}, Case{9, 8, true}, Case{9, 4, true}}) {
        const Transformed run(leadingEdgeListing(c.count, c.g));
        const Lines lines = run.lines();
        EXPECT_EQ(lines[1] == "1.00000 0.00000" && lines[2] == "1.00000 0.00100", c.reversed) << c.count << ' ' << c.g;
        EXPECT_EQ(run.messages().size(), c.reversed ? 4u : 2u) << c.count << ' ' << c.g;
    }
}

TEST(Transformation, TheSearchSkipsLineTwo) {
    // The "1.00000" point at line 2 is skipped; the next one (the last line) ends the block.
    const Transformed run(Lines{"name", "second", "0 0", "1 0", "0.5 -0.01", "1 0"});
    EXPECT_EQ(run.lines(), (Lines{"name", "1.00000 0.00000", "0.50000 -0.01000", "1.00000 0.00000", "0.00000 0.00000",
                                  "1.00000 0.00000"}));
}

TEST(Transformation, UpperSurfaceEndingOffTheAxisGetsTheClosingPointsAdded) {
    const Transformed run(
        Lines{"name", "second", "0 0", "0.3 0.05", "0.6 0.04", "1 0.0013", "0 0", "0.5 -0.02", "1 -0.0013"});
    EXPECT_EQ(run.lines(), (Lines{"name", "1.00000 0.00000", "1.00000 0.00130", "0.60000 0.04000", "0.30000 0.05000",
                                  "0.00000 0.00000", "0.50000 -0.02000", "1.00000 -0.00130", "1.00000 0.00000"}));
    EXPECT_TRUE(run.outcome.succeeded);
}

TEST(Transformation, OnlyOneRepeatedLeadingEdgeIsRemoved) {
    const Transformed run(Lines{"name", "second", "0 0", "0.5 0.05", "1 0", "0 0", "0 0", "1 0"});
    EXPECT_EQ(run.lines(), (Lines{"name", "1.00000 0.00000", "0.50000 0.05000", "0.00000 0.00000", "0.00000 0.00000",
                                  "1.00000 0.00000"}));
}

TEST(Transformation, LeadingEdgeWrittenOtherwiseIsNotRecognised) {
    const Transformed run(Lines{"name", "second", "-0.000004 0", "0.5 0.05", "1 0"});
    EXPECT_EQ(run.lines(),
              (Lines{"name", "1.00000 0.00000", "-0.00000 0.00000", "0.50000 0.05000", "1.00000 0.00000"}));
    EXPECT_EQ(run.messages(), utf8ToCp1252(successMessages));
}

// A short listing with no x = 1 point from line 3 on would have its block
// reach past the last line: it is rejected like a too-long upper surface.
TEST(Transformation, BlockPastTheLastLineIsRejected) {
    for (const Lines& lines : {Lines{"name", "second", "0 0", "0.5 0.05", "0.7 0.01"},
                               Lines{"name", "second", "0 0", "1 0"}, Lines{"name", "second", "0 0"}}) {
        const Transformed run(lines);
        const Lines actual = run.lines();
        EXPECT_EQ(run.messages(), utf8ToCp1252({"coordonnées x extrados triées 1.0 --> 0.0",
                                                "Le point de coordonnées x = 0 n'a pas été trouvé"}));
        EXPECT_FALSE(run.outcome.succeeded);
        EXPECT_EQ(actual[2], "0.00000 0.00000");  // the leading edge stays where it was, after the closing point
        EXPECT_EQ(actual.back(), "1.00000 0.00000");
    }
}

TEST(Transformation, TrailingEdgeListingGetsItsClosingPoints) {
    const Transformed run(
        Lines{"profile name", "0.998 0.0015", "0.998 0.0015", "0.5 0.06", "0 0", "0.5 -0.04", "0.998 -0.0015"});
    EXPECT_EQ(run.lines(), (Lines{"profile name", "1.00000 0.00000", "0.99800 0.00150", "0.50000 0.06000",
                                  "0.00000 0.00000", "0.50000 -0.04000", "0.99800 -0.00150", "1.00000 0.00000"}));
    EXPECT_EQ(run.messages(), utf8ToCp1252(successMessages));
}

// The first point of a listing that starts at the trailing edge, which the
// clean-up deletes as the second line, comes back after the closing point
// when it is the upper surface's own end: a point whose x is 1.00000 in the
// number form and which is not the closing point. Every other second line
// stays out, and the messages and the verdict are those of the run without it.
TEST(Transformation, FirstPointOfATrailingEdgeListingIsKeptWhenItIsNotTheClosingPoint) {
    const Lines surfaces = {"0.5 0.06", "0 0", "0.5 -0.04", "1 -0.0003"};
    const Lines output = {"0.50000 0.06000", "0.00000 0.00000", "0.50000 -0.04000", "1.00000 -0.00030",
                          "1.00000 0.00000"};
    struct Case {
        const char* first;
        const char* kept;  // the line after the closing point, or nullptr
    };
    const Case cases[] = {
        {"1.000000 0.000283", "1.00000 0.00028"},
        {"1.00000000 -0.03000000", "1.00000 -0.03000"},
        {"  1,0   0,0015 ", "1.00000 0.00150"},  // spacing and commas, as the reformatting reads them
        {"0.999996 0.0015", "1.00000 0.00150"},  // x rounds to 1.00000
        {"1.0 -0.000004", "1.00000 -0.00000"},   // not the closing point as the number form writes it
        {"1.0 0.0", nullptr},                    // the closing point itself
        {"1 0", nullptr},                        // ... spelled otherwise
        {"+1,00000 0.000004", nullptr},          // ... and rounding to it
        {"0.99999 0.0003", nullptr},             // x is not 1.00000
        {"1.00001 0.0003", nullptr},
        {"-1.0 0.0003", nullptr},
        {"10.0 0.0003", nullptr},
        {"61 61", nullptr},           // a count line
        {"NACA 0012", nullptr},       // a title
        {"1.0 abc", nullptr},         // not a number
        {"1.0\t0.0003", nullptr},     // no space: one field
        {"1.0 0.0003 0.5", nullptr},  // the rest of the line as y, not a number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        Lines input{"name", c.first, "1.0 0.0"};
        input.insert(input.end(), surfaces.begin(), surfaces.end());
        Lines expected{"name", "1.00000 0.00000"};
        if (c.kept != nullptr) expected.emplace_back(c.kept);
        expected.insert(expected.end(), output.begin(), output.end());
        // The listing's own closing point was read as line 1 and then put back there.
        const Transformed withClosing(input);
        input.erase(input.begin() + 2);
        const Transformed run(input);
        EXPECT_EQ(run.lines(), expected);
        EXPECT_EQ(run.messages(), utf8ToCp1252(successMessages));
        EXPECT_TRUE(run.outcome.succeeded);
        // A listing whose own line 1 is already the closing point gains no line.
        Lines unchanged{"name", "1.00000 0.00000"};
        unchanged.insert(unchanged.end(), output.begin(), output.end());
        EXPECT_EQ(withClosing.lines(), unchanged);
    }
}

// The messages keep their line numbers, the verdict stays, and the point
// goes back also when the run fails.
TEST(Transformation, FirstPointKeptLeavesMessagesAndVerdictAsTheyWere) {
    const Transformed run(Lines{"name", "1.0 0.002", "0.5 x", "0.25", "0 0", "1.0 -0.002"});
    EXPECT_EQ(run.lines(), (Lines{"name", "1.00000 0.00000", "1.00000 0.00200", "0.5 x", "0.25", "0.00000 0.00000",
                                  "1.00000 -0.00200", "1.00000 0.00000"}));
    EXPECT_EQ(run.messages(), utf8ToCp1252({"ligne n°2 valeur y non numérique", "1 lignes avec coordonnée manquante"}));
    EXPECT_FALSE(run.outcome.succeeded);
}

// A listing that the reordering found to start at the leading edge keeps
// what it had: its second line stands ahead of the points, whatever it
// reads as, also when its upper surface was rejected.
TEST(Transformation, LeadingEdgeListingsNeverGetTheirSecondLineBack) {
    const Transformed open(
        Lines{"name", "1 0.0013", "0 0", "0.3 0.05", "0.6 0.04", "1 0.0013", "0 0", "0.5 -0.02", "1 -0.0013"});
    EXPECT_EQ(open.lines(), (Lines{"name", "1.00000 0.00000", "1.00000 0.00130", "0.60000 0.04000", "0.30000 0.05000",
                                   "0.00000 0.00000", "0.50000 -0.02000", "1.00000 -0.00130", "1.00000 0.00000"}));
    EXPECT_TRUE(open.outcome.succeeded);
    const Transformed rejected(Lines{"name", "1 0.0013", "0 0", "0.5 0.05", "0.7 0.01"});
    EXPECT_EQ(rejected.lines(), (Lines{"name", "1.00000 0.00000", "0.00000 0.00000", "0.50000 0.05000",
                                       "0.70000 0.01000", "1.00000 0.00000"}));
    EXPECT_FALSE(rejected.outcome.succeeded);
}

// A second run on a result with its first point kept changes nothing.
TEST(Transformation, FirstPointKeptIsStableUnderASecondRun) {
    Transformed run(Lines{"name", "1 0.0003", "0.5 0.05", "0 0", "0.5 -0.05", "1 -0.0003"});
    const std::string first = run.data.Text();
    EXPECT_EQ(run.lines()[2], "1.00000 0.00030");
    run.outcome = runTransformation(run.data, run.diagnostics);
    EXPECT_EQ(run.data.Text(), first);
    EXPECT_TRUE(run.outcome.succeeded);
}

TEST(Transformation, FinalLineBreakFollowsTheInput) {
    const Lines lines{"name", "1 0", "1 0", "0.5 0.05", "0 0", "0.5 -0.05", "1 0"};
    EXPECT_EQ(Transformed(lines, true).data.Text(), joined({"name", "1.00000 0.00000", "0.50000 0.05000",
                                                            "0.00000 0.00000", "0.50000 -0.05000", "1.00000 0.00000"},
                                                           true));
    EXPECT_EQ(Transformed(lines, false).data.Text(), joined({"name", "1.00000 0.00000", "0.50000 0.05000",
                                                             "0.00000 0.00000", "0.50000 -0.05000", "1.00000 0.00000"},
                                                            false));
}

TEST(Transformation, MissingCountAndErrorMarkBothRuleSuccessOut) {
    const Transformed missing(Lines{"name", "x", "1 0", "0.5", "0.3", "1 0"});
    EXPECT_EQ(missing.messages(), (Lines{cp1252("2 lignes avec coordonnée manquante")}));
    const Transformed bad(Lines{"name", "x", "1 0", "0.5 0,1,2", "1 0"});
    EXPECT_EQ(bad.messages(), utf8ToCp1252({"ligne n°3 valeur y non numérique"}));
    EXPECT_FALSE(bad.outcome.succeeded);
}

TEST(Transformation, CoordErrorItselfCountsAsNotNumeric) {
    const Transformed run(Lines{"name", "x", "1 0", "-9999.99 0", "1 0"});
    EXPECT_EQ(run.messages(), utf8ToCp1252({"ligne n°3 valeur x non numérique"}));
}

// The clean-up of one line, as the rule says it, character by character.
std::string tidiedByTheRule(std::string line) {
    while (!line.empty() && line.front() == ' ') line.erase(0, 1);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    for (std::size_t pair; (pair = line.find("  ")) != std::string::npos;) line.erase(pair, 1);
    return line;
}

// The name line is tidied and never read as a point, so it shows the clean-up
// alone: pieces and runs of spaces of every length around the eight-byte
// words, lines near 4096 characters, and lone CR and LF among spaces.
TEST(Transformation, CleanUpAgreesWithTheRuleOnManyLines) {
    std::mt19937 rng(23);
    std::vector<std::string> names = {"a\r \nb", "a\r  \n  b", " \r  ", "\t  x\t ", "x"};
    for (int k = 0; k < 3000; ++k) {
        std::string name;
        const auto pieces = 1 + rng() % 6;
        for (std::size_t p = 0; p < pieces; ++p) {
            name.append(rng() % 12, ' ');
            name.append(1 + rng() % 12, static_cast<char>('a' + p));
        }
        name.append(rng() % 12, ' ');
        names.push_back(name);
    }
    for (const std::size_t length : {4090u, 4095u, 4096u, 4097u, 4110u}) {
        // Built by appends: GCC 12 takes a literal + a temporary for an overlap.
        names.push_back(std::string("w").append(length - 6, ' ').append("x y z"));
        names.push_back(std::string("x").append(length - 2, ' ').append("y"));
    }
    for (const std::string& name : names) {
        const Transformed run(Lines{name, "x", "1 0"});
        const std::string expected = tidiedByTheRule(name.substr(0, LineList::maxGetLength));
        ASSERT_EQ(run.data.view(0), expected) << '\'' << name << '\'';
        ASSERT_EQ(run.data.Count(), 2);  // the name and the closing point: no line was split
    }
}

TEST(Transformation, LongLinesAreCutAt4096ByTheCleanUp) {
    const std::string longName(5000, 'n');
    const Transformed run(Lines{longName, "x", "1 0"});
    EXPECT_EQ(run.lines()[0], std::string(4096, 'n'));
}

// What a sink of its own gets: one Clear before anything, then exactly the
// lines that the diagnostics lines end with, in their order.
TEST(Transformation, ADiagnosticsSinkGetsTheLinesAsTheyCome) {
    struct Recorder final : Diagnostics {
        Lines calls;
        void Clear() override { calls.push_back("<clear>"); }
        void Add(std::string_view line) override { calls.emplace_back(line); }
    };
    const Lines listings[] = {
        {"name", "x", "1 0", "a b", "0.5", "q 0.1", "1 0"},
        {"profile name", "head", "0 0", "0.25 0.06", "0.5 0.05", "1 0", "0 0", "0.25 -0.06", "0.5 -0.05", "1 0"},
        {"name alone"},
        {},
    };
    for (const Lines& listing : listings) {
        const Transformed reference(listing);
        LineList data(joined(listing, true));
        Recorder recorder;
        const RunOutcome outcome = runTransformation(data, recorder);
        Lines expected{"<clear>"};
        const Lines messages = reference.messages();
        expected.insert(expected.end(), messages.begin(), messages.end());
        EXPECT_EQ(recorder.calls, expected);
        EXPECT_EQ(data.Text(), reference.data.Text());
        EXPECT_EQ(outcome, reference.outcome);
    }
}

TEST(Transformation, SecondRunWorksOnTheFirstRunsResult) {
    Transformed run(Lines{"name", "second", "1 0", "0.5 0.05", "0 0", "0.5 -0.05", "1 0"});
    ASSERT_TRUE(run.outcome.succeeded);
    run.outcome = runTransformation(run.data, run.diagnostics);
    // The clean-up drops line 1 again, and the closing point is put back.
    EXPECT_EQ(run.lines(), (Lines{"name", "1.00000 0.00000", "0.50000 0.05000", "0.00000 0.00000", "0.50000 -0.05000",
                                  "1.00000 0.00000"}));
    EXPECT_EQ(run.messages(), utf8ToCp1252(successMessages));
}

}  // namespace
}  // namespace normaprofil

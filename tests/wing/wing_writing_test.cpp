// The wing file written back: read again, it gives the same WingPanel to the
// last bit, for panels with every section and key and with none of the
// optional ones.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "wing_file.h"
#include "wing_writing.h"

namespace normaprofil {
namespace {

// Compares the doubles by their bytes, not by ==, so 0.0 and -0.0 count as different here, and a
// NaN matches only a NaN with the same bits.
void expectSame(const std::vector<double>& a, const std::vector<double>& b, const char* what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(std::memcmp(&a[i], &b[i], sizeof a[i]), 0) << what << " " << i;
}

// Sets every optional section and key. The tip path holds quotes, a backslash and a non-ASCII
// letter, so the writer's escaping must survive the read back. The stations are unevenly spaced,
// so they cannot be written as a count.
WingPanel everything() {
    WingPanel w;
    w.rootListing = "profils/clark y.dat";
    w.tipListing = "../naca \"0009\"\\é.dat";
    w.rootChord = 0.1 + 0.2;  // no short decimal
    w.tipChord = 1.0 / 3;
    w.span = 600;
    w.stations = {0, 1e-5, 80.125, 600};
    w.sweep = -30;
    w.twist = -0.0;  // written with its sign
    w.pivot = 100;
    w.upperSheeting = SheetingRange{1.5, 0, 30};
    w.lowerSheeting = SheetingRange{0, 5, 5};
    w.capStrips = 1.2;
    w.spars = {Spar{30, SparFace::upper, 5, 3, 0}, Spar{30, SparFace::lower, 5, 4, 0, SquareTo::chord},
               Spar{60, SparFace::tube, 0, 0, 4}};
    w.leadingEdgeDepth = 5;
    w.leadingEdgeSquare = SquareTo::chord;
    w.trailingEdgeDepth = 0;  // [bord_fuite] for its square alone
    w.trailingEdgeSquare = SquareTo::chord;
    w.lighteningWeb = 2;
    w.pins = {10, 45};
    w.pinDiameter = 1.5;
    w.tabs = BuildingTabs{0, {5, 75}, 6};
    w.kerf = 0.2;
    w.boardWidth = 1000;
    w.boardHeight = 99.9;
    w.copies = 2;
    w.mirrorAllowed = true;
    w.grain = Grain::free;
    return w;
}

// Only the keys a wing file cannot do without. Its seven evenly spaced stations are written as
// "nervures = 7".
WingPanel bare() {
    WingPanel w;
    w.rootListing = "clarkx.dat";
    w.rootChord = 200;
    w.tipChord = 200;
    w.span = 600;
    w.stations = evenlySpacedStations(7, 600);
    return w;
}

TEST(WingWriting, ReadsBackAsTheSamePanel) {
    WingPanel onlyPins = bare();
    onlyPins.pinDiameter = 2;  // [reperes] with no pin
    WingPanel thirds = bare();
    // 1000/3 has no short decimal, so the writer must print enough digits for the read to give
    // back the same double.
    thirds.span = 1000.0 / 3;
    thirds.stations = evenlySpacedStations(4, thirds.span);
    // Each panel is written, then parsed, and must compare equal to what was written.
    for (const WingPanel& wing : {everything(), bare(), onlyPins, thirds}) {
        const std::string text = wingText(wing);
        SCOPED_TRACE(text);
        const WingPanel read = parseWing(text, "aile.toml");
        EXPECT_EQ(read, wing);
        // Equal as numbers, and to the bit: -0.0 stays -0.0.
        EXPECT_EQ(std::signbit(read.twist), std::signbit(wing.twist));
    }
}

TEST(WingWriting, WritesTheStationsAsACountWhenEvenlySpaced) {
    // The count's stations are those that reading the count gives.
    for (const int n : {2, 7, 13}) {
        // std::to_string keeps six decimals, so 1000/3 is read as 333.333333. The stations are
        // therefore checked against read.span, not against span.
        for (const double span : {600.0, 1000.0 / 3, 0.1}) {
            const std::string file =
                "[profils]\nemplanture = \"a.dat\"\n[panneau]\ncorde_emplanture = 200\nenvergure = " +
                std::to_string(span) + "\nnervures = " + std::to_string(n) + "\n";
            const WingPanel read = parseWing(file, "aile.toml");
            expectSame(read.stations, evenlySpacedStations(n, read.span), "stations");
        }
    }

    EXPECT_NE(wingText(bare()).find("\nnervures = 7\n"), std::string::npos);
    EXPECT_EQ(wingText(bare()).find("positions"), std::string::npos);
    WingPanel moved = bare();
    // One ulp toward zero is enough to break the even spacing. The writer must then fall back to
    // the full "positions" list and drop the count.
    moved.stations[3] = std::nextafter(moved.stations[3], 0.0);
    EXPECT_NE(wingText(moved).find("\npositions = ["), std::string::npos);
    EXPECT_EQ(wingText(moved).find("nervures"), std::string::npos);
}

TEST(WingWriting, LeavesOutTheOptionalSectionsThatHoldNothing) {
    // The exact text of bare(). The defaults it leaves alone are still written (fleche, vrillage,
    // pivot, trait, planche), with ".0" on whole numbers. The absent tip listing and the optional
    // sections are left out.
    EXPECT_EQ(wingText(bare()),
              "[profils]\nemplanture = \"clarkx.dat\"\n\n"
              "[panneau]\ncorde_emplanture = 200.0\ncorde_saumon = 200.0\nenvergure = 600.0\nnervures = 7\n"
              "fleche = 0.0\nvrillage = 0.0\npivot = 25.0\n\n"
              "[decoupe]\ntrait = 0.0\nplanche = [1000.0, 100.0]\n");
}

}  // namespace
}  // namespace normaprofil

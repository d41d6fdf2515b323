// The wing file written back: read again, it gives the same WingPanel to the
// last bit, for panels with every section and with none of the optional
// ones.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "wing_file.h"
#include "wing_writing.h"

namespace normaprofil {
namespace {

// Equal to the bit, so that -0.0 and 0.0 differ.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void expectSame(const std::vector<double>& a, const std::vector<double>& b, const char* what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(sameBits(a[i], b[i])) << what << " " << i;
}

void expectSameSheeting(const std::optional<SheetingRange>& a, const std::optional<SheetingRange>& b) {
    ASSERT_EQ(a.has_value(), b.has_value());
    if (a) expectSame({a->thickness, a->from, a->to}, {b->thickness, b->from, b->to}, "coffrage");
}

void expectSameWing(const WingPanel& a, const WingPanel& b) {
    EXPECT_EQ(a.rootListing, b.rootListing);
    EXPECT_EQ(a.tipListing, b.tipListing);
    expectSame({a.rootChord, a.tipChord, a.span, a.sweep, a.twist, a.pivot, a.capStrips, a.leadingEdgeDepth,
                a.trailingEdgeDepth, a.pinDiameter, a.kerf, a.boardWidth, a.boardHeight},
               {b.rootChord, b.tipChord, b.span, b.sweep, b.twist, b.pivot, b.capStrips, b.leadingEdgeDepth,
                b.trailingEdgeDepth, b.pinDiameter, b.kerf, b.boardWidth, b.boardHeight},
               "panneau");
    expectSame(a.stations, b.stations, "stations");
    expectSameSheeting(a.upperSheeting, b.upperSheeting);
    expectSameSheeting(a.lowerSheeting, b.lowerSheeting);
    ASSERT_EQ(a.spars.size(), b.spars.size());
    for (std::size_t i = 0; i < a.spars.size(); ++i) {
        const Spar &s = a.spars[i], &t = b.spars[i];
        EXPECT_EQ(s.face, t.face);
        expectSame({s.position, s.width, s.height, s.diameter}, {t.position, t.width, t.height, t.diameter}, "spar");
    }
    ASSERT_EQ(a.lighteningWeb.has_value(), b.lighteningWeb.has_value());
    if (a.lighteningWeb) {
        EXPECT_TRUE(sameBits(*a.lighteningWeb, *b.lighteningWeb));
    }
    expectSame(a.pins, b.pins, "pins");
    ASSERT_EQ(a.tabs.has_value(), b.tabs.has_value());
    if (a.tabs) {
        expectSame({a.tabs->height, a.tabs->width}, {b.tabs->height, b.tabs->width}, "pattes");
        expectSame(a.tabs->positions, b.tabs->positions, "pattes.positions");
    }
}

WingPanel everything() {
    WingPanel w;
    w.rootListing = "profils/clark y.dat";
    w.tipListing = "../naca \"0009\"\\é.dat";
    w.rootChord = 0.1 + 0.2;  // no short decimal
    w.tipChord = 1.0 / 3;
    w.span = 600;
    w.stations = {0, 1e-5, 80.125, 600};
    w.sweep = -30;
    w.twist = -0.0;
    w.pivot = 100;
    w.upperSheeting = SheetingRange{1.5, 0, 30};
    w.lowerSheeting = SheetingRange{0, 5, 5};
    w.capStrips = 1.2;
    w.spars = {Spar{30, SparFace::upper, 5, 3, 0}, Spar{30, SparFace::lower, 5, 4, 0},
               Spar{60, SparFace::tube, 0, 0, 4}};
    w.leadingEdgeDepth = 5;
    w.trailingEdgeDepth = 12;
    w.lighteningWeb = 2;
    w.pins = {10, 45};
    w.pinDiameter = 1.5;
    w.tabs = BuildingTabs{0, {5, 75}, 6};
    w.kerf = 0.2;
    w.boardWidth = 1000;
    w.boardHeight = 99.9;
    return w;
}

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
    thirds.span = 1000.0 / 3;
    thirds.stations = evenlySpacedStations(4, thirds.span);
    for (const WingPanel& wing : {everything(), bare(), onlyPins, thirds}) {
        const std::string text = wingText(wing);
        SCOPED_TRACE(text);
        expectSameWing(parseWing(text, "aile.toml"), wing);
    }
}

TEST(WingWriting, WritesTheStationsAsACountWhenEvenlySpaced) {
    // The count's stations are those that reading the count gives.
    for (const int n : {2, 7, 13}) {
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
    moved.stations[3] = std::nextafter(moved.stations[3], 0.0);
    EXPECT_NE(wingText(moved).find("\npositions = ["), std::string::npos);
    EXPECT_EQ(wingText(moved).find("nervures"), std::string::npos);
}

TEST(WingWriting, LeavesOutTheOptionalSectionsThatHoldNothing) {
    EXPECT_EQ(wingText(bare()),
              "[profils]\nemplanture = \"clarkx.dat\"\n\n"
              "[panneau]\ncorde_emplanture = 200.0\ncorde_saumon = 200.0\nenvergure = 600.0\nnervures = 7\n"
              "fleche = 0.0\nvrillage = 0.0\npivot = 25.0\n\n"
              "[decoupe]\ntrait = 0.0\nplanche = [1000.0, 100.0]\n");
}

}  // namespace
}  // namespace normaprofil

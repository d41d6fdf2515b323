// What the dialog redraws on every key against the whole set: the end
// ribs cut to the same points, the board line the same, every rib's place
// the same, for a panel with uneven stations, twist, tabs and spars.

#include <gtest/gtest.h>

#include <vector>

#include "line_list.h"
#include "rib_preview.h"
#include "support/naca.h"

namespace normaprofil {
namespace {

using testing::listingOf;
using testing::Naca;
using testing::nacaPoints;

// Both end points are set to exactly (1, 0) so the trailing edge closes, and the points then go
// through listingOf and LineList to readProfile.
ProfileShape naca(const Naca& n) {
    std::vector<ProfilePoint> points = nacaPoints(n);
    points.front() = points.back() = {1, 0};
    return readProfile(LineList(listingOf(points)));
}

// Stations are uneven and the first is not at zero; the panel also has sweep, twist about a pivot,
// sheeting, tabs, and both an upper-face spar and a tube.
WingPanel panel() {
    WingPanel w;
    w.rootChord = 220;
    w.tipChord = 140;
    w.span = 800;
    w.stations = {12, 100, 250, 420, 800};
    w.sweep = 40;
    w.twist = -3;
    w.pivot = 30;
    w.upperSheeting = SheetingRange{1.5, 0, 30};
    w.capStrips = 1.5;
    w.spars = {Spar{30, SparFace::upper, 5, 5, 0}, Spar{60, SparFace::tube, 0, 0, 4}};
    w.lighteningWeb = 3;
    w.tabs = BuildingTabs{8, {5, 75}, 6};
    return w;
}

// Every comparison is exact rather than within a tolerance, so the two ribs must be cut to the
// very same numbers; the ASSERTs on the counts stop the loops before they index past the shorter
// list.
void expectSameCut(const Rib& a, const Rib& b) {
    EXPECT_EQ(a.number, b.number);
    EXPECT_EQ(a.station, b.station);
    EXPECT_EQ(a.chord, b.chord);
    EXPECT_EQ(a.outline.points, b.outline.points);
    ASSERT_EQ(a.cut.pieces.size(), b.cut.pieces.size());
    for (std::size_t i = 0; i < a.cut.pieces.size(); ++i) {
        EXPECT_EQ(a.cut.pieces[i].outer, b.cut.pieces[i].outer);
        EXPECT_EQ(a.cut.pieces[i].inners, b.cut.pieces[i].inners);
    }
    ASSERT_EQ(a.cut.circles.size(), b.cut.circles.size());
    for (std::size_t i = 0; i < a.cut.circles.size(); ++i) {
        EXPECT_EQ(a.cut.circles[i].centre, b.cut.circles[i].centre);
        EXPECT_EQ(a.cut.circles[i].radius, b.cut.circles[i].radius);
    }
    EXPECT_EQ(a.cut.area, b.cut.area);
}

TEST(RibPreview, EndRibsAreTheSetsOwn) {
    const ProfileShape root = naca({0.04, 0.4, 0.12}), tip = naca({0.02, 0.4, 0.09});
    const WingPanel wing = panel();
    // A null tip and a real tip profile are both covered.
    for (const ProfileShape* t : {static_cast<const ProfileShape*>(nullptr), &tip}) {
        const RibSet set = makeRibSet(wing, root, "R", t, "T");
        const RibSet ends = ribEnds(wing, root, "R", t, "T");
        // Only the first and last ribs come back, and they are checked against the full set's own
        // ends.
        ASSERT_EQ(ends.ribs.size(), 2u);
        expectSameCut(ends.ribs.front(), set.ribs.front());
        expectSameCut(ends.ribs.back(), set.ribs.back());
        EXPECT_EQ(ends.boardLine, set.boardLine);
        EXPECT_EQ(ends.name, set.name);
        // Although only two ribs are cut, the panel keeps every station.
        EXPECT_EQ(ends.wing.stations, wing.stations);
        EXPECT_TRUE(ends.warnings.empty());
    }
}

TEST(RibPreview, PlacesAreTheSetsOwn) {
    const WingPanel wing = panel();
    // With no tip profile and an empty tip name, only placement matters here.
    const RibSet set = makeRibSet(wing, naca({0, 0, 0.12}), "R", nullptr, "");
    const std::vector<Rib> places = ribPlaces(wing);
    ASSERT_EQ(places.size(), set.ribs.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i].number, set.ribs[i].number);
        EXPECT_EQ(places[i].station, set.ribs[i].station);
        EXPECT_EQ(places[i].chord, set.ribs[i].chord);
        EXPECT_EQ(places[i].twist, set.ribs[i].twist);
        EXPECT_EQ(places[i].sweep, set.ribs[i].sweep);
        // Only the placement fields are filled in, so the outline stays empty.
        EXPECT_TRUE(places[i].outline.points.empty());
    }
}

}  // namespace
}  // namespace normaprofil

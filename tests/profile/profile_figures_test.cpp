// The points, surfaces and figures of a listing, checked on profiles whose
// thickness and camber follow from their formula, and the caption.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "profile_drawing.h"
#include "profile_figures.h"
#include "support/naca.h"
#include "support/test_files.h"
#include "transformation.h"

namespace normaprofil {
namespace {

using testing::listingOf;
using testing::Naca;
using testing::nacaPoints;
using testing::readFile;

namespace fs = std::filesystem;

const fs::path airfoils = NORMAPROFIL_AIRFOILS_DIR;

ProfileShape shapeOf(const std::string& listing) { return readProfile(LineList(listing)); }

// Coordinate values hold 39 fraction bits, so 0.06 reads as a value near it.
void expectPoints(const std::vector<ProfilePoint>& actual, const std::vector<ProfilePoint>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << "point " << i;
    }
}

TEST(ProfileFigures, SymmetricNaca0012) {
    const ProfileShape shape = shapeOf(listingOf(nacaPoints({0, 0, 0.12})));
    ASSERT_EQ(shape.points.size(), 121u);
    EXPECT_EQ(shape.leadingEdge, 60u);
    EXPECT_EQ(shape.points[60], (ProfilePoint{0, 0}));
    ASSERT_TRUE(shape.figures);
    // The formula's thickness is greatest, 12.00 %, at 29.98 % of the chord.
    EXPECT_NEAR(shape.figures->thickness, 12.0, 0.02);
    EXPECT_NEAR(shape.figures->thicknessAt, 30.0, 2.0);
    EXPECT_EQ(shape.figures->camber, 0.0);
    EXPECT_EQ(profileCaption(shape), "121 points \x97 \xE9paisseur 12,0 % \xE0 30 % \x97 cambrure 0,0 %");
}

// A cambered profile, also upside down, in the other direction, and in
// other units: thickness is the same, camber follows the mean line.
TEST(ProfileFigures, CamberedNaca2412InEveryOrientation) {
    const std::vector<ProfilePoint> points = nacaPoints({0.02, 0.4, 0.12});
    struct Case {
        const char* name;
        std::vector<ProfilePoint> points;
        double camber;
    };
    std::vector<ProfilePoint> mirrored = points, reversed(points.rbegin(), points.rend()), scaled = points;
    for (ProfilePoint& p : mirrored) p.y = -p.y;
    for (ProfilePoint& p : scaled) p = {250 * p.x + 40, 250 * p.y - 7};
    const std::vector<Case> cases = {
        {"as drawn", points, 2.0},
        {"upside down", mirrored, -2.0},
        {"lower surface first", reversed, 2.0},
        {"in millimetres, shifted", scaled, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProfileShape shape = shapeOf(listingOf(c.points));
        ASSERT_EQ(shape.points.size(), c.points.size());
        ASSERT_TRUE(shape.figures);
        // Thickness laid perpendicular to the mean line and measured upright
        // differ by less than 0.1 % of the chord on this profile.
        EXPECT_NEAR(shape.figures->thickness, 12.0, 0.1);
        EXPECT_NEAR(shape.figures->thicknessAt, 30.0, 2.0);
        EXPECT_NEAR(shape.figures->camber, c.camber, 0.05);
        EXPECT_NEAR(shape.figures->camberAt, 40.0, 2.0);
    }
}

// A real symmetric listing, 40 % thick, after the transformation.
TEST(ProfileFigures, TransformedNaca0040) {
    LineList data;
    data.SetText(readFile(airfoils / "leading-edge/naca0040.dat"));
    LineList diagnostics;
    runTransformation(data, diagnostics);
    const ProfileShape shape = readProfile(data);
    EXPECT_EQ(shape.points.size(), static_cast<std::size_t>(data.Count() - 1));
    EXPECT_EQ(shape.points.front(), (ProfilePoint{1, 0}));
    EXPECT_EQ(shape.points[shape.leadingEdge], (ProfilePoint{0, 0}));
    ASSERT_TRUE(shape.figures);
    EXPECT_NEAR(shape.figures->thickness, 40.0, 0.05);
    EXPECT_NEAR(shape.figures->thicknessAt, 30.0, 1.0);
    EXPECT_NEAR(shape.figures->camber, 0.0, 1e-9);
}

// Only lines from line 1 on that the transformation would read as two
// numbers are points.
TEST(ProfileFigures, ReadsThePointLinesOnly) {
    const std::string listing =
        "0.5 0.5\r\n"  // the name, even when it reads as a point
        "1 0\r\n"
        "\r\n"
        "  0.5    0.06  \r\n"  // spacing as typed
        "0,25 0,04\r\n"        // a decimal comma
        "0.2\r\n"              // one field
        "0.2\t0.01\r\n"        // a tab is no space
        "abc 0.01\r\n"
        "0.1 x\r\n"
        "0 0\r\n"
        "0.5 -0.02\r\n"
        "1 0";
    const ProfileShape shape = shapeOf(listing);
    const std::vector<ProfilePoint> expected = {{1, 0}, {0.5, 0.06}, {0.25, 0.04}, {0, 0}, {0.5, -0.02}, {1, 0}};
    expectPoints(shape.points, expected);
    EXPECT_EQ(shape.leadingEdge, 3u);
    ASSERT_TRUE(shape.figures);
    EXPECT_NEAR(shape.figures->thickness, 8.0, 1e-6);
    EXPECT_NEAR(shape.figures->thicknessAt, 50.0, 1e-6);
    EXPECT_NEAR(shape.figures->camber, 2.0, 1e-6);
    EXPECT_NEAR(shape.figures->camberAt, 50.0, 1e-6);
}

// Listings that are no closed profile keep their points, in their order,
// and give no figures.
TEST(ProfileFigures, NoFiguresWithoutTwoSurfaces) {
    struct Case {
        const char* name;
        std::string listing;
        std::size_t points;
        std::size_t leadingEdge;
    };
    const std::vector<Case> cases = {
        {"empty", "", 0, 0},
        {"name only", "P\r\n", 0, 0},
        {"two points", "P\r\n1 0\r\n0 0\r\n", 2, 1},
        {"upper surface only", "P\r\n1 0\r\n0.5 0.06\r\n0 0\r\n", 3, 2},
        {"lower surface only", "P\r\n0 0\r\n0.5 -0.06\r\n1 0\r\n", 3, 0},
        // Read before the transformation: both surfaces run from the leading
        // edge, so the first point is the leading edge.
        {"leading-edge order", "P\r\n0 0\r\n0.5 0.06\r\n1 0\r\n0 0\r\n0.5 -0.06\r\n1 0\r\n", 6, 0},
        {"no common x", "P\r\n0 0.1\r\n0 0\r\n0 -0.1\r\n", 3, 0},
        {"the upper surface turns back at once", "P\r\n-1 0\r\n0 0\r\n1 0\r\n", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProfileShape shape = shapeOf(c.listing);
        EXPECT_EQ(shape.points.size(), c.points);
        EXPECT_EQ(shape.leadingEdge, c.leadingEdge);
        EXPECT_FALSE(shape.figures);
        EXPECT_EQ(profileCaption(shape), std::to_string(c.points) + (c.points < 2 ? " point" : " points"));
    }
}

// A listing in a wrong order keeps its order; the leading edge is the first
// point of least x, and the figures come from the two sides of it.
TEST(ProfileFigures, AWrongOrderKeepsItsPoints) {
    const ProfileShape shape = shapeOf("P\r\n0.5 0.06\r\n1 0\r\n0 0\r\n0.5 -0.06\r\n0 0\r\n1 0\r\n");
    const std::vector<ProfilePoint> expected = {{0.5, 0.06}, {1, 0}, {0, 0}, {0.5, -0.06}, {0, 0}, {1, 0}};
    expectPoints(shape.points, expected);
    EXPECT_EQ(shape.leadingEdge, 2u);
    EXPECT_EQ(shape.upperCount(), 3u);
    EXPECT_EQ(shape.lowerCount(), 4u);
    // The upper side, walked from the leading edge, runs to x = 1 and turns
    // back there; the lower side turns back at x = 0.5.
    ASSERT_TRUE(shape.figures);
    EXPECT_NEAR(shape.figures->thickness, 6.0, 1e-9);
    EXPECT_NEAR(shape.figures->thicknessAt, 50.0, 1e-9);
}

TEST(ProfileFigures, Caption) {
    struct Case {
        std::size_t points;
        ProfileFigures figures;
        const char* caption;
    };
    const std::vector<Case> cases = {
        {81, {11.7, 30, 3.4, 42}, "81 points \x97 \xE9paisseur 11,7 % \xE0 30 % \x97 cambrure 3,4 % \xE0 42 %"},
        {3, {9.96, 29.6, -2.04, 40.4}, "3 points \x97 \xE9paisseur 10,0 % \xE0 30 % \x97 cambrure -2,0 % \xE0 40 %"},
        // A camber that shows as 0,0 has no position, and no sign.
        {5, {0.04, 0.2, -0.04, 13}, "5 points \x97 \xE9paisseur 0,0 % \xE0 0 % \x97 cambrure 0,0 %"},
        {1234,
         {100.06, 100, 0.06, 99.7},
         "1234 points \x97 \xE9paisseur 100,1 % \xE0 100 % \x97 cambrure 0,1 % \xE0 100 %"},
    };
    for (const Case& c : cases) {
        ProfileShape shape;
        shape.points.resize(c.points);
        shape.figures = c.figures;
        EXPECT_EQ(profileCaption(shape), c.caption);
    }
}

TEST(ProfileFigures, BoundsTakeInEveryPoint) {
    const ProfileBounds usual = profileBounds(shapeOf("P\r\n0.5 0.1\r\n0.2 -0.05\r\n"));
    EXPECT_EQ(usual.left, 0.0);
    EXPECT_EQ(usual.right, 1.0);
    EXPECT_NEAR(usual.top, 0.1, 1e-9);
    EXPECT_NEAR(usual.bottom, -0.05, 1e-9);
    const ProfileBounds stray = profileBounds(shapeOf("P\r\n17 17\r\n-0.25 0.1\r\n"));
    EXPECT_EQ(stray.left, -0.25);  // exact in the coordinate format
    EXPECT_EQ(stray.right, 17.0);
    EXPECT_EQ(stray.top, 17.0);
    EXPECT_EQ(stray.bottom, 0.0);
}

TEST(ProfileFigures, FrameKeepsEqualScaleAndCentres) {
    // A flat profile fills the width and sits in the middle of the height.
    ProfileBounds flat{.left = 0, .bottom = -0.1, .right = 1, .top = 0.1};
    drawing::ProfileFrame frame = drawing::fitProfile(flat, 10, 20, 100, 100);
    EXPECT_DOUBLE_EQ(frame.scale, 100);
    EXPECT_DOUBLE_EQ(frame.x(0), 10);
    EXPECT_DOUBLE_EQ(frame.x(1), 110);
    EXPECT_DOUBLE_EQ(frame.y(0.1), 60);
    EXPECT_DOUBLE_EQ(frame.y(-0.1), 80);
    // A tall one fills the height and sits in the middle of the width.
    ProfileBounds tall{.left = 0, .bottom = 0, .right = 1, .top = 2};
    frame = drawing::fitProfile(tall, 10, 20, 100, 100);
    EXPECT_DOUBLE_EQ(frame.scale, 50);
    EXPECT_DOUBLE_EQ(frame.x(0), 35);
    EXPECT_DOUBLE_EQ(frame.y(2), 20);
    EXPECT_DOUBLE_EQ(frame.y(0), 120);
    // No room at all gives a scale of 0, not a division by zero.
    frame = drawing::fitProfile(flat, 0, 0, 50, -5);
    EXPECT_EQ(frame.scale, 0);
}

}  // namespace
}  // namespace normaprofil

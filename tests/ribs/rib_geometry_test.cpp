// Each rib's outline and cuts, against what follows from the NACA formula
// and from plain measures: blending, chords and stations, the spar notch's
// area, the building tabs' feet, the checks' warnings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "line_list.h"
#include "rib_set.h"
#include "support/naca.h"
#include "support/test_files.h"

namespace normaprofil {
namespace {

using testing::listingOf;
using testing::Naca;
using testing::nacaPoints;

// A NACA profile closed at (1, 0), as a transformed listing is.
std::vector<ProfilePoint> closedNaca(const Naca& naca, int stations = 60) {
    std::vector<ProfilePoint> points = nacaPoints(naca, stations);
    points.front() = points.back() = {1, 0};
    return points;
}

ProfileShape nacaShape(double thickness, int stations = 60) {
    return readProfile(LineList(listingOf(closedNaca({0, 0, thickness}, stations))));
}

// The distance from p to the closed polyline.
double distanceTo(const std::vector<MmPoint>& ring, MmPoint p) {
    double least = INFINITY;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const MmPoint a = ring[i], b = ring[(i + 1) % ring.size()];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        least = std::min(least, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return least;
}

// The greatest height between the surfaces, sampled along the chord.
double thicknessOf(const std::vector<MmPoint>& ring) {
    double most = 0;
    double left = INFINITY, right = -INFINITY;
    for (const MmPoint& p : ring) left = std::min(left, p.x), right = std::max(right, p.x);
    for (int k = 1; k < 2000; ++k) {
        const double x = left + (right - left) * k / 2000;
        double low = INFINITY, high = -INFINITY;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const MmPoint a = ring[i], b = ring[(i + 1) % ring.size()];
            if ((a.x - x) * (b.x - x) > 0 || a.x == b.x) continue;
            const double y = a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
            low = std::min(low, y);
            high = std::max(high, y);
        }
        if (high > low) most = std::max(most, high - low);
    }
    return most;
}

WingPanel plainWing(int ribs = 3) {
    WingPanel w;
    w.rootChord = 200;
    w.tipChord = 200;
    w.span = 400;
    for (int i = 0; i < ribs; ++i) w.stations.push_back(w.span * i / (ribs - 1));
    return w;
}

TEST(RibOutline, ChordFrameKeepsATransformedListing) {
    const ProfileShape shape = nacaShape(0.12);
    const ChordProfile p = chordFrame(shape);
    ASSERT_EQ(p.points.size(), shape.points.size());
    for (std::size_t i = 0; i < p.points.size(); ++i) {
        EXPECT_EQ(p.points[i].x, shape.points[i].x);
        EXPECT_EQ(p.points[i].y, shape.points[i].y);
    }
    EXPECT_EQ(p.points[p.leadingEdge], (MmPoint{0, 0}));
}

// A listing whose trailing edge is open, twice as large, moved, and turned
// by a degree about its leading edge comes back to its chord frame: the
// middle of its two trailing-edge points at (1, 0).
TEST(RibOutline, ChordFrameTurnsAndScales) {
    const double a = std::numbers::pi / 180;
    std::vector<ProfilePoint> turned;
    const std::vector<ProfilePoint> plainPoints = nacaPoints({0, 0, 0.12});
    for (const ProfilePoint& p : plainPoints) {
        turned.push_back(
            {3 + 2 * (p.x * std::cos(a) - p.y * std::sin(a)), 1 + 2 * (p.x * std::sin(a) + p.y * std::cos(a))});
    }
    const ChordProfile back = chordFrame(readProfile(LineList(listingOf(turned))));
    const ChordProfile plain = chordFrame(readProfile(LineList(listingOf(plainPoints))));
    EXPECT_EQ(back.leadingEdge, plain.leadingEdge);
    EXPECT_NEAR(back.points.front().x, 1, 1e-6);
    EXPECT_NEAR(back.points.front().y, -back.points.back().y, 1e-6);
    ASSERT_EQ(back.points.size(), plain.points.size());
    for (std::size_t i = 0; i < back.points.size(); ++i) {
        EXPECT_NEAR(back.points[i].x, plain.points[i].x, 2e-6);
        EXPECT_NEAR(back.points[i].y, plain.points[i].y, 2e-6);
    }
}

TEST(RibOutline, RefusesAnOpenLine) {
    EXPECT_THROW(chordFrame(readProfile(LineList("Ligne\r\n0 0\r\n1 0\r\n"))), RibError);
}

// Blending a profile with itself gives its own resampled points, which lie
// on its outline and keep its thickness.
TEST(RibOutline, BlendingAProfileWithItselfReturnsIt) {
    const ChordProfile p = chordFrame(nacaShape(0.12, 100));
    const ChordProfile b = blended(p, p, 0.37, 80);
    const ChordProfile r = resampled(p, 80);
    ASSERT_EQ(b.points.size(), 161u);
    EXPECT_EQ(b.points[b.leadingEdge], (MmPoint{0, 0}));
    for (std::size_t i = 0; i < b.points.size(); ++i) {
        EXPECT_NEAR(b.points[i].x, r.points[i].x, 1e-15);
        EXPECT_NEAR(b.points[i].y, r.points[i].y, 1e-15);
        EXPECT_LT(distanceTo(p.points, b.points[i]), 1e-12);
    }
    EXPECT_NEAR(thicknessOf(scaledTo(b, 200).points), thicknessOf(scaledTo(p, 200).points), 0.02);
}

// NACA 0012 at the root and 0006 at the tip: the middle rib is 9 % thick.
TEST(RibOutline, MiddleOfTwelveAndSixIsNine) {
    WingPanel w = plainWing(3);
    const ProfileShape root = nacaShape(0.12, 100), tip = nacaShape(0.06, 100);
    const RibSet set = makeRibSet(w, root, "NACA 0012", &tip, "NACA 0006");
    ASSERT_EQ(set.ribs.size(), 3u);
    EXPECT_EQ(set.name, "NACA 0012 / NACA 0006");
    EXPECT_NEAR(thicknessOf(set.ribs[0].outline.points), 24, 0.02);
    EXPECT_NEAR(thicknessOf(set.ribs[1].outline.points), 18, 0.02);
    EXPECT_NEAR(thicknessOf(set.ribs[2].outline.points), 12, 0.02);
}

// The same listing at root and tip: each rib is its points, scaled.
TEST(RibSet, OneListingGivesItsOwnPoints) {
    WingPanel w = plainWing(4);
    w.tipChord = 110;
    w.span = 300;
    w.stations = {0, 50, 200, 300};
    const ProfileShape shape = nacaShape(0.12);
    const RibSet set = makeRibSet(w, shape, "NACA 0012", nullptr, "");
    ASSERT_EQ(set.ribs.size(), 4u);
    const double chords[] = {200, 185, 140, 110};
    for (std::size_t i = 0; i < 4; ++i) {
        const Rib& rib = set.ribs[i];
        EXPECT_EQ(rib.number, static_cast<int>(i) + 1);
        EXPECT_EQ(rib.station, w.stations[i]);
        EXPECT_NEAR(rib.chord, chords[i], 1e-12);
        ASSERT_EQ(rib.outline.points.size(), shape.points.size());
        for (std::size_t k = 0; k < rib.outline.points.size(); ++k) {
            EXPECT_NEAR(rib.outline.points[k].x, shape.points[k].x * chords[i], 1e-12);
            EXPECT_NEAR(rib.outline.points[k].y, shape.points[k].y * chords[i], 1e-12);
        }
        EXPECT_NEAR(rib.cut.box.width(), chords[i], 1e-9);
    }
}

TEST(RibSet, SweepAndTwistGrowAlongTheSpan) {
    WingPanel w = plainWing(5);
    w.sweep = 40;
    w.twist = -3;
    const RibSet set = makeRibSet(w, nacaShape(0.12), "N", nullptr, "");
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(set.ribs[i].sweep, 10.0 * static_cast<double>(i), 1e-12);
        EXPECT_NEAR(set.ribs[i].twist, -0.75 * static_cast<double>(i), 1e-12);
    }
}

double areaOf(const WingPanel& w) { return makeRibSet(w, nacaShape(0.12, 100), "N", nullptr, "").ribs[0].cut.area; }

TEST(RibCuts, SparNotchTakesItsArea) {
    WingPanel w = plainWing(2);
    w.capStrips = 1.5;
    const double whole = areaOf(w);
    for (const SparFace face : {SparFace::upper, SparFace::lower}) {
        w.spars = {Spar{30, face, 5, 5, 0}};
        EXPECT_NEAR(whole - areaOf(w), 25, 0.5);
    }
    w.spars = {Spar{30, SparFace::tube, 0, 0, 6}};
    EXPECT_NEAR(whole - areaOf(w), 9 * std::numbers::pi, 0.1);
}

TEST(RibCuts, CutBacksShortenTheRibSquare) {
    WingPanel w = plainWing(2);
    w.leadingEdgeDepth = 5;
    w.trailingEdgeDepth = 12;
    const Rib rib = makeRibSet(w, nacaShape(0.12), "N", nullptr, "").ribs[0];
    EXPECT_NEAR(rib.cut.box.left, 5, 1e-9);
    EXPECT_NEAR(rib.cut.box.right, 188, 1e-9);
    // The cut at the leading edge is one straight vertical edge.
    int onCut = 0;
    for (const MmPoint& p : rib.cut.pieces.at(0).outer) onCut += std::abs(p.x - 5) < 1e-9;
    EXPECT_EQ(onCut, 2);
}

// A uniform offset larger than half the thickness leaves nothing; a smaller
// one ends by itself short of the trailing edge, where the skins meet.
TEST(RibCuts, OffsetEndsWhereTheSkinsMeet) {
    WingPanel w = plainWing(2);
    w.capStrips = 1.5;
    const Rib rib = makeRibSet(w, nacaShape(0.12, 100), "N", nullptr, "").ribs[0];
    EXPECT_GT(rib.cut.box.left, 1.4);
    EXPECT_LT(rib.cut.box.right, 200 - 3);
    EXPECT_EQ(rib.cut.pieceCount, 1u);
    w.capStrips = 13;
    const RibSet gone = makeRibSet(w, nacaShape(0.12), "N", nullptr, "");
    EXPECT_EQ(gone.ribs[0].cut.pieceCount, 0u);
    EXPECT_EQ(gone.warnings.front(), "nervure 1 : il ne reste rien de la nervure");
}

// The area inside a closed polyline, either way round.
double areaOf(const std::vector<MmPoint>& ring) {
    double twice = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const MmPoint a = ring[i], b = ring[(i + 1) % ring.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

// A damaged listing's outline that runs out of the nose and back along one
// line (a spike, which Boost.Geometry's buffer takes for no polygon and
// stops at in a build with assertions): offset as the outline without it.
TEST(RibCuts, OutlineRunningBackOnItselfIsOffset) {
    std::istringstream text(
        testing::readFile(std::filesystem::path(NORMAPROFIL_TEST_DATA_DIR) / "ribs" / "nose-on-one-line.txt"));
    ChordProfile outline;
    std::string line;
    while (std::getline(text, line)) {
        if (line.empty() || line[0] == '#') continue;
        MmPoint p;
        std::istringstream(line) >> p.x >> p.y;
        if (p == MmPoint{}) outline.leadingEdge = outline.points.size();
        outline.points.push_back(p);
    }
    ASSERT_EQ(outline.points.size(), 101u);
    WingPanel w = plainWing(2);
    w.capStrips = 2.5098039215686274;
    const std::vector<RibPiece> pieces = offsetPieces(outline, w, 226.50588235294117);
    ASSERT_EQ(pieces.size(), 1u);
    const double area = areaOf(pieces[0].outer);
    EXPECT_GT(area, 0);
    EXPECT_LT(area, areaOf(outline.points));
    for (const MmPoint& p : pieces[0].outer) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        // Round joins are 64-sided: their corners lie up to 0.12 % nearer.
        EXPECT_GE(distanceTo(outline.points, p), 2.5098039215686274 * 0.998);
    }
}

// A flat listing, both surfaces on one line: no rib, with or without skins.
// On a slope, the chord frame's turn leaves the points off the line by
// rounding alone.
TEST(RibCuts, FlatProfileLeavesNothing) {
    const std::vector<ProfilePoint> onTheChord{{1, 0}, {0.5, 0}, {0.25, 0}, {0, 0}, {0.25, 0}, {0.5, 0}, {1, 0}};
    const std::vector<ProfilePoint> onASlope{{1, 0.1},    {0.5, 0.05}, {0.3, 0.03}, {0, 0},
                                             {0.3, 0.03}, {0.7, 0.07}, {1, 0.1}};
    for (const auto& points : {onTheChord, onASlope}) {
        for (const double skin : {0.0, 1.0}) {
            SCOPED_TRACE(::testing::Message() << points[1].y << " " << skin);
            WingPanel w = plainWing(2);
            w.capStrips = skin;
            const RibSet set = makeRibSet(w, readProfile(LineList(listingOf(points))), "Plat", nullptr, "");
            EXPECT_TRUE(set.ribs[0].cut.pieces.empty());
            ASSERT_FALSE(set.warnings.empty());
            EXPECT_EQ(set.warnings.front(), "nervure 1 : il ne reste rien de la nervure");
        }
    }
}

// Sheeting thicker than the cap strips: a square step where it stops.
TEST(RibCuts, SheetingStopsSquare) {
    WingPanel w = plainWing(2);
    w.capStrips = 1;
    w.upperSheeting = SheetingRange{3, 0, 50};
    const Rib rib = makeRibSet(w, nacaShape(0.12, 100), "N", nullptr, "").ribs[0];
    // Just before 50 % the upper surface is 3 mm under the profile, just
    // after 1 mm: both measured along the normal of a nearly flat surface.
    const auto topAt = [](const std::vector<MmPoint>& ring, double x) {
        double top = -INFINITY;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const MmPoint a = ring[i], b = ring[(i + 1) % ring.size()];
            if ((a.x - x) * (b.x - x) > 0 || a.x == b.x) continue;
            top = std::max(top, a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y));
        }
        return top;
    };
    const Naca naca{0, 0, 0.12};
    const std::vector<MmPoint>& outer = rib.cut.pieces.at(0).outer;
    EXPECT_NEAR(200 * naca.halfThickness(0.47) - topAt(outer, 94), 3, 0.02);
    EXPECT_NEAR(200 * naca.halfThickness(0.53) - topAt(outer, 106), 1, 0.02);
}

// Each rib turned by its twist about its pivot: every tab's foot stands on
// the one board line, hauteur below the root rib's lowest point.
TEST(RibCuts, TabsStandOnOneBoardLine) {
    WingPanel w = plainWing(5);
    w.tipChord = 150;
    w.twist = -4;
    w.pivot = 30;
    w.capStrips = 1.5;
    w.tabs = BuildingTabs{8, {5, 80}, 6};
    const RibSet set = makeRibSet(w, readProfile(LineList(listingOf(closedNaca({0.04, 0.4, 0.12})))), "N", nullptr, "");
    ASSERT_TRUE(set.boardLine);
    // The root rib's lowest point, the profile less its cap strips.
    const RibSet root =
        makeRibSet(plainWing(2), readProfile(LineList(listingOf(closedNaca({0.04, 0.4, 0.12})))), "N", nullptr, "");
    double rootLowest = INFINITY;
    for (const MmPoint& p : root.ribs[0].outline.points) rootLowest = std::min(rootLowest, p.y);
    EXPECT_NEAR(*set.boardLine, rootLowest + 1.5 - 8, 0.05);
    for (const Rib& rib : set.ribs) {
        EXPECT_TRUE(set.warnings.empty()) << set.warnings.front();
        const double a = -rib.twist * std::numbers::pi / 180, pivot = 0.3 * rib.chord;
        const auto height = [&](MmPoint p) { return std::sin(a) * (p.x - pivot) + std::cos(a) * p.y; };
        // The feet: the points of the outline lowest once turned, two per tab.
        std::vector<double> heights;
        for (const MmPoint& p : rib.cut.pieces.at(0).outer) heights.push_back(height(p));
        std::sort(heights.begin(), heights.end());
        ASSERT_GE(heights.size(), 5u);
        for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(heights[k], *set.boardLine, 1e-9) << rib.number;
        EXPECT_GT(heights[4], *set.boardLine + 1) << rib.number;
    }
}

struct CheckCase {
    const char* what;
    void (*change)(WingPanel&);
    std::vector<std::string> warnings;  // of the root rib, 200 mm, NACA 0012
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.what; }

class RibChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(RibChecks, WarnNamingTheRib) {
    WingPanel w = plainWing(2);
    w.tipChord = 200;
    w.capStrips = 1.5;
    GetParam().change(w);
    const RibSet set = makeRibSet(w, nacaShape(0.12, 100), "N", nullptr, "");
    std::vector<std::string> rootWarnings;
    for (const std::string& warning : set.warnings) {
        if (warning.starts_with("nervure 1 : ")) rootWarnings.push_back(warning);
    }
    EXPECT_EQ(rootWarnings, GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RibChecks,
    ::testing::Values(CheckCase{"clean",
                                [](WingPanel& w) {
                                    w.spars = {Spar{30, SparFace::upper, 5, 5, 0}};
                                },
                                {}},
                      CheckCase{"deep notch",
                                [](WingPanel& w) {
                                    w.spars = {Spar{30, SparFace::upper, 5, 22, 0}};
                                },
                                {"nervure 1 : le longeron à 30 % coupe la nervure de part en part",
                                 "nervure 1 : la nervure est en 2 morceaux"}},
                      CheckCase{"thin web under a notch",
                                [](WingPanel& w) {
                                    w.spars = {Spar{30, SparFace::lower, 5, 20.5, 0}};
                                },
                                {"nervure 1 : le longeron à 30 % ne laisse que 0,51 mm de voile (1 mm demandé)"}},
                      CheckCase{"tube too large",
                                [](WingPanel& w) {
                                    w.spars = {Spar{30, SparFace::tube, 0, 0, 19}};
                                    w.lighteningWeb = 2;
                                },
                                {"nervure 1 : le longeron à 30 % ne laisse que 1 mm de voile (2 mm demandé)"}},
                      CheckCase{"spar in the cut-backs",
                                [](WingPanel& w) {
                                    w.leadingEdgeDepth = 10;
                                    w.trailingEdgeDepth = 20;
                                    w.spars = {Spar{4, SparFace::upper, 5, 2, 0}, Spar{91, SparFace::lower, 5, 1, 0}};
                                },
                                {"nervure 1 : le longeron à 4 % est dans la découpe du bord d'attaque",
                                 "nervure 1 : le longeron à 91 % est dans la découpe du bord de fuite"}},
                      CheckCase{"pin off the rib",
                                [](WingPanel& w) {
                                    w.trailingEdgeDepth = 20;
                                    w.pins = {50, 95};
                                    w.pinDiameter = 2;
                                },
                                {"nervure 1 : le repère à 95 % tombe hors de la nervure"}},
                      CheckCase{"tab behind the trailing edge",
                                [](WingPanel& w) {
                                    w.trailingEdgeDepth = 20;
                                    w.tabs = BuildingTabs{5, {20, 97}, 6};
                                },
                                {"nervure 1 : la patte à 97 % n'a pas de nervure au-dessus de la planche"}}),
    [](const ::testing::TestParamInfo<CheckCase>& param) {
        std::string name;
        for (const char* c = param.param.what; *c != '\0'; ++c) name += *c == ' ' || *c == '-' ? '_' : *c;
        return name;
    });

// Lightening holes between the spars: as large as the web allows, none
// where they would not fit.
TEST(RibCuts, LighteningHolesKeepTheirWeb) {
    WingPanel w = plainWing(2);
    w.capStrips = 1.5;
    w.spars = {Spar{25, SparFace::upper, 5, 5, 0}, Spar{28, SparFace::lower, 3, 3, 0},
               Spar{60, SparFace::tube, 0, 0, 4}};
    w.lighteningWeb = 3;
    const Rib rib = makeRibSet(w, nacaShape(0.12, 100), "N", nullptr, "").ribs[0];
    std::vector<RibCircle> holes;
    for (const RibCircle& c : rib.cut.circles) {
        if (c.kind == HoleKind::lightening) holes.push_back(c);
    }
    ASSERT_EQ(holes.size(), 1u);  // the bay from 25 % to 28 % is too short
    const RibCircle& hole = holes[0];
    EXPECT_GT(hole.centre.x, 56 + 1.5);
    EXPECT_LT(hole.centre.x, 120 - 2);
    double least = INFINITY;
    for (const RibPiece& piece : rib.cut.pieces) least = std::min(least, distanceTo(piece.outer, hole.centre));
    EXPECT_NEAR(least - hole.radius, 3, 0.01);
    EXPECT_GE(std::hypot(hole.centre.x - 120, hole.centre.y) - 2 - hole.radius, 3 - 1e-6);
    EXPECT_GT(hole.radius, 5);
}

}  // namespace
}  // namespace normaprofil

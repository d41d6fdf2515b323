// Nesting: the placement of plain shapes whose best places follow from
// their sizes, and rib sets of every kind checked with Boost.Geometry on
// what they give: no two parts closer than the gap (a part in a hole as far
// from the hole's edge), every part inside its sheet by the margin, each
// part its own cuts turned only as the grain allows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <boost/geometry.hpp>

#include "boost_shapes.h"
#include "line_list.h"
#include "nesting.h"
#include "nesting_sets.h"
#include "rib_set.h"
#include "rib_sheets.h"

namespace normaprofil {
namespace {

namespace bg = boost::geometry;
using shapes::Polygon;
using shapes::Shape;
using testing::SetCase;
using testing::setCases;

std::vector<MmPoint> rectangle(double left, double bottom, double right, double top) {
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

NestPart block(double width, double height) { return {{rectangle(0, 0, width, height)}, {}}; }

MmBox placedBox(const NestPart& part, const PartPlacement& placed) {
    MmBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const auto& ring : part.rings) {
        for (const MmPoint& p : ring) {
            const MmPoint q = oriented(p, placed.orientation);
            const double x = q.x + placed.offset.x, y = q.y + placed.offset.y;
            box = {std::min(box.left, x), std::min(box.bottom, y), std::max(box.right, x), std::max(box.top, y)};
        }
    }
    return box;
}

// Six blocks of 300 x 40 mm on a 1000 x 100 mm sheet: two to a column, the
// next column the gap away, to the half millimetre of the placement's
// columns past it.
TEST(Nesting, BlocksStandInColumnsTheGapApart) {
    const NestLayout layout = nestParts(std::vector<NestPart>(6, block(300, 40)), NestSettings{});
    ASSERT_EQ(layout.sheets, 1u);
    std::vector<MmBox> boxes;
    for (const PartPlacement& placed : layout.placements) boxes.push_back(placedBox(block(300, 40), placed));
    std::sort(boxes.begin(), boxes.end(),
              [](const MmBox& a, const MmBox& b) { return a.left != b.left ? a.left < b.left : a.bottom < b.bottom; });
    const double lefts[] = {5, 5, 308.5, 308.5, 612, 612};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].left, lefts[i]) << i;
        EXPECT_NEAR(boxes[i].bottom, i % 2 == 0 ? 5 : 48, 1e-5) << i;
    }
    EXPECT_EQ(layout.lastLength, 912 + 5);
}

// Right triangles pair into rectangles when the second is turned by half a
// turn; mirrored only where allowed; a block too tall for the sheet takes
// a quarter turn where the grain is free, and stands alone otherwise.
TEST(Nesting, OrientationsAreTheAllowedOnes) {
    const NestPart triangle{{{{0, 0}, {200, 0}, {0, 80}}}, {}};
    const NestLayout pair = nestParts({triangle, triangle}, NestSettings{});
    ASSERT_EQ(pair.sheets, 1u);
    EXPECT_EQ(pair.placements[0].orientation, (Orientation{0, false}));
    EXPECT_EQ(pair.placements[1].orientation, (Orientation{2, false}));
    // Side by side along their slopes: far shorter than two boxes.
    EXPECT_LT(pair.lastLength, 5 + 200 + 3 + 20 + 5);

    NestSettings mirrors;
    mirrors.orientations = {{0, false}, {2, false}, {0, true}, {2, true}};
    const NestLayout four = nestParts(std::vector<NestPart>(4, triangle), mirrors);
    for (const PartPlacement& placed : four.placements) {
        EXPECT_EQ(placed.orientation.quarterTurns % 2, 0);
    }

    const NestPart tall = block(80, 95);
    const NestLayout along = nestParts({tall}, NestSettings{});
    ASSERT_EQ(along.placements.size(), 1u);
    EXPECT_FALSE(along.placements[0].fits);
    EXPECT_FALSE(fitsSheet(tall, NestSettings{}));
    NestSettings free;
    free.orientations = {{0, false}, {2, false}, {1, false}, {3, false}};
    const NestLayout turned = nestParts({tall, tall}, free);
    EXPECT_TRUE(fitsSheet(tall, free));
    EXPECT_EQ(turned.sheets, 1u);
    for (const PartPlacement& placed : turned.placements) {
        EXPECT_TRUE(placed.fits);
        EXPECT_EQ(placed.orientation.quarterTurns % 2, 1);
        const MmBox box = placedBox(tall, placed);
        EXPECT_GE(box.bottom, 5 - 1e-9);
        EXPECT_LE(box.top, 95 + 1e-9);
    }
}

// A frame with a round hole of radius 35 mm takes a 40 mm square (its
// corners 28.3 mm from its centre, 31.3 mm with the gap) and not a 48 mm
// one (36.9 mm); one part to a hole.
TEST(Nesting, SmallPartsGoIntoHolesWithTheGapAllRound) {
    const NestPart frame{{rectangle(0, 0, 200, 80)}, {{{100, 40}, 35}}};
    const NestLayout layout = nestParts({frame, block(40, 40), block(40, 40), block(48, 48)}, NestSettings{});
    ASSERT_EQ(layout.placements.size(), 4u);
    EXPECT_FALSE(layout.placements[0].inHole);
    EXPECT_NE(layout.placements[1].inHole, layout.placements[2].inHole);
    EXPECT_FALSE(layout.placements[3].inHole);
    const std::size_t guest = layout.placements[1].inHole ? 1 : 2;
    const MmPoint centre = oriented({100, 40}, layout.placements[0].orientation);
    const MmPoint hole{centre.x + layout.placements[0].offset.x, centre.y + layout.placements[0].offset.y};
    const NestPart square = block(40, 40);
    for (const MmPoint& p : square.rings[0]) {
        const MmPoint q = oriented(p, layout.placements[guest].orientation);
        const double x = q.x + layout.placements[guest].offset.x, y = q.y + layout.placements[guest].offset.y;
        EXPECT_LE(std::hypot(x - hole.x, y - hole.y), 35 - 3);
    }
}

// More parts than a sheet holds go onto as few sheets as their area asks:
// 40 blocks of 150 x 25 (three rows of six to a sheet).
TEST(Nesting, AsFewSheetsAsTheyNeed) {
    const NestLayout layout = nestParts(std::vector<NestPart>(40, block(150, 25)), NestSettings{});
    EXPECT_EQ(layout.sheets, 3u);
    std::vector<int> perSheet(layout.sheets);
    for (const PartPlacement& placed : layout.placements) ++perSheet[placed.sheet];
    EXPECT_EQ(perSheet[0], 18);
    EXPECT_EQ(perSheet[1], 18);
    EXPECT_EQ(perSheet[2], 4);
}

// The outer rings of a nested rib (those inside no other) as one shape.
Shape outerShape(const NestedRib& rib) {
    Shape shape;
    for (std::size_t i = 0; i < rib.cuts.size(); ++i) {
        const Polygon ring = shapes::polygonOf(rib.cuts[i]);
        bool outer = true;
        for (std::size_t j = 0; j < rib.cuts.size() && outer; ++j) {
            if (j != i && bg::within(rib.cuts[i].front(), shapes::polygonOf(rib.cuts[j]))) outer = false;
        }
        if (outer) shape.push_back(ring);
    }
    return shape;
}

MmBox boxOf(const Shape& shape) {
    const auto box = bg::return_envelope<bg::model::box<MmPoint>>(shape);
    return {box.min_corner().x, box.min_corner().y, box.max_corner().x, box.max_corner().y};
}

// Where every point of `guest` lies within one of `host`'s holes by the
// gap, that hole; -1 where it lies in none.
int holeHolding(const NestedRib& host, const Shape& guest, double gap) {
    for (std::size_t h = 0; h < host.circles.size(); ++h) {
        const RibCircle& c = host.circles[h];
        bool inside = true;
        for (const Polygon& p : guest) {
            for (const MmPoint& q : p.outer()) {
                inside = inside && std::hypot(q.x - c.centre.x, q.y - c.centre.y) <= c.radius - gap;
            }
        }
        if (inside) return static_cast<int>(h);
    }
    return -1;
}

// Each nested rib is its own cutter's paths moved by one of the allowed
// orientations and a translation, point for point.
void expectOwnCuts(const RibSet& set, const NestedRib& nested, const NestSettings& settings) {
    const auto allowed = std::find(settings.orientations.begin(), settings.orientations.end(), nested.orientation);
    EXPECT_NE(allowed, settings.orientations.end()) << "nervure " << nested.number;
    const Rib& rib =
        *std::find_if(set.ribs.begin(), set.ribs.end(), [&](const Rib& r) { return r.number == nested.number; });
    const auto own = cutterPaths(rib.cut.pieces, set.wing.kerf / 2);
    ASSERT_EQ(own.size(), nested.cuts.size());
    const MmPoint first = oriented(own[0][0], nested.orientation);
    const MmPoint shift{nested.cuts[0][0].x - first.x, nested.cuts[0][0].y - first.y};
    for (std::size_t r = 0; r < own.size(); ++r) {
        ASSERT_EQ(own[r].size(), nested.cuts[r].size());
        for (std::size_t i = 0; i < own[r].size(); ++i) {
            const MmPoint q = oriented(own[r][i], nested.orientation);
            EXPECT_NEAR(nested.cuts[r][i].x, q.x + shift.x, 1e-9);
            EXPECT_NEAR(nested.cuts[r][i].y, q.y + shift.y, 1e-9);
        }
    }
    // The chord line along the sheet's length, as the grain runs.
    if (nested.orientation.quarterTurns % 2 == 0) {
        EXPECT_EQ(nested.chordLine[0].y, nested.chordLine[1].y);
    }
}

TEST(RibNesting, PartsKeepTheGapTheMarginAndTheGrain) {
    for (const SetCase& c : setCases()) {
        SCOPED_TRACE(c.name);
        const RibSet& set = c.set;
        const NestSettings settings = nestSettings(set.wing);
        const Nesting nesting = nestRibs(set);
        std::size_t cut = 0;
        for (const Rib& rib : set.ribs) cut += rib.cut.pieces.empty() ? 0u : 1u;
        ASSERT_EQ(nesting.ribs.size(), cut);
        EXPECT_GT(nesting.used, 0);
        EXPECT_LE(nesting.used, 1);

        std::vector<Shape> outers;
        std::vector<MmBox> boxes;
        for (const NestedRib& rib : nesting.ribs) {
            expectOwnCuts(set, rib, settings);
            outers.push_back(outerShape(rib));
            boxes.push_back(boxOf(outers.back()));
            ASSERT_LT(rib.board, nesting.boards.size());
            const MmBox& board = nesting.boards[rib.board];
            const MmBox& box = boxes.back();
            EXPECT_GE(box.left - board.left, settings.margin - 1e-9) << rib.number;
            EXPECT_GE(box.bottom - board.bottom, settings.margin - 1e-9) << rib.number;
            EXPECT_GE(board.right - box.right, settings.margin - 1e-9) << rib.number;
            EXPECT_GE(board.top - box.top, settings.margin - 1e-9) << rib.number;
        }
        for (std::size_t a = 0; a < outers.size(); ++a) {
            for (std::size_t b = 0; b < outers.size(); ++b) {
                if (a == b || nesting.ribs[a].board != nesting.ribs[b].board) continue;
                const MmBox &p = boxes[a], &q = boxes[b];
                if (p.left > q.right + settings.gap || q.left > p.right + settings.gap ||
                    p.bottom > q.top + settings.gap || q.bottom > p.top + settings.gap) {
                    continue;
                }
                if (holeHolding(nesting.ribs[a], outers[b], settings.gap) >= 0) continue;
                if (a > b && holeHolding(nesting.ribs[b], outers[a], settings.gap) < 0) {
                    EXPECT_GE(bg::distance(outers[a], outers[b]), settings.gap - 1e-9)
                        << "nervures " << nesting.ribs[a].number << " et " << nesting.ribs[b].number;
                }
            }
        }
        if (std::string(c.name) == "one rib") {
            EXPECT_EQ(nesting.boards.size(), 1u);
        }
    }
}

}  // namespace
}  // namespace normaprofil

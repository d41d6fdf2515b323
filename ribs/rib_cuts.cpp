// The rib's overlays (union, difference, intersection) and distances by
// Boost.Geometry; the buffers stand in rib_offsets.cpp.
#include "rib_cuts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <boost/geometry.hpp>

#include "boost_shapes.h"

namespace normaprofil {
namespace shapes {

namespace bg = boost::geometry;

Polygon polygonOf(const std::vector<MmPoint>& points) {
    Polygon p;
    p.outer().assign(points.begin(), points.end());
    bg::correct(p);
    return p;
}

Polygon disk(MmPoint centre, double radius) {
    std::vector<MmPoint> points;
    for (int i = 0; i < pointsPerCircle; ++i) {
        const double a = 2 * std::numbers::pi * i / pointsPerCircle;
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return polygonOf(points);
}

Shape unite(const Shape& a, const Shape& b) {
    if (a.empty()) return b;
    Shape out;
    bg::union_(a, b, out);
    return out;
}

Shape minus(const Shape& a, const Shape& b) {
    if (b.empty() || a.empty()) return a;
    Shape out;
    bg::difference(a, b, out);
    return out;
}

namespace {

std::vector<MmPoint> pointsOf(const Ring& ring) {
    std::vector<MmPoint> points(ring.begin(), ring.end());
    if (points.size() > 1 && points.front() == points.back()) points.pop_back();
    return points;
}

}  // namespace

std::vector<RibPiece> piecesOf(const Shape& shape) {
    std::vector<RibPiece> pieces;
    for (const Polygon& p : shape) {
        RibPiece piece{pointsOf(p.outer()), {}};
        for (const Ring& inner : p.inners()) piece.inners.push_back(pointsOf(inner));
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

Shape shapeOf(const std::vector<RibPiece>& pieces) {
    Shape shape;
    for (const RibPiece& piece : pieces) {
        Polygon p;
        p.outer().assign(piece.outer.begin(), piece.outer.end());
        for (const auto& inner : piece.inners) p.inners().emplace_back(inner.begin(), inner.end());
        bg::correct(p);
        shape.push_back(std::move(p));
    }
    return shape;
}

}  // namespace shapes

namespace {

using namespace shapes;
namespace bg = boost::geometry;

constexpr double minLighteningRadius = 1;  // mm: a smaller hole is left out
const double nan = std::numeric_limits<double>::quiet_NaN();

Polygon rectangle(double left, double bottom, double right, double top) {
    return polygonOf({{left, bottom}, {left, top}, {right, top}, {right, bottom}});
}

// The profile less the offsets.
Shape offsetShape(const ChordProfile& outline, const WingPanel& wing, double chord) {
    return offsetProfile(outline.points, outline.leadingEdge, wing, chord);
}

// The profile less the offsets and the cut-backs.
Shape body(const ChordProfile& outline, const WingPanel& wing, double chord) {
    const Shape offset = offsetShape(outline, wing, chord);
    if (wing.leadingEdgeDepth == 0 && wing.trailingEdgeDepth == 0) return offset;
    const double reach = 10 * chord + 1;
    Shape out;
    bg::intersection(offset, only(rectangle(wing.leadingEdgeDepth, -reach, chord - wing.trailingEdgeDepth, reach)),
                     out);
    return out;
}

// The lowest and highest points of the shape's outlines above x; nothing
// where no outline reaches.
struct Span {
    double bottom = 0;
    double top = 0;
};
std::optional<Span> spanAt(const Shape& shape, double x) {
    std::optional<Span> span;
    const auto scan = [&](const Ring& ring) {
        for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
            const MmPoint a = ring[i], b = ring[i + 1];
            if ((a.x - x) * (b.x - x) > 0 || a.x == b.x) continue;
            const double y = a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
            if (!span) span = Span{y, y};
            span->bottom = std::min(span->bottom, y);
            span->top = std::max(span->top, y);
        }
    };
    for (const Polygon& p : shape) {
        scan(p.outer());
        for (const Ring& inner : p.inners()) scan(inner);
    }
    return span;
}

// The rib turned by its twist about its pivot, which stays at height 0.
struct Turn {
    double angle = 0;  // radians, anticlockwise: a nose-down twist is positive here
    double pivotX = 0;
    Turn(const WingPanel& wing, const RibPlacement& placement)
        : angle(-placement.twist * std::numbers::pi / 180), pivotX(wing.pivot * placement.chord / 100) {}
    double heightOf(MmPoint p) const { return std::sin(angle) * (p.x - pivotX) + std::cos(angle) * p.y; }
};

// How much material the shape has on the vertical line at x: the lengths
// between its outlines' crossings, taken in pairs from the bottom.
double materialAt(const Shape& shape, double x) {
    std::vector<double> ys;
    const auto scan = [&](const Ring& ring) {
        for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
            const MmPoint a = ring[i], b = ring[i + 1];
            // Each crossing once: a segment counts from its lower x end, not its upper.
            if ((a.x <= x) == (b.x <= x)) continue;
            ys.push_back(a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y));
        }
    };
    for (const Polygon& p : shape) {
        scan(p.outer());
        for (const Ring& inner : p.inners()) scan(inner);
    }
    std::sort(ys.begin(), ys.end());
    double length = 0;
    for (std::size_t i = 0; i + 1 < ys.size(); i += 2) length += ys[i + 1] - ys[i];
    return length;
}

double lowestOf(const Shape& shape, const Turn& turn) {
    double lowest = std::numeric_limits<double>::infinity();
    for (const Polygon& p : shape) {
        for (const MmPoint& q : p.outer()) lowest = std::min(lowest, turn.heightOf(q));
    }
    return std::isfinite(lowest) ? lowest : 0;
}

// How far `centre` is from the shape's outlines; negative outside it.
double depthIn(const Shape& shape, MmPoint centre) {
    if (shape.empty()) return -1;
    bg::model::multi_linestring<Line> outlines;
    for (const Polygon& p : shape) {
        outlines.emplace_back(p.outer().begin(), p.outer().end());
        for (const Ring& inner : p.inners()) outlines.emplace_back(inner.begin(), inner.end());
    }
    const double distance = bg::distance(centre, outlines);
    return bg::covered_by(centre, shape) ? distance : -distance;
}

double halfWidth(const Spar& spar) { return spar.face == SparFace::tube ? spar.diameter / 2 : spar.width / 2; }

// The spars' notches, each perpendicular to the chord, as deep as asked
// from the surface at the spar's middle.
Shape notches(const Shape& rib, const WingPanel& wing, double chord) {
    Shape cut;
    const double reach = 10 * chord + 1;
    for (const Spar& spar : wing.spars) {
        if (spar.face == SparFace::tube) continue;
        const double x = spar.position * chord / 100;
        const std::optional<Span> span = spanAt(rib, x);
        if (!span) continue;
        const Polygon notch =
            spar.face == SparFace::upper
                ? rectangle(x - spar.width / 2, span->top - spar.height, x + spar.width / 2, reach)
                : rectangle(x - spar.width / 2, -reach, x + spar.width / 2, span->bottom + spar.height);
        cut = unite(cut, only(notch));
    }
    return cut;
}

// The largest hole between two spars that keeps `web` from every outline
// and round hole: a search over centres across the bay, then a finer one
// round the best.
std::optional<RibCircle> lighteningHole(const Shape& rib, const std::vector<RibCircle>& others, double left,
                                        double right, double web) {
    const auto radiusAt = [&](MmPoint c) {
        if (c.x <= left || c.x >= right) return -1.0;
        double r = depthIn(rib, c) - web;
        for (const RibCircle& o : others)
            r = std::min(r, std::hypot(c.x - o.centre.x, c.y - o.centre.y) - o.radius - web);
        return r;
    };
    constexpr int samples = 24;
    MmPoint best{};
    double bestRadius = -1;
    for (int i = 1; i < samples; ++i) {
        const double x = left + (right - left) * i / samples;
        const std::optional<Span> span = spanAt(rib, x);
        if (!span) continue;
        const MmPoint c{x, (span->bottom + span->top) / 2};
        if (const double r = radiusAt(c); r > bestRadius) {
            bestRadius = r;
            best = c;
        }
    }
    if (bestRadius <= 0) return std::nullopt;
    // A pattern search: the step halves when no neighbour is better.
    for (double step = (right - left) / samples; step > 1e-3;) {
        bool moved = false;
        for (const MmPoint d : {MmPoint{step, 0}, MmPoint{-step, 0}, MmPoint{0, step}, MmPoint{0, -step}}) {
            const MmPoint c{best.x + d.x, best.y + d.y};
            if (const double r = radiusAt(c); r > bestRadius) {
                bestRadius = r;
                best = c;
                moved = true;
            }
        }
        if (!moved) step /= 2;
    }
    if (bestRadius < minLighteningRadius) return std::nullopt;
    return RibCircle{best, bestRadius, HoleKind::lightening};
}

// The building tab at `position` %: from inside the rib down to the board
// line, cut along it so that the foot lies flat once the rib is turned by
// its twist; no wider than the rib between its cut-backs. Nothing where
// the rib has no material or does not reach above the board.
std::optional<Polygon> tab(const Shape& rib, double position, const WingPanel& wing, double chord, const Turn& turn,
                           double boardLine) {
    const BuildingTabs& tabs = *wing.tabs;
    const double middle = position * chord / 100;
    const double left = std::max(middle - tabs.width / 2, wing.leadingEdgeDepth);
    const double right = std::min(middle + tabs.width / 2, chord - wing.trailingEdgeDepth);
    if (!(left < right)) return std::nullopt;
    double bottom = -std::numeric_limits<double>::infinity(), top = std::numeric_limits<double>::infinity();
    for (const double x : {left, (left + right) / 2, right}) {
        const std::optional<Span> span = spanAt(rib, x);
        if (!span) return std::nullopt;
        bottom = std::max(bottom, span->bottom);
        top = std::min(top, span->top);
    }
    if (!(bottom < top)) return std::nullopt;
    const double inside = (bottom + top) / 2;
    // The board line seen from the rib: y such that the point turned
    // stands at boardLine.
    const auto foot = [&](double x) {
        return (boardLine - std::sin(turn.angle) * (x - turn.pivotX)) / std::cos(turn.angle);
    };
    if (!(foot(left) < inside && foot(right) < inside)) return std::nullopt;
    return polygonOf({{left, inside}, {right, inside}, {right, foot(right)}, {left, foot(left)}});
}

}  // namespace

std::vector<RibPiece> offsetPieces(const ChordProfile& outline, const WingPanel& wing, double chord) {
    return piecesOf(offsetShape(outline, wing, chord));
}

double ribLowestPoint(const ChordProfile& outline, const WingPanel& wing, const RibPlacement& placement) {
    return lowestOf(body(outline, wing, placement.chord), Turn(wing, placement));
}

RibCut cutRib(const ChordProfile& outline, const WingPanel& wing, const RibPlacement& placement) {
    const double chord = placement.chord;
    const Shape rib = body(outline, wing, chord);
    const Shape notched = minus(rib, notches(rib, wing, chord));
    RibCut cut;
    RibFindings& found = cut.findings;

    for (const Spar& spar : wing.spars) {
        const double x = spar.position * chord / 100;
        const std::optional<Span> span = spanAt(rib, x);
        if (!span) {
            found.sparWebs.push_back(nan);
            continue;
        }
        switch (spar.face) {
        case SparFace::upper:
        // What every notch leaves at the spar's middle, those from the other
        // surface included.
        case SparFace::lower: found.sparWebs.push_back(materialAt(notched, x)); break;
        case SparFace::tube: {
            const RibCircle hole{{x, (span->bottom + span->top) / 2}, spar.diameter / 2, HoleKind::tube};
            found.sparWebs.push_back(depthIn(notched, hole.centre) - hole.radius);
            cut.circles.push_back(hole);
        } break;
        }
    }
    for (const double position : wing.pins) {
        const RibCircle pin{{position * chord / 100, 0}, wing.pinDiameter / 2, HoleKind::pin};
        const bool inside = spanAt(rib, pin.centre.x).has_value();
        found.pinWebs.push_back(inside ? depthIn(notched, pin.centre) - pin.radius : nan);
        cut.circles.push_back(pin);
    }
    if (wing.lighteningWeb) {
        std::vector<const Spar*> spars;
        for (const Spar& spar : wing.spars) spars.push_back(&spar);
        std::sort(spars.begin(), spars.end(), [](const Spar* a, const Spar* b) { return a->position < b->position; });
        const std::vector<RibCircle> others = cut.circles;
        for (std::size_t i = 0; i + 1 < spars.size(); ++i) {
            const double left = spars[i]->position * chord / 100 + halfWidth(*spars[i]);
            const double right = spars[i + 1]->position * chord / 100 - halfWidth(*spars[i + 1]);
            if (right - left <= 2 * *wing.lighteningWeb) continue;
            if (const auto hole = lighteningHole(notched, others, left, right, *wing.lighteningWeb)) {
                cut.circles.push_back(*hole);
            }
        }
    }

    Shape whole = notched;
    if (wing.tabs && placement.boardLine) {
        const Turn turn(wing, placement);
        found.belowBoard = !rib.empty() && lowestOf(rib, turn) < *placement.boardLine - 1e-6;
        for (const double position : wing.tabs->positions) {
            const auto foot = tab(rib, position, wing, chord, turn, *placement.boardLine);
            found.tabsMissing.push_back(!foot);
            if (foot) whole = unite(whole, only(*foot));
        }
    }

    cut.pieces = piecesOf(whole);
    Shape holes;
    for (const RibCircle& c : cut.circles) holes = unite(holes, only(disk(c.centre, c.radius)));
    const Shape left = minus(whole, holes);
    cut.area = bg::area(left);
    cut.pieceCount = left.size();
    if (!whole.empty()) {
        const auto box = bg::return_envelope<bg::model::box<MmPoint>>(whole);
        cut.box = {box.min_corner().x, box.min_corner().y, box.max_corner().x, box.max_corner().y};
    }
    return cut;
}

}  // namespace normaprofil

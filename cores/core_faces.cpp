#include "core_faces.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "french_texts.h"
#include "rib_cuts.h"
#include "rib_set.h"

namespace normaprofil {
namespace {

constexpr double samePoint = 1e-7;  // mm: closer points are one
constexpr double onOutline = 1e-5;
constexpr double speck = 1;  // mm²  // mm: an edge this close to the skins' outline is part of it
const double sharpTurn = 45 * std::numbers::pi / 180;

double distanceToSegment(MmPoint p, MmPoint a, MmPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double distanceToRings(MmPoint p, const std::vector<std::vector<MmPoint>>& rings) {
    double least = std::numeric_limits<double>::infinity();
    for (const auto& ring : rings) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            least = std::min(least, distanceToSegment(p, ring[i], ring[(i + 1) % ring.size()]));
        }
    }
    return least;
}

double signedArea(const std::vector<MmPoint>& ring) {
    double twice = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const MmPoint a = ring[i], b = ring[(i + 1) % ring.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

bool near(MmPoint a, MmPoint b) { return std::hypot(a.x - b.x, a.y - b.y) <= samePoint; }

// The ring without repeated points, counterclockwise.
std::vector<MmPoint> cleaned(const std::vector<MmPoint>& ring) {
    std::vector<MmPoint> out;
    for (const MmPoint& p : ring) {
        if (out.empty() || !near(out.back(), p)) out.push_back(p);
    }
    while (out.size() > 1 && near(out.front(), out.back())) out.pop_back();
    if (signedArea(out) < 0) std::reverse(out.begin(), out.end());
    return out;
}

// The turn at each point, anticlockwise positive, in radians.
double turnAt(const std::vector<MmPoint>& ring, std::size_t i) {
    const std::size_t n = ring.size();
    const MmPoint a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
    const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}

// The outline as the cut meets it, with each edge marked where it is a cut
// (a slot's side, a cut-back) rather than a part of the skins' outline.
struct Outline {
    std::vector<MmPoint> points;
    std::vector<bool> cut;  // edge i runs from point i to point i + 1
};

// Puts `p` on edge i (between points i and i + 1) and returns its index; a
// point already there is not repeated.
std::size_t insertOnEdge(Outline& o, std::size_t i, MmPoint p) {
    const std::size_t n = o.points.size();
    if (near(p, o.points[i])) return i;
    if (near(p, o.points[(i + 1) % n])) return (i + 1) % n;
    o.points.insert(o.points.begin() + static_cast<std::ptrdiff_t>(i) + 1, p);
    o.cut.insert(o.cut.begin() + static_cast<std::ptrdiff_t>(i) + 1, o.cut[i]);
    return i + 1;
}

// The face's trailing edge (`rear` true) or leading edge: the point of
// greatest (least) x; the middle of the cut-back there, an upright cut; or
// the middle of a flat edge (an open trailing edge), where several points
// share that x. Returns its index, once it is a point of the outline.
std::size_t edgePoint(Outline& o, bool rear) {
    const std::size_t n = o.points.size();
    const double sign = rear ? 1 : -1;
    std::size_t best = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (sign * o.points[i].x > sign * o.points[best].x) best = i;
    }
    const auto upright = [&](std::size_t edge) {
        const MmPoint a = o.points[edge], b = o.points[(edge + 1) % n];
        return o.cut[edge] && std::abs(b.y - a.y) > std::abs(b.x - a.x);
    };
    for (const std::size_t edge : {(best + n - 1) % n, best}) {
        if (upright(edge)) {
            const MmPoint a = o.points[edge], b = o.points[(edge + 1) % n];
            return insertOnEdge(o, edge, {(a.x + b.x) / 2, (a.y + b.y) / 2});
        }
    }
    // The run of points at that x, both ways round.
    const double x = o.points[best].x;
    const auto same = [&](std::size_t i) { return std::abs(o.points[i].x - x) <= samePoint; };
    std::size_t first = best, last = best;
    while (same((first + n - 1) % n) && (first + n - 1) % n != best) first = (first + n - 1) % n;
    while (same((last + 1) % n) && (last + 1) % n != first) last = (last + 1) % n;
    if (first == last) return best;
    const double middle = (o.points[first].y + o.points[last].y) / 2;
    for (std::size_t i = first; i != last; i = (i + 1) % n) {
        const MmPoint a = o.points[i], b = o.points[(i + 1) % n];
        if ((a.y - middle) * (b.y - middle) <= 0) return insertOnEdge(o, i, {x, middle});
    }
    return best;
}

std::string mm(double value) { return frenchMillimetres(value); }

// The least height of the skins' outline across [left, right]: what a slot
// there may take.
double leastThickness(const std::vector<std::vector<MmPoint>>& rings, double left, double right) {
    double least = std::numeric_limits<double>::infinity();
    for (const double x : {left, (left + right) / 2, right}) {
        double bottom = std::numeric_limits<double>::infinity(), top = -bottom;
        for (const auto& ring : rings) {
            for (std::size_t i = 0; i < ring.size(); ++i) {
                const MmPoint a = ring[i], b = ring[(i + 1) % ring.size()];
                if ((a.x - x) * (b.x - x) > 0 || a.x == b.x) continue;
                const double y = a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
        }
        least = std::min(least, top > bottom ? top - bottom : 0.0);
    }
    return least;
}

// The slots that would leave nothing between them and the other surface.
void checkSlots(const WingPanel& wing, const Rib& rib, const std::vector<std::vector<MmPoint>>& skins,
                const std::string& prefix, std::vector<std::string>& refusals) {
    for (const Spar& spar : wing.spars) {
        const double left = spar.position * rib.chord / 100 - spar.width / 2;
        const double right = left + spar.width;
        double depth = spar.height;
        for (const Spar& other : wing.spars) {
            const double otherLeft = other.position * rib.chord / 100 - other.width / 2;
            if (&other != &spar && other.face != spar.face && otherLeft < right && otherLeft + other.width > left) {
                depth += other.height;
            }
        }
        const double thickness = leastThickness(skins, left, right);
        if (depth >= thickness) {
            // Slots face to face at one place are one cut through.
            const std::string line = prefix + texts::ribSparAt + mm(spar.position) + texts::ribPercent +
                                     texts::coreSlot + mm(depth) + texts::coreSlotDeeper + mm(thickness) +
                                     texts::coreMillimetresClose;
            if (std::find(refusals.begin(), refusals.end(), line) == refusals.end()) refusals.push_back(line);
        }
    }
}

// Where the cuts' sides stand along the chord: each slot's two, then the
// cut-backs', in the same order at every chord.
std::vector<double> cutSides(const WingPanel& wing, double chord) {
    std::vector<double> sides;
    for (const Spar& spar : wing.spars) {
        const double middle = spar.position * chord / 100;
        sides.insert(sides.end(), {middle - spar.width / 2, middle + spar.width / 2});
    }
    sides.insert(sides.end(), {wing.leadingEdgeDepth, chord - wing.trailingEdgeDepth});
    return sides;
}

// The side nearest x: a corner of a cut stands on its line, or near it
// where the cut stands upright in a twisted rib.
int nearestSide(const std::vector<double>& sides, double x) {
    std::size_t best = 0;
    for (std::size_t k = 1; k < sides.size(); ++k) {
        if (std::abs(sides[k] - x) < std::abs(sides[best] - x)) best = k;
    }
    return static_cast<int>(best);
}

CoreFace faceOf(const Rib& rib, const WingPanel& wing, const std::string& prefix, std::vector<std::string>& refusals) {
    std::vector<std::vector<MmPoint>> skins;
    for (const RibPiece& piece : offsetPieces(rib.outline, wing, rib.chord)) skins.push_back(piece.outer);
    const std::size_t before = refusals.size();
    checkSlots(wing, rib, skins, prefix, refusals);
    if (refusals.size() > before) return {};
    // A speck that the skins leave beside the core (past the end of a skin's
    // band at a thin trailing edge) is nothing a wire could cut.
    std::vector<RibPiece> pieces = rib.cut.pieces;
    std::erase_if(pieces, [](const RibPiece& piece) { return std::abs(signedArea(piece.outer)) < speck; });
    if (pieces.empty()) {
        refusals.push_back(prefix + texts::coreNothing);
        return {};
    }
    if (pieces.size() > 1 || !pieces.front().inners.empty()) {
        refusals.push_back(prefix + texts::coreInPieces);
        return {};
    }

    Outline o;
    o.points = cleaned(pieces.front().outer);
    const std::size_t n = o.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const MmPoint a = o.points[i], b = o.points[(i + 1) % n];
        o.cut.push_back(distanceToRings({(a.x + b.x) / 2, (a.y + b.y) / 2}, skins) > onOutline);
    }
    // Both edges become points of the outline before either index is taken:
    // a point put in moves the ones after it.
    const MmPoint rear = o.points[edgePoint(o, true)];
    const MmPoint front = o.points[edgePoint(o, false)];
    const auto indexOf = [&](MmPoint p) {
        return static_cast<std::size_t>(std::find(o.points.begin(), o.points.end(), p) - o.points.begin());
    };
    const auto trailing = static_cast<std::ptrdiff_t>(indexOf(rear));
    std::rotate(o.points.begin(), o.points.begin() + trailing, o.points.end());
    std::rotate(o.cut.begin(), o.cut.begin() + trailing, o.cut.end());
    const std::size_t leading = indexOf(front);

    CoreFace face;
    face.chord = rib.chord;
    face.twist = rib.twist;
    face.leadingEdge = leading;
    const std::size_t count = o.points.size();
    const std::vector<double> sides = cutSides(wing, rib.chord);
    for (std::size_t i = 1; i < count; ++i) {
        if (i == leading) continue;
        const bool meetsCut = o.cut[i] || o.cut[i - 1];
        if (!meetsCut && std::abs(turnAt(o.points, i)) <= sharpTurn) continue;
        face.corners.push_back(i);
        face.cornerCuts.push_back(meetsCut ? nearestSide(sides, o.points[i].x) : -1);
    }
    face.points = std::move(o.points);
    return face;
}

}  // namespace

WingPanel coreWing(const WingPanel& wing) {
    WingPanel core = wing;
    core.stations = {0, wing.span};
    core.capStrips = 0;
    std::erase_if(core.spars, [](const Spar& spar) { return spar.face == SparFace::tube; });
    core.lighteningWeb.reset();
    core.pins.clear();
    core.tabs.reset();
    core.kerf = 0;
    return core;
}

CoreFaces coreFaces(const WingPanel& wing, const ProfileShape& root, std::string_view rootName, const ProfileShape* tip,
                    std::string_view tipName) {
    const WingPanel core = coreWing(wing);
    const RibSet set = makeRibSet(core, root, rootName, tip, tipName);
    std::vector<std::string> refusals;
    CoreFaces faces{faceOf(set.ribs.front(), core, std::string(texts::coreRootPrefix), refusals),
                    faceOf(set.ribs.back(), core, std::string(texts::coreTipPrefix), refusals)};
    if (!refusals.empty()) {
        std::string message;
        for (const std::string& line : refusals) message += (message.empty() ? "" : "\n") + line;
        throw CoreError(message);
    }
    return faces;
}

}  // namespace normaprofil

// The inward offsets and the cutter's paths: Boost.Geometry's buffers, in
// a translation unit of their own so that they compile beside the overlays.
#include <algorithm>
#include <cmath>
#include <deque>

#include <boost/geometry/algorithms/buffer.hpp>
#include <boost/geometry/strategies/strategies.hpp>

#include "boost_shapes.h"

namespace normaprofil {
namespace shapes {
namespace {

namespace bg = boost::geometry;

// A line or a shape moved by `distance` mm on every side (inwards when
// negative), round at its corners, square at a line's ends: a stretch of
// outline widened by its thickness, the profile's inward offset, the
// cutter's path.
template <class Geometry>
Shape buffered(const Geometry& geometry, double distance) {
    Shape out;
    bg::buffer(geometry, out, bg::strategy::buffer::distance_symmetric<double>(distance),
               bg::strategy::buffer::side_straight(), bg::strategy::buffer::join_round(pointsPerCircle),
               bg::strategy::buffer::end_flat(), bg::strategy::buffer::point_circle(pointsPerCircle));
    return out;
}

// The thickness taken off the surface at x (mm along the chord).
double thicknessAt(bool upper, double x, const WingPanel& wing, double chord) {
    const std::optional<SheetingRange>& sheeting = upper ? wing.upperSheeting : wing.lowerSheeting;
    const double percent = x / chord * 100;
    if (sheeting && percent >= sheeting->from && percent <= sheeting->to) return sheeting->thickness;
    return wing.capStrips;
}

struct Stretch {
    std::vector<MmPoint> points;
    double thickness = 0;
};

// The outline cut into stretches of one thickness each, in its order round
// the profile, each segment split where it crosses a range's end. The
// outline repeats no point (withoutSpikes), so every segment has a length.
std::vector<Stretch> stretchesOf(const std::vector<MmPoint>& outline, std::size_t leadingEdge, const WingPanel& wing,
                                 double chord) {
    std::vector<double> ends;
    for (const auto& sheeting : {wing.upperSheeting, wing.lowerSheeting}) {
        if (sheeting) ends.insert(ends.end(), {sheeting->from * chord / 100, sheeting->to * chord / 100});
    }
    std::sort(ends.begin(), ends.end());
    std::vector<Stretch> stretches;
    const auto add = [&](MmPoint a, MmPoint b, double thickness) {
        if (stretches.empty() || stretches.back().thickness != thickness) {
            stretches.push_back({{a}, thickness});
        }
        stretches.back().points.push_back(b);
    };
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const MmPoint a = outline[i], b = outline[(i + 1) % n];
        const bool upper = i < leadingEdge;
        // The crossings of the range ends along the segment, in its order.
        std::vector<double> cuts;
        for (const double x : ends) {
            if ((a.x - x) * (b.x - x) < 0) cuts.push_back((x - a.x) / (b.x - a.x));
        }
        std::sort(cuts.begin(), cuts.end());
        cuts.push_back(1);
        MmPoint from = a;
        double t0 = 0;
        for (const double t : cuts) {
            const MmPoint to = t == 1 ? b : MmPoint{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
            const double middle = a.x + (t0 + t) / 2 * (b.x - a.x);
            add(from, to, thicknessAt(upper, middle, wing, chord));
            from = to;
            t0 = t;
        }
    }
    // The last stretch goes on into the first when they are of one thickness.
    if (stretches.size() > 1 && stretches.back().thickness == stretches.front().thickness) {
        Stretch& last = stretches.back();
        last.points.insert(last.points.end(), stretches.front().points.begin() + 1, stretches.front().points.end());
        stretches.front() = std::move(last);
        stretches.pop_back();
    }
    return stretches;
}

// A damaged listing can run back along its own path: a spike, at the nose
// where both surfaces leave along one line, or a whole profile on one line.
// Boost.Geometry's buffer takes such a ring for no polygon and meets two
// parallel joins in it (its assertion; in a build without assertions, a
// join at the origin). A point where the outline turns back the way it
// came, to within rounding, or that repeats its neighbour, has no area: it
// goes, and the outline keeps its shape. What is left of a profile that is
// all spike has fewer than three points: no rib.
struct Unspiked {
    std::vector<MmPoint> points;
    std::size_t leadingEdge = 0;  // the first point kept from the leading edge on
};

bool isSpike(MmPoint a, MmPoint b, MmPoint c) {
    const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
    if ((ux == 0 && uy == 0) || (vx == 0 && vy == 0)) return true;
    const double cross = ux * vy - uy * vx, dot = ux * vx + uy * vy;
    // The sine of the turn's supplement: a nanoradian is rounding, not a profile.
    return dot < 0 && std::abs(cross) <= 1e-9 * std::hypot(ux, uy) * std::hypot(vx, vy);
}

Unspiked withoutSpikes(const std::vector<MmPoint>& points, std::size_t leadingEdge) {
    struct Kept {
        MmPoint point;
        std::size_t index;
    };
    std::deque<Kept> kept;
    const auto spikeAt = [&](std::size_t a, std::size_t b, std::size_t c) {
        return isSpike(kept[a].point, kept[b].point, kept[c].point);
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        kept.push_back({points[i], i});
        while (kept.size() >= 3 && spikeAt(kept.size() - 3, kept.size() - 2, kept.size() - 1))
            kept.erase(kept.end() - 2);
    }
    // Round the ring's ends: the last point before the first, the first after the last.
    for (bool found = true; found;) {
        found = false;
        while (kept.size() >= 3 && spikeAt(kept.size() - 2, kept.size() - 1, 0)) kept.pop_back(), found = true;
        while (kept.size() >= 3 && spikeAt(kept.size() - 1, 0, 1)) kept.pop_front(), found = true;
    }
    Unspiked out;
    if (kept.size() < 3) return out;
    for (const Kept& k : kept) {
        if (k.index < leadingEdge) ++out.leadingEdge;
        out.points.push_back(k.point);
    }
    return out;
}

}  // namespace

// The profile less its skins. The thinnest skin goes all round, as one
// inward offset of the polygon; each stretch that is thicker takes away the
// band of its thickness along it, its ends square, and a disk of the smaller
// thickness fills the gap that two such bands leave where they meet at a
// bend. A uniform thickness is thus exactly an inward offset with round
// corners, and the cheapest: one buffer of the polygon.
Shape offsetProfile(const std::vector<MmPoint>& points, std::size_t leadingEdge, const WingPanel& wing, double chord) {
    const Unspiked unspiked = withoutSpikes(points, leadingEdge);
    const std::vector<MmPoint>& outline = unspiked.points;
    const std::vector<Stretch> stretches = stretchesOf(outline, unspiked.leadingEdge, wing, chord);
    double thinnest = stretches.empty() ? 0 : stretches.front().thickness;
    for (const Stretch& s : stretches) thinnest = std::min(thinnest, s.thickness);
    Shape profile;
    if (outline.size() >= 3) profile = only(polygonOf(outline));
    if (thinnest > 0) profile = buffered(profile, -thinnest);
    Shape taken;
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        const Stretch& s = stretches[i];
        const Stretch& next = stretches[(i + 1) % stretches.size()];
        if (s.thickness > thinnest) taken = unite(taken, buffered(Line(s.points.begin(), s.points.end()), s.thickness));
        const double joint = std::min(s.thickness, next.thickness);
        if (joint > thinnest && stretches.size() > 1) taken = unite(taken, only(disk(s.points.back(), joint)));
    }
    return minus(profile, taken);
}

}  // namespace shapes

std::vector<std::vector<MmPoint>> cutterPaths(const std::vector<RibPiece>& pieces, double distance) {
    std::vector<std::vector<MmPoint>> paths;
    if (distance <= 0) {
        for (const RibPiece& piece : pieces) {
            paths.push_back(piece.outer);
            paths.insert(paths.end(), piece.inners.begin(), piece.inners.end());
        }
        return paths;
    }
    for (const RibPiece& piece : shapes::piecesOf(shapes::buffered(shapes::shapeOf(pieces), distance))) {
        paths.push_back(piece.outer);
        paths.insert(paths.end(), piece.inners.begin(), piece.inners.end());
    }
    return paths;
}

}  // namespace normaprofil

#include "rib_outline.h"

#include <algorithm>
#include <cmath>

#include "french_texts.h"

namespace normaprofil {
namespace {

// One surface from the leading edge outwards, with the length along it at
// each point.
struct Surface {
    std::vector<MmPoint> points;
    std::vector<double> along;

    explicit Surface(std::vector<MmPoint> from) : points(std::move(from)), along(points.size(), 0) {
        for (std::size_t i = 1; i < points.size(); ++i) {
            along[i] = along[i - 1] + std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
        }
    }
    // The point at `share` of the length, on the polyline.
    MmPoint at(double share) const {
        const double target = share * along.back();
        const auto next = std::lower_bound(along.begin() + 1, along.end() - 1, target);
        const auto i = static_cast<std::size_t>(next - along.begin());
        const double step = along[i] - along[i - 1];
        const double t = step > 0 ? std::clamp((target - along[i - 1]) / step, 0.0, 1.0) : 0.0;
        return {points[i - 1].x + t * (points[i].x - points[i - 1].x),
                points[i - 1].y + t * (points[i].y - points[i - 1].y)};
    }
};

Surface upperOf(const ChordProfile& p) {
    std::vector<MmPoint> points(p.points.begin(), p.points.begin() + static_cast<std::ptrdiff_t>(p.leadingEdge) + 1);
    std::reverse(points.begin(), points.end());
    return Surface(std::move(points));
}

Surface lowerOf(const ChordProfile& p) {
    return Surface({p.points.begin() + static_cast<std::ptrdiff_t>(p.leadingEdge), p.points.end()});
}

// Station i of n, clustered at both ends by a smooth step: its spacing
// shrinks like the square at each end, as a cosine spacing does, with
// arithmetic alone, which every system rounds alike.
double station(int i, int n) {
    const double t = static_cast<double>(i) / n;
    return t * t * (3 - 2 * t);
}

ChordProfile fromSurfaces(const std::vector<MmPoint>& upper, const std::vector<MmPoint>& lower) {
    ChordProfile p;
    // Upper from the trailing edge to the leading edge, then lower without
    // its leading edge.
    p.points.assign(upper.rbegin(), upper.rend());
    p.leadingEdge = p.points.size() - 1;
    p.points.insert(p.points.end(), lower.begin() + 1, lower.end());
    return p;
}

}  // namespace

ChordProfile chordFrame(const ProfileShape& shape) {
    if (!shape.figures || shape.points.size() < 3) throw RibError(texts::ribNoSurfaces);
    const ProfilePoint lead = shape.points[shape.leadingEdge];
    const ProfilePoint first = shape.points.front(), last = shape.points.back();
    const double tx = (first.x + last.x) / 2 - lead.x, ty = (first.y + last.y) / 2 - lead.y;
    const double length2 = tx * tx + ty * ty;
    if (!(length2 > 0) || !std::isfinite(length2)) throw RibError(texts::ribNoChord);
    ChordProfile p;
    // Projected on the chord and on its normal, over the chord's length:
    // no angle, so that a listing whose chord lies on x keeps its numbers.
    for (const ProfilePoint& q : shape.points) {
        const double dx = q.x - lead.x, dy = q.y - lead.y;
        p.points.push_back({(dx * tx + dy * ty) / length2, (dy * tx - dx * ty) / length2});
    }
    p.leadingEdge = shape.leadingEdge;
    if (p.leadingEdge == 0 || p.leadingEdge + 1 >= p.points.size()) throw RibError(texts::ribNoSurfaces);
    return p;
}

ChordProfile resampled(const ChordProfile& profile, int perSurface) {
    const Surface upper = upperOf(profile), lower = lowerOf(profile);
    std::vector<MmPoint> u, l;
    for (int i = 0; i <= perSurface; ++i) {
        u.push_back(upper.at(station(i, perSurface)));
        l.push_back(lower.at(station(i, perSurface)));
    }
    return fromSurfaces(u, l);
}

ChordProfile blended(const ChordProfile& root, const ChordProfile& tip, double share, int perSurface) {
    const ChordProfile a = resampled(root, perSurface), b = resampled(tip, perSurface);
    ChordProfile p = a;
    for (std::size_t i = 0; i < p.points.size(); ++i) {
        p.points[i] = {a.points[i].x + share * (b.points[i].x - a.points[i].x),
                       a.points[i].y + share * (b.points[i].y - a.points[i].y)};
    }
    return p;
}

ChordProfile scaledTo(const ChordProfile& profile, double chord) {
    ChordProfile scaled{{}, profile.leadingEdge};
    scaled.points.reserve(profile.points.size());
    for (const MmPoint& p : profile.points) scaled.points.push_back({p.x * chord, p.y * chord});
    return scaled;
}

}  // namespace normaprofil

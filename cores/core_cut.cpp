#include "core_cut.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>

#include "french_texts.h"

namespace normaprofil {
namespace {

constexpr double pi = std::numbers::pi;
// The largest turn of one step round a corner: the offset's arc of radius r
// is then within r (1 - cos(arcStep / 2)) of its chords, 0.3 µm for a kerf
// of 2 mm.
constexpr double arcStep = 2 * pi / 128;

MmPoint operator+(MmPoint a, MmPoint b) { return {a.x + b.x, a.y + b.y}; }
MmPoint operator-(MmPoint a, MmPoint b) { return {a.x - b.x, a.y - b.y}; }
MmPoint operator*(double k, MmPoint a) { return {k * a.x, k * a.y}; }
double dot(MmPoint a, MmPoint b) { return a.x * b.x + a.y * b.y; }
double cross(MmPoint a, MmPoint b) { return a.x * b.y - a.y * b.x; }
double length(MmPoint a) { return std::hypot(a.x, a.y); }
MmPoint direction(double angle) { return {std::cos(angle), std::sin(angle)}; }
MmPoint turned(MmPoint p, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

std::string mm(double value) { return frenchMillimetres(value); }

// ---- The faces paired point by point

// The length along the closed ring up to each point, and to the first again at the end.
std::vector<double> lengthsAlong(const std::vector<MmPoint>& ring) {
    std::vector<double> along(ring.size() + 1, 0);
    for (std::size_t i = 1; i <= ring.size(); ++i) {
        along[i] = along[i - 1] + length(ring[i % ring.size()] - ring[i - 1]);
    }
    return along;
}

// Which corners of one surface go with which of the other's: in order,
// each once at most. Corners of the same cut's side pair whatever their
// shares of the surface (the profiles may differ much); the outline's own
// sharp turns pair by their shares, the closest first, and may stay alone.
struct Corner {
    std::size_t at;  // its index in the face
    double share;    // of its surface, from the edge where the surface starts
    int cut;         // the side of a cut, or -1
};

std::vector<std::pair<std::size_t, std::size_t>> pairCorners(const std::vector<Corner>& a,
                                                             const std::vector<Corner>& b) {
    constexpr double turnAlone = 0.05, cutAlone = 1, never = 1e9;
    const auto alone = [&](const Corner& c) { return c.cut >= 0 ? cutAlone : turnAlone; };
    const auto pairing = [&](const Corner& x, const Corner& y) {
        if (x.cut != y.cut) return never;
        return x.cut >= 0 ? 0.0 : std::abs(x.share - y.share);
    };
    const std::size_t m = a.size(), k = b.size();
    std::vector<double> cost((m + 1) * (k + 1), 0);
    const auto at = [&](std::size_t i, std::size_t j) -> double& { return cost[i * (k + 1) + j]; };
    for (std::size_t i = 1; i <= m; ++i) at(i, 0) = at(i - 1, 0) + alone(a[i - 1]);
    for (std::size_t j = 1; j <= k; ++j) at(0, j) = at(0, j - 1) + alone(b[j - 1]);
    for (std::size_t i = 1; i <= m; ++i) {
        for (std::size_t j = 1; j <= k; ++j) {
            at(i, j) = std::min({at(i - 1, j - 1) + pairing(a[i - 1], b[j - 1]), at(i - 1, j) + alone(a[i - 1]),
                                 at(i, j - 1) + alone(b[j - 1])});
        }
    }
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = m, j = k; i > 0 || j > 0;) {
        if (i > 0 && j > 0 && at(i, j) == at(i - 1, j - 1) + pairing(a[i - 1], b[j - 1])) {
            pairs.emplace_back(a[i - 1].at, b[j - 1].at);
            --i;
            --j;
        } else if (i > 0 && at(i, j) == at(i - 1, j) + alone(a[i - 1])) {
            --i;
        } else {
            --j;
        }
    }
    std::reverse(pairs.begin(), pairs.end());
    return pairs;
}

// The point at a share of the stretch of a ring from point `from` to point
// `to` (the first point again for the ring's size), for increasing shares.
class StretchWalker {
public:
    StretchWalker(const std::vector<MmPoint>& ring, const std::vector<double>& along, std::size_t from, std::size_t to)
        : ring_(ring), along_(along), i_(from), from_(from), to_(to) {}
    MmPoint at(double share) {
        const double target = along_[from_] + share * (along_[to_] - along_[from_]);
        while (i_ + 1 < to_ && along_[i_ + 1] <= target) ++i_;
        const double step = along_[i_ + 1] - along_[i_];
        const MmPoint a = ring_[i_ % ring_.size()], b = ring_[(i_ + 1) % ring_.size()];
        // A point of the ring itself stays exactly where it is.
        if (target - along_[i_] <= 1e-12 * along_[to_]) return a;
        if (along_[i_ + 1] - target <= 1e-12 * along_[to_]) return b;
        return a + ((target - along_[i_]) / step) * (b - a);
    }

private:
    const std::vector<MmPoint>& ring_;
    const std::vector<double>& along_;
    std::size_t i_, from_, to_;
};

struct Paired {
    std::vector<MmPoint> root;
    std::vector<MmPoint> tip;
};

// Both rings split at their edges and paired corners, and each stretch
// between them at the shares of both rings' points along it: every point of
// either ring is a point of its face, so each face keeps its shape exactly.
Paired paired(const CoreFace& root, const CoreFace& tip) {
    const std::vector<double> rootAlong = lengthsAlong(root.points), tipAlong = lengthsAlong(tip.points);
    std::vector<std::pair<std::size_t, std::size_t>> bounds{{0, 0}};
    const auto surface = [&](bool upper) {
        const auto corners = [&](const CoreFace& face, const std::vector<double>& along) {
            const std::size_t from = upper ? 0 : face.leadingEdge, to = upper ? face.leadingEdge : face.points.size();
            std::vector<Corner> out;
            for (std::size_t k = 0; k < face.corners.size(); ++k) {
                const std::size_t i = face.corners[k];
                if (i <= from || i >= to) continue;
                out.push_back({i, (along[i] - along[from]) / (along[to] - along[from]), face.cornerCuts[k]});
            }
            return out;
        };
        for (const auto& [i, j] : pairCorners(corners(root, rootAlong), corners(tip, tipAlong))) {
            bounds.emplace_back(i, j);
        }
    };
    surface(true);
    bounds.emplace_back(root.leadingEdge, tip.leadingEdge);
    surface(false);
    bounds.emplace_back(root.points.size(), tip.points.size());

    Paired out;
    for (std::size_t k = 0; k + 1 < bounds.size(); ++k) {
        const auto [rootFrom, tipFrom] = bounds[k];
        const auto [rootTo, tipTo] = bounds[k + 1];
        std::vector<double> shares{0};
        const auto add = [&](const std::vector<double>& along, std::size_t from, std::size_t to) {
            for (std::size_t i = from + 1; i < to; ++i)
                shares.push_back((along[i] - along[from]) / (along[to] - along[from]));
        };
        add(rootAlong, rootFrom, rootTo);
        add(tipAlong, tipFrom, tipTo);
        std::sort(shares.begin(), shares.end());
        shares.erase(std::unique(shares.begin(), shares.end(), [](double a, double b) { return b - a <= 1e-12; }),
                     shares.end());
        StretchWalker rootWalk(root.points, rootAlong, rootFrom, rootTo), tipWalk(tip.points, tipAlong, tipFrom, tipTo);
        for (const double share : shares) {
            out.root.push_back(rootWalk.at(share));
            out.tip.push_back(tipWalk.at(share));
        }
    }
    return out;
}

// ---- Each face offset outwards, both alike point for point

// The outline's turn at one point: the outward normals before and after
// it, and the turn between them, anticlockwise (outwards) positive.
struct Join {
    MmPoint at;
    MmPoint before;
    MmPoint after;
    double turn = 0;
};

MmPoint outwardNormal(MmPoint from, MmPoint to) {
    const MmPoint d = to - from;
    const double l = length(d);
    return {d.y / l, -d.x / l};
}

std::vector<Join> joinsOf(const std::vector<MmPoint>& ring) {
    const std::size_t n = ring.size();
    std::vector<Join> joins(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The nearest edges of some length on each side.
        std::size_t a = (i + n - 1) % n, c = (i + 1) % n;
        while (ring[a] == ring[i] && a != i) a = (a + n - 1) % n;
        while (ring[c] == ring[i] && c != i) c = (c + 1) % n;
        Join& j = joins[i];
        j.at = ring[i];
        j.before = outwardNormal(ring[a], ring[i]);
        j.after = outwardNormal(ring[i], ring[c]);
        j.turn = std::atan2(cross(j.before, j.after), dot(j.before, j.after));
    }
    return joins;
}

// Below this turn the outline runs straight on: one point, at its offset.
constexpr double straightOn = 1e-9;

bool inwards(const Join& j) { return j.turn < -straightOn; }

// The steps that a face needs at a join: an arc's round a convex turn, one
// for a concave turn, whose two offset edges are left to cross (the loop
// between them goes, withoutLoops); none where the outline runs on or
// turns outwards by less than a step.
int stepsAt(const Join& j) {
    if (j.turn > arcStep) return static_cast<int>(std::ceil(j.turn / arcStep));
    return inwards(j) ? 1 : 0;
}

// The join's image in `steps` + 1 points: round a convex turn along its arc
// (the kerf's edge round the corner); at a concave turn the ends of both
// offset edges; where it runs on, or turns out by less than a step, the
// mitre of the offset edges, as close to the arc as a micrometre's tenth.
void offsetJoin(const Join& j, double r, int steps, std::vector<MmPoint>& out) {
    if (j.turn > 0 && steps > 0) {
        const double start = std::atan2(j.before.y, j.before.x);
        for (int s = 0; s <= steps; ++s) out.push_back(j.at + r * direction(start + j.turn * s / steps));
        return;
    }
    if (inwards(j) && steps > 0) {
        out.push_back(j.at + r * j.before);
        for (int s = 1; s <= steps; ++s) out.push_back(j.at + r * j.after);
        return;
    }
    const MmPoint mitre = j.at + (r / (1 + dot(j.before, j.after))) * (j.before + j.after);
    for (int s = 0; s <= steps; ++s) out.push_back(mitre);
}

// The trailing edge's join split where the lead-in meets it: the angle
// from the join's first normal to the lead-in's direction, within its turn.
double leadInAngle(const Join& j, MmPoint lead) {
    if (j.turn <= 0) return 0;
    double angle = std::atan2(cross(j.before, lead), dot(j.before, lead));
    if (angle < 0) angle += 2 * pi;
    if (angle <= j.turn) return angle;
    return angle - j.turn < 2 * pi - angle ? j.turn : 0;
}

int arcSteps(double angle) { return angle > 0 ? static_cast<int>(std::ceil(angle / arcStep)) : 0; }

// Part of a convex join's arc, from `from` to `to` (angles from its first
// normal), in `steps` + 1 points; its mitre, repeated, elsewhere.
void offsetArc(const Join& j, double r, double from, double to, int steps, std::vector<MmPoint>& out) {
    if (j.turn <= 0) {
        offsetJoin(j, r, steps, out);
        return;
    }
    const double start = std::atan2(j.before.y, j.before.x);
    for (int s = 0; s <= steps; ++s) {
        const double a = steps == 0 ? from : from + (to - from) * s / steps;
        out.push_back(j.at + r * direction(start + a));
    }
}

struct Offset {
    std::vector<MmPoint> root;
    std::vector<MmPoint> tip;
};

// Both paired rings outwards by their radii, from the trailing edge's point
// where the lead-in meets it round to it again, with the same number of
// points on each face.
Offset offsetPaired(const Paired& rings, double rootRadius, double tipRadius, MmPoint rootLead, MmPoint tipLead) {
    const std::vector<Join> rootJoins = joinsOf(rings.root), tipJoins = joinsOf(rings.tip);
    Offset out;
    const Join& r0 = rootJoins.front();
    const Join& t0 = tipJoins.front();
    const double rootSplit = leadInAngle(r0, rootLead), tipSplit = leadInAngle(t0, tipLead);
    const int firstSteps =
        std::max(arcSteps(std::max(r0.turn, 0.0) - rootSplit), arcSteps(std::max(t0.turn, 0.0) - tipSplit));
    const int lastSteps = std::max(arcSteps(rootSplit), arcSteps(tipSplit));
    offsetArc(r0, rootRadius, rootSplit, std::max(r0.turn, 0.0), firstSteps, out.root);
    offsetArc(t0, tipRadius, tipSplit, std::max(t0.turn, 0.0), firstSteps, out.tip);
    for (std::size_t i = 1; i < rootJoins.size(); ++i) {
        const int steps = std::max(stepsAt(rootJoins[i]), stepsAt(tipJoins[i]));
        offsetJoin(rootJoins[i], rootRadius, steps, out.root);
        offsetJoin(tipJoins[i], tipRadius, steps, out.tip);
    }
    offsetArc(r0, rootRadius, 0, rootSplit, lastSteps, out.root);
    offsetArc(t0, tipRadius, 0, tipSplit, lastSteps, out.tip);
    return out;
}

// Where segments a-b and c-d cross, as a share of a-b; none for parallel ones.
std::optional<double> crossing(MmPoint a, MmPoint b, MmPoint c, MmPoint d) {
    const MmPoint u = b - a, v = d - c, w = c - a;
    const double denominator = cross(u, v);
    if (denominator == 0) return std::nullopt;
    const double t = cross(w, v) / denominator, s = cross(w, u) / denominator;
    if (t < 0 || t > 1 || s < 0 || s > 1) return std::nullopt;
    return t;
}

// The polyline (closed: its last point is its first) without the loops
// that the offset leaves where it turns inwards: between two of its
// segments that cross, the points all become the crossing, so that the
// count of points stays that of the other face. Each round takes the loops
// that do not overlap, first along the polyline first, the widest of those
// that start at one segment (the shorter way round the polyline); rounds
// go on until no two segments cross.
void withoutLoops(std::vector<MmPoint>& p) {
    const std::size_t m = p.size();
    if (m < 4) return;
    // Segments i < j meet end to end when nothing but points alike stands between them.
    const auto alike = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) {
            if (!(p[k + 1] == p[from])) return false;
        }
        return true;
    };
    struct Loop {
        std::size_t first, last;  // the crossing segments
        MmPoint at;
    };
    for (std::size_t round = 0; round < m; ++round) {
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i + 1 < m; ++i) {
            if (!(p[i] == p[i + 1])) order.push_back(i);
        }
        const auto left = [&](std::size_t i) { return std::min(p[i].x, p[i + 1].x); };
        const auto right = [&](std::size_t i) { return std::max(p[i].x, p[i + 1].x); };
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return left(a) < left(b); });
        std::vector<Loop> loops;
        std::vector<std::size_t> active;
        for (const std::size_t s : order) {
            std::erase_if(active, [&](std::size_t a) { return right(a) < left(s); });
            for (const std::size_t a : active) {
                const std::size_t i = std::min(a, s), j = std::max(a, s);
                if (j - i > m / 2 || alike(i + 1, j) || (alike(j + 1, m - 1) && alike(0, i))) continue;
                if (const std::optional<double> t = crossing(p[i], p[i + 1], p[j], p[j + 1])) {
                    loops.push_back({i, j, p[i] + *t * (p[i + 1] - p[i])});
                }
            }
            active.push_back(s);
        }
        if (loops.empty()) return;
        std::sort(loops.begin(), loops.end(), [](const Loop& a, const Loop& b) {
            return a.first != b.first ? a.first < b.first : a.last > b.last;
        });
        std::size_t free = 0;  // the first segment that this round has not changed
        for (const Loop& loop : loops) {
            if (loop.first < free) continue;
            for (std::size_t k = loop.first + 1; k <= loop.last; ++k) p[k] = loop.at;
            free = loop.last + 1;
        }
    }
}

// ---- The machine

// Where a face's rib-frame point stands in the machine's frame.
struct FacePlace {
    MmPoint leadingEdge;  // of its chord line
    MmPoint pivot;        // in the rib's frame
    double angle = 0;     // anticlockwise: a nose-down twist turns the trailing edge up
    MmPoint at(MmPoint p) const { return leadingEdge + pivot + turned(p - pivot, angle); }
};

std::int64_t micrometres(double mm) { return std::llround(mm * 1000); }

double writtenFeed(double feed) {
    const double scale = std::pow(10.0, feedDecimals(feed));
    return std::round(feed * scale) / scale;
}

bool linuxcncLinear(char axis) { return axis == 'X' || axis == 'Y' || axis == 'Z'; }
bool linuxcncSecondary(char axis) { return axis == 'U' || axis == 'V' || axis == 'W'; }

// The distance that a G94 feed counts for a move of the four axes (mm):
// LinuxCNC counts X Y Z if any of them moves, else U V W, else A B C;
// GRBL all axes combined.
double feedDistance(GcodeDialect dialect, const std::string& axes, const std::array<double, 4>& moved) {
    if (dialect == GcodeDialect::grbl) {
        return std::sqrt(moved[0] * moved[0] + moved[1] * moved[1] + moved[2] * moved[2] + moved[3] * moved[3]);
    }
    for (const auto group : {linuxcncLinear, linuxcncSecondary}) {
        double sum = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            if (group(axes[k])) sum += moved[k] * moved[k];
        }
        if (sum > 0) return std::sqrt(sum);
    }
    double sum = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        if (!linuxcncLinear(axes[k]) && !linuxcncSecondary(axes[k])) sum += moved[k] * moved[k];
    }
    return std::sqrt(sum);
}

void checkFits(const std::vector<MmPoint>& core, const MmBox& block, const char* prefix,
               std::vector<std::string>& warnings) {
    double beyond = 0;
    for (const MmPoint& p : core) {
        beyond = std::max({beyond, block.left - p.x, p.x - block.right, block.bottom - p.y, p.y - block.top});
    }
    if (beyond > 1e-6) warnings.push_back(prefix + std::string(texts::coreOutOfBlock) + mm(beyond) + " mm");
}

}  // namespace

int feedDecimals(double feed) { return std::clamp(5 - static_cast<int>(std::floor(std::log10(feed))), 3, 9); }

std::string gcodeAxes(const HotWire& wire) {
    if (!wire.axes.empty()) return wire.axes;
    return wire.dialect == GcodeDialect::grbl ? "XYZA" : "XYUV";
}

CoreCut cutCore(const CoreFaces& faces, const WingPanel& wing, const HotWire& wire, const FoamBlock& block) {
    CoreCut cut;
    std::vector<std::string> refusals;
    cut.rootPlane = wire.rootPosition;
    cut.tipPlane = wire.rootPosition + wing.span;
    if (cut.tipPlane > wire.towerGap) {
        refusals.push_back(texts::coreBeyondTowers + mm(wing.span) + texts::coreBeyondTowersAt + mm(wire.rootPosition) +
                           texts::coreBeyondTowersGap + mm(wire.towerGap) + texts::coreMillimetresClose);
    }
    for (const Spar& spar : coreWing(wing).spars) {
        const double kerf = std::max(wire.rootKerf, wire.tipKerf);
        if (spar.width <= kerf) {
            refusals.push_back(texts::ribSparAt + mm(spar.position) + texts::ribPercent + texts::coreSlot +
                               mm(spar.width) + texts::coreSlotNarrower + mm(kerf) + texts::coreMillimetresClose);
        }
    }
    const auto refuse = [&] {
        std::string message;
        for (const std::string& line : refusals) message += (message.empty() ? "" : "\n") + line;
        throw CoreError(message);
    };
    if (!refusals.empty()) refuse();

    // The root's chord line stands corde_a above the block's bottom, its
    // trailing edge bord_fuite_a before the block's rear face.
    const MmPoint rootLeading{block.origin.x + block.width - block.trailingEdgeGap - wing.rootChord,
                              block.origin.y + block.chordHeight};
    const FacePlace rootPlace{rootLeading, {wing.pivot * wing.rootChord / 100, 0}, 0};
    const FacePlace tipPlace{
        rootLeading + MmPoint{wing.sweep, 0}, {wing.pivot * wing.tipChord / 100, 0}, -faces.tip.twist * pi / 180};
    cut.block = {block.origin.x, block.origin.y, block.origin.x + block.width, block.origin.y + block.height};
    for (const MmPoint& p : faces.root.points) cut.rootCore.push_back(rootPlace.at(p));
    for (const MmPoint& p : faces.tip.points) cut.tipCore.push_back(tipPlace.at(p));
    cut.rootChord = {rootPlace.at({0, 0}), rootPlace.at({wing.rootChord, 0})};
    cut.tipChord = {tipPlace.at({0, 0}), tipPlace.at({wing.tipChord, 0})};

    // The wire leaves along the machine's X, backwards: that direction in each rib's frame.
    Offset contour = offsetPaired(paired(faces.root, faces.tip), wire.rootKerf / 2, wire.tipKerf / 2, {1, 0},
                                  turned({1, 0}, -tipPlace.angle));
    withoutLoops(contour.root);
    withoutLoops(contour.tip);

    // In the machine's frame, with the start point behind both the block
    // and the trailing edge, the lead-in and lead-out along X.
    std::vector<MmPoint> rootPath, tipPath;
    for (const MmPoint& p : contour.root) rootPath.push_back(rootPlace.at(p));
    for (const MmPoint& p : contour.tip) tipPath.push_back(tipPlace.at(p));
    const auto start = [&](MmPoint q) { return MmPoint{std::max(q.x, cut.block.right) + wire.leadIn, q.y}; };
    rootPath.insert(rootPath.begin(), start(rootPath.front()));
    tipPath.insert(tipPath.begin(), start(tipPath.front()));
    rootPath.push_back(rootPath.front());
    tipPath.push_back(tipPath.front());

    // The wire's line through both faces' points, at each tower, as written;
    // then back onto the faces' planes from the written numbers.
    const double span = cut.tipPlane - cut.rootPlane;
    const auto atPlane = [](MmPoint left, MmPoint right, double share) { return left + share * (right - left); };
    std::vector<std::size_t> placeOf;  // each of the paths' points in cut.path
    for (std::size_t i = 0; i < rootPath.size(); ++i) {
        const MmPoint r = rootPath[i], t = tipPath[i];
        const MmPoint left = atPlane(r, t, -cut.rootPlane / span);
        const MmPoint right = atPlane(r, t, (wire.towerGap - cut.rootPlane) / span);
        WirePosition w;
        w.towers = {micrometres(left.x), micrometres(left.y), micrometres(right.x), micrometres(right.y)};
        if (cut.path.empty() || cut.path.back().towers != w.towers) {
            const MmPoint l{static_cast<double>(w.towers[0]) / 1000, static_cast<double>(w.towers[1]) / 1000};
            const MmPoint g{static_cast<double>(w.towers[2]) / 1000, static_cast<double>(w.towers[3]) / 1000};
            w.root = atPlane(l, g, cut.rootPlane / wire.towerGap);
            w.tip = atPlane(l, g, cut.tipPlane / wire.towerGap);
            cut.path.push_back(w);
        }
        placeOf.push_back(cut.path.size() - 1);
    }
    cut.contourStart = placeOf[1];
    cut.contourEnd = placeOf[placeOf.size() - 2];

    // Each move's time: the longer face's length at the speed.
    const std::string axes = gcodeAxes(wire);
    std::size_t tooFast = 0, rootDwells = 0, tipDwells = 0;
    double fastest = 0;
    for (std::size_t i = 1; i < cut.path.size(); ++i) {
        WirePosition& w = cut.path[i];
        const WirePosition& before = cut.path[i - 1];
        const double rootMove = length(w.root - before.root), tipMove = length(w.tip - before.tip);
        const double longer = std::max(rootMove, tipMove);
        const double minutes = longer / wire.speed;
        std::array<double, 4> moved{};
        for (std::size_t k = 0; k < 4; ++k) moved[k] = static_cast<double>(w.towers[k] - before.towers[k]) / 1000;
        w.feed = writtenFeed(wire.inverseTime ? 1 / minutes : feedDistance(wire.dialect, axes, moved) / minutes);
        // The faster face's speed as the machine reads the F.
        const double speed =
            wire.inverseTime ? longer * w.feed : longer * w.feed / feedDistance(wire.dialect, axes, moved);
        if (speed > wire.speed * 1.01) {
            ++tooFast;
            fastest = std::max(fastest, speed);
        }
        if (rootMove < dwellLength && tipMove >= dwellOtherFace) ++rootDwells;
        if (tipMove < dwellLength && rootMove >= dwellOtherFace) ++tipDwells;
    }

    // The towers' travel.
    std::array<std::int64_t, 4> least{}, most{};
    least.fill(std::numeric_limits<std::int64_t>::max());
    most.fill(std::numeric_limits<std::int64_t>::min());
    for (const WirePosition& w : cut.path) {
        for (std::size_t k = 0; k < 4; ++k) {
            least[k] = std::min(least[k], w.towers[k]);
            most[k] = std::max(most[k], w.towers[k]);
        }
    }
    for (std::size_t k = 0; k < 4; ++k) {
        const double travel = k % 2 == 0 ? wire.travelX : wire.travelY;
        const double low = static_cast<double>(least[k]) / 1000, high = static_cast<double>(most[k]) / 1000;
        if (low < 0 || high > travel) {
            refusals.push_back(texts::coreOutOfTravel + std::string(1, axes[k]) + texts::coreTravelFrom + mm(low) +
                               texts::coreTravelTo + mm(high) + texts::coreTravelOf + mm(travel) + " mm");
        }
    }
    if (!refusals.empty()) refuse();

    checkFits(cut.rootCore, cut.block, texts::coreRootPrefix, cut.warnings);
    checkFits(cut.tipCore, cut.block, texts::coreTipPrefix, cut.warnings);
    if (wing.span > block.length) {
        cut.warnings.push_back(texts::coreBlockShort + mm(block.length) + texts::coreBlockShortSpan + mm(wing.span) +
                               texts::coreMillimetresClose);
    }
    const auto dwells = [&](const char* prefix, std::size_t count) {
        if (count == 0) return;
        cut.warnings.push_back(prefix + std::to_string(count) + texts::coreDwellMoves + mm(dwellLength) +
                               texts::coreDwellOther + mm(dwellOtherFace) + texts::coreDwellEnd);
    };
    dwells(texts::coreRootPrefix, rootDwells);
    dwells(texts::coreTipPrefix, tipDwells);
    if (tooFast > 0) {
        cut.warnings.push_back(texts::coreTooFast + std::to_string(tooFast) + texts::coreTooFastMoves + mm(fastest) +
                               texts::coreTooFastSpeed + mm(wire.speed) + texts::coreMillimetresPerMinute);
    }
    return cut;
}

CoreCut makeCoreCut(const WingPanel& wing, const HotWire& wire, const FoamBlock& block, const ProfileShape& root,
                    std::string_view rootName, const ProfileShape* tip, std::string_view tipName) {
    return cutCore(coreFaces(wing, root, rootName, tip, tipName), wing, wire, block);
}

}  // namespace normaprofil

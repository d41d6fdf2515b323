// Bottom-left fill on columns: each part, in each allowed orientation, is
// seen as the lowest and highest points of its outline over each column of
// the sheet's length (exact, from its edges), and as the same widened by the
// gap, a disk swept along it. A sheet holds, for each column, the spans that
// its parts take. A part goes where it stands furthest left, then lowest,
// without its widened columns meeting any span: two parts are then at least
// the gap apart, as every point of one is farther than the gap from every
// point of the other. The orders tried: the parts largest first by three
// measures, then a fixed number of swaps and moves drawn by a fixed
// sequence, keeping an order that takes as few sheets and as little of the
// last one.
#include "nesting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace normaprofil {
namespace {

// Added to the gap, so that two parts that touch the gap within rounding
// still keep it.
constexpr double slack = 1e-6;
constexpr double infinity = std::numeric_limits<double>::infinity();

using Index = std::ptrdiff_t;

// One part in one orientation.
struct Profile {
    Orientation orientation;
    MmBox box;                              // of its oriented outlines
    Index columns = 0;                      // nestColumn wide from box.left
    std::vector<double> low, high;          // over each column; empty columns: +inf, -inf
    Index reach = 0;                        // the widened columns beyond each end
    std::vector<double> wideLow, wideHigh;  // widened by the gap, from column -reach
    std::vector<Index> probes;              // widened columns, tallest first, tried before the others
    bool fitsEmpty = false;
};

// A part as the search sees it; copies of a part share one.
struct Shape {
    std::vector<Profile> profiles;  // in the settings' order
    MmPoint centre;                 // of its box, in its own frame
    double reachSquared = 0;        // of its farthest point from the centre
    double area = 0;
    MmBox box;  // in its own frame
};

double ringArea(const std::vector<MmPoint>& ring) {
    double twice = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const MmPoint a = ring[i], b = ring[(i + 1) % ring.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

// Even-odd test of a point against a ring.
bool inside(MmPoint p, const std::vector<MmPoint>& ring) {
    bool in = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const MmPoint a = ring[i], b = ring[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

MmBox boxOf(const std::vector<std::vector<MmPoint>>& rings) {
    MmBox box{infinity, infinity, -infinity, -infinity};
    for (const auto& ring : rings) {
        for (const MmPoint& p : ring) {
            box = {std::min(box.left, p.x), std::min(box.bottom, p.y), std::max(box.right, p.x),
                   std::max(box.top, p.y)};
        }
    }
    if (box.left > box.right) box = {};
    return box;
}

Profile profileOf(const NestPart& part, Orientation o, const NestSettings& settings) {
    Profile p;
    p.orientation = o;
    std::vector<std::vector<MmPoint>> rings;
    for (const auto& ring : part.rings) {
        std::vector<MmPoint> turned;
        for (const MmPoint& q : ring) turned.push_back(oriented(q, o));
        rings.push_back(std::move(turned));
    }
    p.box = boxOf(rings);
    const double left = p.box.left;
    p.columns = std::max<Index>(1, static_cast<Index>(std::ceil(p.box.width() / nestColumn)));
    const auto count = static_cast<std::size_t>(p.columns);
    p.low.assign(count, infinity);
    p.high.assign(count, -infinity);
    const auto columnOf = [&](double x) {
        return std::clamp<Index>(static_cast<Index>(std::floor((x - left) / nestColumn)), 0, p.columns - 1);
    };
    for (const auto& ring : rings) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const MmPoint a = ring[i], b = ring[(i + 1) % ring.size()];
            const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
            for (Index c = columnOf(x0); c <= columnOf(x1); ++c) {
                const auto u = static_cast<std::size_t>(c);
                const double from = std::max(x0, left + static_cast<double>(c) * nestColumn);
                const double to = std::min(x1, left + static_cast<double>(c + 1) * nestColumn);
                double y0 = a.y, y1 = b.y;
                if (a.x != b.x) {
                    const double slope = (b.y - a.y) / (b.x - a.x);
                    y0 = a.y + (from - a.x) * slope;
                    y1 = a.y + (to - a.x) * slope;
                }
                p.low[u] = std::min({p.low[u], y0, y1});
                p.high[u] = std::max({p.high[u], y0, y1});
            }
        }
    }
    // Widened: a column takes from each column within the gap the disk's
    // height at their least distance apart.
    const double gap = settings.gap + slack;
    p.reach = static_cast<Index>(std::ceil(gap / nestColumn));
    const auto wide = static_cast<std::size_t>(p.columns + 2 * p.reach);
    p.wideLow.assign(wide, infinity);
    p.wideHigh.assign(wide, -infinity);
    std::vector<double> rise;
    for (Index d = 0; d <= p.reach; ++d) {
        const double apart = static_cast<double>(std::max<Index>(0, d - 1)) * nestColumn;
        rise.push_back(apart < gap ? std::sqrt(gap * gap - apart * apart) : -infinity);
    }
    for (Index c = 0; c < p.columns; ++c) {
        const auto u = static_cast<std::size_t>(c);
        if (p.low[u] > p.high[u]) continue;
        for (Index d = -p.reach; d <= p.reach; ++d) {
            const double r = rise[static_cast<std::size_t>(std::abs(d))];
            if (r < 0) continue;
            const auto w = static_cast<std::size_t>(c + d + p.reach);
            p.wideLow[w] = std::min(p.wideLow[w], p.low[u] - r);
            p.wideHigh[w] = std::max(p.wideHigh[w], p.high[u] + r);
        }
    }
    // A few columns spread along the part, tallest first: a place where one
    // of them has no room is passed over at once.
    constexpr Index probeCount = 8;
    for (Index i = 0; i < probeCount; ++i) p.probes.push_back(i * (p.columns + 2 * p.reach - 1) / (probeCount - 1));
    Index tallest = 0;
    for (Index i = 0; i < p.columns + 2 * p.reach; ++i) {
        const auto u = static_cast<std::size_t>(i), t = static_cast<std::size_t>(tallest);
        if (p.wideHigh[u] - p.wideLow[u] > p.wideHigh[t] - p.wideLow[t]) tallest = i;
    }
    p.probes.insert(p.probes.begin(), tallest);
    p.fitsEmpty = p.box.width() <= settings.sheetWidth - 2 * settings.margin &&
                  p.box.height() <= settings.sheetHeight - 2 * settings.margin;
    return p;
}

Shape shapeOf(const NestPart& part, const NestSettings& settings) {
    Shape s;
    for (const Orientation& o : settings.orientations) s.profiles.push_back(profileOf(part, o, settings));
    s.box = boxOf(part.rings);
    s.centre = {(s.box.left + s.box.right) / 2, (s.box.bottom + s.box.top) / 2};
    for (const auto& ring : part.rings) {
        for (const MmPoint& q : ring) {
            const double dx = q.x - s.centre.x, dy = q.y - s.centre.y;
            s.reachSquared = std::max(s.reachSquared, dx * dx + dy * dy);
        }
    }
    s.area = outerArea(part);
    return s;
}

struct Span {
    double bottom = 0;
    double top = 0;
};

// A sheet's columns, from its left margin.
struct Sheet {
    std::vector<std::vector<Span>> columns;
    std::vector<double> widestFree;  // of each column, between its spans and the band the widened parts may reach
    bool alone = false;              // holds a part larger than any sheet
    double end = 0;                  // the right end of its last part
};

struct Hole {
    std::size_t sheet = 0;
    MmPoint centre;
    double radius = 0;
    bool taken = false;
};

struct Cost {
    std::size_t sheets = 0;
    double lastLength = 0;
    bool operator<(const Cost& o) const { return sheets != o.sheets ? sheets < o.sheets : lastLength < o.lastLength; }
};

// A part in the order tried, and the orientation that the search forces on
// it (an index in the settings' orientations), or -1 for the best place's.
struct Gene {
    std::size_t part = 0;
    int orientation = -1;
};

class Filler {
public:
    Filler(const NestSettings& settings, const std::vector<Shape>& shapes)
        : settings_(settings),
          shapes_(shapes),
          gap_(settings.gap + slack),
          columnCount_(static_cast<Index>(std::ceil((settings.sheetWidth - 2 * settings.margin) / nestColumn)) + 2),
          bandBottom_(settings.margin - gap_),
          bandTop_(settings.sheetHeight - settings.margin + gap_) {}

    NestLayout fill(const std::vector<Gene>& order, const std::vector<std::size_t>& shapeOfPart) {
        sheets_.clear();
        holes_.clear();
        NestLayout layout;
        layout.placements.resize(order.size());
        for (const Gene& gene : order) {
            const std::size_t part = gene.part;
            const Shape& shape = shapes_[shapeOfPart[part]];
            PartPlacement& placed = layout.placements[part];
            if (!intoHole(shape, placed) && !onSheet(shape, gene.orientation, placed)) alone(shape, placed);
            for (const Hole& h : holesOf(part, placed)) holes_.push_back(h);
        }
        layout.sheets = sheets_.size();
        if (!sheets_.empty()) layout.lastLength = sheets_.back().end + settings_.margin;
        return layout;
    }

    void setHoles(const std::vector<std::vector<NestCircle>>* holes) { partHoles_ = holes; }

private:
    std::vector<Hole> holesOf(std::size_t part, const PartPlacement& placed) const {
        std::vector<Hole> out;
        for (const NestCircle& c : (*partHoles_)[part]) {
            const MmPoint at = oriented(c.centre, placed.orientation);
            out.push_back({placed.sheet, {at.x + placed.offset.x, at.y + placed.offset.y}, c.radius, false});
        }
        return out;
    }

    // The smallest free hole that holds the part with the gap all round,
    // the part's box centred on the hole's centre.
    bool intoHole(const Shape& shape, PartPlacement& placed) {
        Hole* best = nullptr;
        for (Hole& h : holes_) {
            const double room = h.radius - gap_;
            if (h.taken || room <= 0 || room * room < shape.reachSquared) continue;
            if (best == nullptr || h.radius < best->radius) best = &h;
        }
        if (best == nullptr) return false;
        best->taken = true;
        const Orientation o = shape.profiles.front().orientation;
        const MmPoint c = oriented(shape.centre, o);
        placed = {best->sheet, o, {best->centre.x - c.x, best->centre.y - c.y}, true, true};
        return true;
    }

    Sheet newSheet() const {
        Sheet s;
        s.columns.resize(static_cast<std::size_t>(columnCount_));
        s.widestFree.assign(static_cast<std::size_t>(columnCount_), bandTop_ - bandBottom_);
        return s;
    }

    // The lowest height at which the profile, its left end at column k,
    // meets no span; none below the top margin.
    std::optional<double> heightAt(const Sheet& sheet, const Profile& p, Index k) const {
        const double lowest = settings_.margin - p.box.bottom;
        const double highest = settings_.sheetHeight - settings_.margin - p.box.top;
        if (lowest > highest) return std::nullopt;
        for (const Index i : p.probes) {
            const Index j = k - p.reach + i;
            if (j < 0 || j >= columnCount_) continue;
            const auto u = static_cast<std::size_t>(i);
            if (p.wideHigh[u] - p.wideLow[u] > sheet.widestFree[static_cast<std::size_t>(j)]) return std::nullopt;
        }
        double y = lowest;
        const Index wide = p.columns + 2 * p.reach;
        for (bool moved = true; moved;) {
            moved = false;
            for (Index i = 0; i < wide; ++i) {
                const Index j = k - p.reach + i;
                if (j < 0 || j >= columnCount_) continue;
                const auto u = static_cast<std::size_t>(i);
                const double low = p.wideLow[u], high = p.wideHigh[u];
                if (low > high) continue;
                for (const Span& s : sheet.columns[static_cast<std::size_t>(j)]) {
                    if (s.bottom >= high + y) break;
                    if (s.top > low + y && s.top - low > y) {
                        y = s.top - low;
                        if (y > highest) return std::nullopt;
                        moved = true;
                    }
                }
            }
        }
        return y;
    }

    struct Spot {
        Index k = 0;
        double y = 0;
        std::size_t profile = 0;
        double bottom = 0;  // of the placed part
    };

    // The leftmost place on the sheet over the orientations, then the
    // lowest (by the part's own bottom), then the earlier orientation. An
    // orientation forced by the search is the only one tried where it fits.
    std::optional<Spot> spotOn(const Sheet& sheet, const Shape& shape, int forced) const {
        std::optional<Spot> best;
        const double usable = settings_.sheetWidth - 2 * settings_.margin;
        const bool forcedFits = forced >= 0 && shape.profiles[static_cast<std::size_t>(forced)].fitsEmpty;
        for (std::size_t n = 0; n < shape.profiles.size(); ++n) {
            const Profile& p = shape.profiles[n];
            if (!p.fitsEmpty || (forcedFits && static_cast<std::size_t>(forced) != n)) continue;
            const Index last = static_cast<Index>(std::floor((usable - p.box.width()) / nestColumn));
            for (Index k = 0; k <= last && (!best || k <= best->k); ++k) {
                const std::optional<double> y = heightAt(sheet, p, k);
                if (!y) continue;
                const double bottom = *y + p.box.bottom;
                if (!best || k < best->k || bottom < best->bottom) best = Spot{k, *y, n, bottom};
                break;
            }
        }
        return best;
    }

    void put(Sheet& sheet, std::size_t index, const Profile& p, Index k, double y, PartPlacement& placed) {
        const double left = settings_.margin + static_cast<double>(k) * nestColumn;
        placed = {index, p.orientation, {left - p.box.left, y}, false, true};
        for (Index c = 0; c < p.columns; ++c) {
            const auto u = static_cast<std::size_t>(c);
            if (p.low[u] > p.high[u]) continue;
            const auto j = static_cast<std::size_t>(k + c);
            std::vector<Span>& spans = sheet.columns[j];
            const Span span{p.low[u] + y, p.high[u] + y};
            spans.insert(std::upper_bound(spans.begin(), spans.end(), span,
                                          [](const Span& a, const Span& b) { return a.bottom < b.bottom; }),
                         span);
            double widest = 0, below = bandBottom_;
            for (const Span& s : spans) {
                widest = std::max(widest, s.bottom - below);
                below = std::max(below, s.top);
            }
            sheet.widestFree[j] = std::max(widest, bandTop_ - below);
        }
        sheet.end = std::max(sheet.end, left + p.box.width());
    }

    bool onSheet(const Shape& shape, int forced, PartPlacement& placed) {
        bool fits = false;
        for (const Profile& p : shape.profiles) fits = fits || p.fitsEmpty;
        if (!fits) return false;
        for (std::size_t s = 0; s < sheets_.size(); ++s) {
            if (sheets_[s].alone) continue;
            if (const auto spot = spotOn(sheets_[s], shape, forced)) {
                put(sheets_[s], s, shape.profiles[spot->profile], spot->k, spot->y, placed);
                return true;
            }
        }
        sheets_.push_back(newSheet());
        const auto spot = spotOn(sheets_.back(), shape, forced);
        put(sheets_.back(), sheets_.size() - 1, shape.profiles[spot->profile], spot->k, spot->y, placed);
        return true;
    }

    // A part larger than the sheet: on a sheet of its own, its box at the
    // margins' corner.
    void alone(const Shape& shape, PartPlacement& placed) {
        sheets_.push_back(newSheet());
        sheets_.back().alone = true;
        const Profile& p = shape.profiles.front();
        placed = {sheets_.size() - 1,
                  p.orientation,
                  {settings_.margin - p.box.left, settings_.margin - p.box.bottom},
                  false,
                  false};
        sheets_.back().end = settings_.margin + p.box.width();
    }

    const NestSettings& settings_;
    const std::vector<Shape>& shapes_;
    const std::vector<std::vector<NestCircle>>* partHoles_ = nullptr;
    double gap_;
    Index columnCount_;
    double bandBottom_;
    double bandTop_;
    std::vector<Sheet> sheets_;
    std::vector<Hole> holes_;
};

// A fixed sequence of draws (Knuth's MMIX constants): the same on every
// system, unlike the standard library's distributions.
class Draws {
public:
    std::size_t below(std::size_t n) {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::size_t>((state_ >> 33) % n);
    }

private:
    std::uint64_t state_ = 1;
};

bool sameParts(const NestPart& a, const NestPart& b) {
    if (a.rings != b.rings || a.holes.size() != b.holes.size()) return false;
    for (std::size_t i = 0; i < a.holes.size(); ++i) {
        if (a.holes[i].centre != b.holes[i].centre || a.holes[i].radius != b.holes[i].radius) return false;
    }
    return true;
}

}  // namespace

MmPoint oriented(MmPoint p, Orientation o) {
    if (o.mirrored) p.y = -p.y;
    switch (((o.quarterTurns % 4) + 4) % 4) {
    case 1: return {-p.y, p.x};
    case 2: return {-p.x, -p.y};
    case 3: return {p.y, -p.x};
    default: return p;
    }
}

double outerArea(const NestPart& part) {
    double area = 0;
    for (std::size_t i = 0; i < part.rings.size(); ++i) {
        const auto& ring = part.rings[i];
        if (ring.size() < 3) continue;
        bool outer = true;
        for (std::size_t j = 0; j < part.rings.size() && outer; ++j) {
            if (j != i && part.rings[j].size() >= 3 && inside(ring.front(), part.rings[j])) outer = false;
        }
        if (outer) area += ringArea(ring);
    }
    return area;
}

bool fitsSheet(const NestPart& part, const NestSettings& settings) {
    for (const Orientation& o : settings.orientations) {
        if (profileOf(part, o, settings).fitsEmpty) return true;
    }
    return false;
}

NestLayout nestParts(const std::vector<NestPart>& parts, const NestSettings& settings) {
    std::vector<Shape> shapes;
    std::vector<std::size_t> shapeOfPart, firstOfShape;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::size_t s = 0;
        while (s < firstOfShape.size() && !sameParts(parts[firstOfShape[s]], parts[i])) ++s;
        if (s == firstOfShape.size()) {
            firstOfShape.push_back(i);
            shapes.push_back(shapeOf(parts[i], settings));
        }
        shapeOfPart.push_back(s);
    }
    std::vector<std::vector<NestCircle>> holes;
    for (const NestPart& part : parts) holes.push_back(part.holes);
    Filler filler(settings, shapes);
    filler.setHoles(&holes);

    const auto costOf = [](const NestLayout& layout) { return Cost{layout.sheets, layout.lastLength}; };
    const auto sorted = [&](auto measure) {
        std::vector<Gene> order(parts.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = {i, -1};
        std::stable_sort(order.begin(), order.end(), [&](const Gene& a, const Gene& b) {
            return measure(shapes[shapeOfPart[a.part]]) > measure(shapes[shapeOfPart[b.part]]);
        });
        return order;
    };
    std::vector<std::vector<Gene>> firsts = {
        sorted([](const Shape& s) { return s.area; }),
        sorted([](const Shape& s) { return s.box.width(); }),
        sorted([](const Shape& s) { return s.box.height(); }),
    };
    std::vector<Gene> order = firsts.front();
    NestLayout best = filler.fill(order, shapeOfPart);
    for (std::size_t i = 1; i < firsts.size(); ++i) {
        NestLayout layout = filler.fill(firsts[i], shapeOfPart);
        if (costOf(layout) < costOf(best)) {
            best = std::move(layout);
            order = firsts[i];
        }
    }
    if (parts.size() < 2) return best;

    // From the best of those, at each try: two parts swapped, one part moved
    // elsewhere in the order, or one part's orientation forced or freed. An
    // order as good as the current one is kept, so that the search moves on
    // across equal layouts.
    Draws draws;
    std::vector<Gene> current = order;
    Cost currentCost = costOf(best);
    const std::size_t kinds = settings.orientations.size();
    for (int t = 0; t < settings.tries; ++t) {
        std::vector<Gene> candidate = current;
        const std::size_t i = draws.below(parts.size());
        std::size_t j = draws.below(parts.size() - 1);
        if (j >= i) ++j;
        switch (t % 3) {
        case 0:
            if (shapeOfPart[candidate[i].part] == shapeOfPart[candidate[j].part] &&
                candidate[i].orientation == candidate[j].orientation) {
                continue;  // two copies of a part: the same layout
            }
            std::swap(candidate[i], candidate[j]);
            break;
        case 1: {
            const Gene moved = candidate[i];
            candidate.erase(candidate.begin() + static_cast<Index>(i));
            candidate.insert(candidate.begin() + static_cast<Index>(j), moved);
        } break;
        default: candidate[i].orientation = static_cast<int>(draws.below(kinds + 1)) - 1; break;
        }
        NestLayout layout = filler.fill(candidate, shapeOfPart);
        const Cost cost = costOf(layout);
        if (!(currentCost < cost)) {
            current = std::move(candidate);
            currentCost = cost;
            if (cost < costOf(best)) best = std::move(layout);
        }
    }
    return best;
}

}  // namespace normaprofil

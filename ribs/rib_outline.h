#pragma once
// Each rib's profile, toolkit-free: a listing's points in its chord frame
// (leading edge at 0, trailing edge at 1, chord horizontal), the blend of the
// root's and the tip's at a station, and the outline at a chord in mm.

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "profile_figures.h"
#include "profile_template.h"

namespace normaprofil {

// A profile that cannot make a rib (no two surfaces, no chord); the message
// is French, in UTF-8.
class RibError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A profile from the trailing edge over the upper surface to the leading
// edge (index leadingEdge), then along the lower surface back to the
// trailing edge: the first and last points are its two ends, one point
// twice for a closed trailing edge. The outline closes from last to first.
struct ChordProfile {
    std::vector<MmPoint> points;
    std::size_t leadingEdge = 0;
};

// The shape's points moved, turned and scaled so that the leading edge (the
// first point of least x) is at (0, 0) and the trailing edge (the middle of
// the first and last points) at (1, 0). Throws RibError for a shape without
// two surfaces or whose trailing edge is its leading edge.
ChordProfile chordFrame(const ProfileShape& shape);

// The points of each surface taken at the same `perSurface` + 1 stations
// along it, from the leading edge, by the share of its length: a parameter
// that stays smooth round the nose. Stations cluster at both edges.
ChordProfile resampled(const ChordProfile& profile, int perSurface);

// Root and tip resampled alike and blended point by point: `share` 0 is the
// root, 1 the tip.
ChordProfile blended(const ChordProfile& root, const ChordProfile& tip, double share, int perSurface);

// The profile at `chord` mm.
ChordProfile scaledTo(const ChordProfile& profile, double chord);

}  // namespace normaprofil

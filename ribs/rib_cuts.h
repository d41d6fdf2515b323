#pragma once
// What makes a rib smaller than its profile, by a polygon library: the
// outline moved inwards by the sheeting over its ranges and by the cap
// strips elsewhere (each stretch taken away with its own thickness, so that
// the rib ends by itself where the two skins meet near the trailing edge),
// the cut-backs for the leading- and trailing-edge stock, the spar notches,
// the building tabs, and the round holes: tubes, lightening holes, pins.
// Everything in the rib's own frame, in mm: leading edge at (0, 0), chord
// along x.

#include <cstddef>
#include <optional>
#include <vector>

#include "profile_template.h"
#include "rib_outline.h"
#include "wing_file.h"

namespace normaprofil {

// One piece of a rib: its outer outline and any openings in it, each a
// closed polyline whose last point does not repeat its first.
struct RibPiece {
    std::vector<MmPoint> outer;
    std::vector<std::vector<MmPoint>> inners;
};

enum class HoleKind { tube, lightening, pin };

struct RibCircle {
    MmPoint centre;
    double radius = 0;
    HoleKind kind = HoleKind::pin;
};

// Where a rib stands in the panel.
struct RibPlacement {
    double chord = 0;  // mm
    double twist = 0;  // degrees; negative: nose down
    // The board line in the building frame (each rib turned by its twist
    // about its pivot, which stands at height 0); none without tabs.
    std::optional<double> boardLine;
};

// What the checks across the set look at, for one rib.
struct RibFindings {
    // For each spar of the wing: the least material it leaves (mm; NaN where
    // the rib has none at its place).
    std::vector<double> sparWebs;
    std::vector<double> pinWebs;    // for each pin, as for the spars
    std::vector<bool> tabsMissing;  // no rib above the tab's place
    bool belowBoard = false;        // the rib reaches below the board line
};

struct RibCut {
    std::vector<RibPiece> pieces;    // the cut outlines, without the round holes
    std::vector<RibCircle> circles;  // the round holes
    double area = 0;                 // of the pieces less the round holes, mm²
    std::size_t pieceCount = 0;      // pieces once the round holes are cut
    MmBox box;                       // of the pieces; all zero without any
    RibFindings findings;
};

// The rib cut from `outline`, a profile in mm as scaledTo gives it.
RibCut cutRib(const ChordProfile& outline, const WingPanel& wing, const RibPlacement& placement);

// The lowest point of the rib (its profile less the offsets and cut-backs)
// in the building frame, turned by its twist about its pivot: the board
// line is measured below the root rib's; 0 when nothing is left.
double ribLowestPoint(const ChordProfile& outline, const WingPanel& wing, const RibPlacement& placement);

// The pieces outward by `distance` mm, round at their outer corners: the
// path of a cutter whose kerf is twice the distance, which leaves the
// part's corners sharp. Each ring is a closed
// polyline, outer outlines and openings alike; the pieces as they are for 0.
std::vector<std::vector<MmPoint>> cutterPaths(const std::vector<RibPiece>& pieces, double distance);

// The profile less the inward offsets alone: what a uniform offset is
// compared with.
std::vector<RibPiece> offsetPieces(const ChordProfile& outline, const WingPanel& wing, double chord);

}  // namespace normaprofil

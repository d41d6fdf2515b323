#pragma once
// The hot-wire cut of a core: both faces offset outwards by half their
// kerf and split into the same number of moves at corresponding points
// (the same share of each stretch between the matched edges and corners),
// placed in the machine's frame (the root as the rib stands, the tip behind
// it by the sweep and turned by the twist about the pivot), the wire's line
// through each pair projected onto the towers' planes, and the path: from a
// start point behind the block in along the lead-in to the trailing edge,
// over the upper surface to the leading edge, back along the lower one and
// out along the lead-out. Then the feeds and the checks.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core_faces.h"
#include "hot_wire.h"
#include "profile_template.h"
#include "wing_file.h"

namespace normaprofil {

// The G-code's coordinates are micrometres.
inline constexpr int gcodeDecimals = 3;
// A face that moves less than this while the other moves at least
// dwellOtherFace lets the wire stand in the foam.
inline constexpr double dwellLength = 0.05;
inline constexpr double dwellOtherFace = 0.5;

struct WirePosition {
    // Where the wire crosses each face's plane, in the machine's frame, from
    // the towers' coordinates as written.
    MmPoint root;
    MmPoint tip;
    std::array<std::int64_t, 4> towers{};  // left X, left Y, right X, right Y, in micrometres
    double feed = 0;                       // the F of the move that ends here, as written; 0 at the start
};

struct CoreCut {
    // From the start point (reached by a rapid move) to it again; no two
    // positions alike.
    std::vector<WirePosition> path;
    std::size_t contourStart = 0;   // the trailing edge, where the lead-in ends
    std::size_t contourEnd = 0;     // the same place, where the lead-out starts
    std::vector<MmPoint> rootCore;  // the core's outlines in the machine's frame, closed
    std::vector<MmPoint> tipCore;
    std::array<MmPoint, 2> rootChord;  // each face's chord line, from its leading edge
    std::array<MmPoint, 2> tipChord;
    MmBox block;           // the block's end, in the machine's frame
    double rootPlane = 0;  // the faces' planes from the left tower
    double tipPlane = 0;
    std::vector<std::string> warnings;  // UTF-8
};

// Throws CoreError where no cut can be made: the panel is not between the
// towers, a slot narrower than its kerf, the path outside the towers'
// travel.
CoreCut cutCore(const CoreFaces& faces, const WingPanel& wing, const HotWire& wire, const FoamBlock& block);

// The decimals of an F as written: six significant digits, at least three.
int feedDecimals(double feed);

// The G-code's four axis letters, the left tower's two first.
std::string gcodeAxes(const HotWire& wire);

// The core of a panel from its listings' shapes, as coreFaces and cutCore make it.
CoreCut makeCoreCut(const WingPanel& wing, const HotWire& wire, const FoamBlock& block, const ProfileShape& root,
                    std::string_view rootName, const ProfileShape* tip, std::string_view tipName);

}  // namespace normaprofil

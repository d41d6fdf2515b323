#pragma once
// A core's two faces: the outline of the rib that the rib set makes at each
// end of the panel (its blend, skins, cut-backs and spar slots; no cap
// strips, tabs or holes, which a core does not have), each in its rib's own
// frame (leading edge at (0, 0), chord along x), with what the cut needs to
// pair the two: where each starts and turns, and its corners.

#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "profile_figures.h"
#include "profile_template.h"
#include "wing_file.h"

namespace normaprofil {

// No core can be cut; the message is French, in UTF-8, one line a reason.
class CoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A face's outline: closed (the last point does not repeat the first),
// counterclockwise, from its trailing edge (index 0) over the upper surface
// to its leading edge and back along the lower surface.
struct CoreFace {
    std::vector<MmPoint> points;
    std::size_t leadingEdge = 0;
    // Where the outline turns sharply or a cut (a slot, a cut-back) meets
    // it, increasing; neither edge is among them.
    std::vector<std::size_t> corners;
    // For each corner, which side of a cut it stands at (a slot's side, a
    // cut-back), numbered alike on both faces; -1 for a sharp turn of the
    // outline alone.
    std::vector<int> cornerCuts;
    double chord = 0;
    double twist = 0;  // degrees; negative: nose down
};

struct CoreFaces {
    CoreFace root;
    CoreFace tip;
};

// The panel as a core sees it: the ends alone, no cap strips, no tubes,
// pins, lightening holes or tabs.
WingPanel coreWing(const WingPanel& wing);

// The faces of the panel's core from the root's and the tip's shapes (the
// listings as the transformation left them; no tip when it is the root's
// listing), through the rib set. Throws RibError for a profile that cannot
// make a rib, CoreError where a face is not one piece (a slot deeper than
// the core, skins that meet).
CoreFaces coreFaces(const WingPanel& wing, const ProfileShape& root, std::string_view rootName, const ProfileShape* tip,
                    std::string_view tipName);

}  // namespace normaprofil

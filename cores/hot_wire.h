#pragma once
// The hot-wire machine and the foam block a core is cut from, as the wing
// file's [fil_chaud] and [bloc] describe them. Lengths in mm, speeds in
// mm/min. The machine's frame: X (and U) along the chord, from the block's
// front towards its rear, Y (and V) up from the table, both towers zeroed
// alike; the left tower (X Y) stands on the root's side.

#include <string>

#include "profile_template.h"

namespace normaprofil {

enum class GcodeDialect {
    linuxcnc,  // axes X Y U V; a G94 feed counts X Y alone
    grbl       // axes X Y Z A; a G94 feed counts all four combined
};

struct HotWire {
    double towerGap = 0;      // between the towers' planes
    double rootPosition = 0;  // from the left tower to the root face
    double rootKerf = 0;
    double tipKerf = 0;
    double speed = 0;    // of the faster face
    double heat = 0;     // the S of M3; 0 leaves the heat out
    double leadIn = 0;   // the lead-in, and the lead-out along it
    double travelX = 0;  // each tower's travel from 0
    double travelY = 0;
    GcodeDialect dialect = GcodeDialect::linuxcnc;
    std::string axes;         // four letters, left tower's two first; empty: the dialect's
    bool inverseTime = true;  // G93 with an F on every move; false: G94
};

struct FoamBlock {
    double length = 0;  // along the span, from the root face
    double width = 0;   // along the chord
    double height = 0;
    double chordHeight = 0;      // from its bottom to the root's chord line at its leading edge
    double trailingEdgeGap = 0;  // from its rear face to the root's trailing edge
    MmPoint origin;              // its bottom front edge in the towers' coordinates
};

}  // namespace normaprofil

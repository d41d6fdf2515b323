#pragma once
// A core's cut as G-code for a four-axis hot-wire machine: ASCII, one
// block a line, millimetres and absolute coordinates (G21 G90), a comment
// header naming the panel, the block and the machine, the feed mode (G93
// with an F on every move, or G94), a rapid move to the start point, the
// heat on (M3 S…) when it is asked for, one G1 a move, the heat off (M5)
// and the end (M2). LinuxCNC and GRBL both read it.

#include <string>
#include <string_view>

#include "core_cut.h"

namespace normaprofil {

// `rootName` and `tipName` (code page 1252, the listings' line 0) name the
// profiles; an empty tip name is the root's listing.
std::string coreGcode(const CoreCut& cut, const WingPanel& wing, const HotWire& wire, const FoamBlock& block,
                      std::string_view rootName, std::string_view tipName);

// Code page 1252 text as it may stand inside a G-code comment: ASCII, the
// accented letters without their accents, parentheses as brackets, at most
// `most` characters.
std::string commentText(std::string_view text, std::size_t most);

}  // namespace normaprofil

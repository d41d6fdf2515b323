#pragma once
// A wing panel's ribs: at each station the profile blended from root to tip
// by the station's share of the span, scaled to the chord (linear from root
// to tip), turned by its share of the twist on the board, and cut; then the
// checks across the set, as French warnings that name the rib.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile_figures.h"
#include "rib_cuts.h"
#include "rib_outline.h"
#include "wing_file.h"

namespace normaprofil {

struct Rib {
    int number = 0;        // from 1 at the root
    double station = 0;    // mm from the root
    double chord = 0;      // mm
    double twist = 0;      // degrees
    double sweep = 0;      // its leading edge behind the root's, mm
    ChordProfile outline;  // the profile at the chord, in the rib's frame
    RibCut cut;
};

struct RibSet {
    WingPanel wing;
    std::string name;  // code page 1252: the profile's name, or "root / tip"
    std::vector<Rib> ribs;
    std::optional<double> boardLine;    // with tabs, in the building frame
    std::vector<std::string> warnings;  // UTF-8, in the ribs' order
};

// Points on each surface of a blended rib.
inline constexpr int blendedPointsPerSurface = 50;
// The ribs are cut side by side on at most this many threads.
inline constexpr std::size_t maxCuttingThreads = 4;

// Every rib's number, station, chord, twist and sweep along `wing`; no
// outline, no cut.
std::vector<Rib> ribPlaces(const WingPanel& wing);

// The set of `wing` from the root's and the tip's shapes (the listings as the
// transformation left them), named by their line 0 (code page 1252); no tip
// when the tip is the root's listing: each rib is then its own points,
// scaled. Throws RibError for a profile that cannot make a rib.
RibSet makeRibSet(const WingPanel& wing, const ProfileShape& root, std::string_view rootName, const ProfileShape* tip,
                  std::string_view tipName);

}  // namespace normaprofil

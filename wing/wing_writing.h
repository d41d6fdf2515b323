#pragma once
// The wing file written back: the text of a WingPanel that parseWing reads
// as the same WingPanel. The "Nervures…" dialog saves its panel so; the
// converter then makes the same set from it.

#include <string>
#include <string_view>
#include <vector>

#include "wing_file.h"

namespace normaprofil {

// The TOML text of `wing`: the sections in the order the wing file gives
// them, only the optional ones it holds, every number written so that
// reading it gives the same double. Evenly spaced stations (as `nervures`
// gives them) are written as their count, others as `positions`. The
// listings' names are written as `wing` holds them.
std::string wingText(const WingPanel& wing);

// The stations of `count` ribs evenly spaced along `span`, root and tip
// included, as parseWing makes them from `nervures`.
std::vector<double> evenlySpacedStations(int count, double span);

}  // namespace normaprofil

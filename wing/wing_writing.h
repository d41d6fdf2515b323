#pragma once
// The wing file written back: the text of a WingPanel that parseWing reads
// as the same WingPanel. The "Nervures…" dialog saves its panel so; the
// converter then makes the same set from it.

#include <string>

#include "wing_file.h"

namespace normaprofil {

// The TOML text of `wing`, walking the wing file's key table: its tables
// and keys in the table's order, an optional table only when it holds
// something, a key with a default only when it differs from it, every
// number written so that reading it gives the same double. Evenly spaced
// stations (as `nervures` gives them) are written as their count, others
// as `positions`. The listings' names are written as `wing` holds them.
std::string wingText(const WingPanel& wing);

}  // namespace normaprofil

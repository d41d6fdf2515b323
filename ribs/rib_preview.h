#pragma once
// What the "Nervures…" dialog redraws on every key, for a fraction of the
// whole set: the panel's first and last ribs, cut as the set cuts them, and
// every rib's place for the plan. The whole set (its checks, its files)
// follows from makeRibSet.

#include <string_view>
#include <vector>

#include "rib_set.h"

namespace normaprofil {

// Every rib's number, station, chord, twist and sweep, as makeRibSet gives
// them; no outline, no cut.
std::vector<Rib> ribPlaces(const WingPanel& wing);

// The set's first and last ribs, numbered, outlined and cut as in
// makeRibSet's set of `wing`, with its board line; without warnings (the
// checks are the whole set's). Throws RibError as makeRibSet does.
RibSet ribEnds(const WingPanel& wing, const ProfileShape& root, std::string_view rootName, const ProfileShape* tip,
               std::string_view tipName);

}  // namespace normaprofil

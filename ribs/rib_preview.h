#pragma once
// What the "Nervures…" dialog redraws on every key, for a fraction of the
// whole set: the panel's first and last ribs, cut as the set cuts them
// (every rib's place for the plan is ribPlaces'). The whole set (its checks,
// its files) follows from makeRibSet.

#include <string_view>

#include "rib_set.h"

namespace normaprofil {

// The set's first and last ribs, numbered, outlined and cut as in
// makeRibSet's set of `wing`, with its board line; without warnings (the
// checks are the whole set's). Throws RibError as makeRibSet does.
RibSet ribEnds(const WingPanel& wing, const ProfileShape& root, std::string_view rootName, const ProfileShape* tip,
               std::string_view tipName);

}  // namespace normaprofil

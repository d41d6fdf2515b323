#include "rib_preview.h"

namespace normaprofil {

RibSet ribEnds(const WingPanel& wing, const ProfileShape& root, std::string_view rootName, const ProfileShape* tip,
               std::string_view tipName) {
    // A rib depends on its own station alone, and the board line on the
    // first rib: a panel of the two end stations cuts them alike.
    WingPanel ends = wing;
    if (!wing.stations.empty()) ends.stations = {wing.stations.front(), wing.stations.back()};
    RibSet set = makeRibSet(ends, root, rootName, tip, tipName);
    set.wing = wing;
    set.warnings.clear();
    if (!set.ribs.empty()) set.ribs.back().number = static_cast<int>(wing.stations.size());
    return set;
}

}  // namespace normaprofil

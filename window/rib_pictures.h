#pragma once
// The pictures of the "Nervures…" dialog, for every front end, as the
// preview's primitives in millimetres (y up): a rib as it is cut, over its
// profile at its chord; the panel's plan from above. Each front end paints
// them as it paints the preview.

#include <string_view>

#include "profile_picture.h"
#include "rib_set.h"

namespace normaprofil::window {

inline constexpr std::string_view ribProfileColour = "#b4b4b4";  // the profile before it is cut
inline constexpr std::string_view ribCutColour = "#202020";      // the cuts, holes included
inline constexpr std::string_view planEdgeColour = "#1f5fbf";    // leading and trailing edges
inline constexpr std::string_view planSparColour = "#c0392b";
inline constexpr double ribLineWidth = 1.2;  // pixels

// `rib` of `set`: its profile, its cut outlines and holes, its chord line;
// the caption "nervure 1 — station 0 mm — corde 200 mm".
drawing::ProfilePicture ribPicture(const RibSet& set, const Rib& rib);

// The plan of `set` (whose ribs need only their places): the leading and
// trailing edges, each rib a line, each spar its two sides; the caption
// "NAME — plan du panneau".
drawing::ProfilePicture planPicture(const RibSet& set);

// What stands in for a picture when there is nothing to draw: the
// background alone.
drawing::ProfilePicture emptyPicture();

}  // namespace normaprofil::window

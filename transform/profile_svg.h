#pragma once
// A profile's picture as an SVG document: the chord, the upper and lower
// surfaces as two polylines, every point a dot, the first point ringed, and
// the caption under it. Text only; writing it out is the caller's job.

#include <string>
#include <string_view>

#include "profile_figures.h"

namespace normaprofil {

// The width of the drawing in pixels; its height follows from the profile.
inline constexpr double svgWidth = 800;

// The document in UTF-8. `name` (code page 1252, such as line 0 of the
// listing) becomes its title; empty gives none.
std::string profileSvg(const ProfileShape& shape, std::string_view name);

}  // namespace normaprofil

#pragma once
// A profile's picture (its list of primitives) as an SVG document, the
// caption under the drawing. Text only; writing it out is the caller's job.

#include <string>
#include <string_view>

#include "profile_figures.h"
#include "profile_picture.h"

namespace normaprofil {

// The width of the drawing in pixels; its height follows from the profile.
inline constexpr double svgWidth = 800;

// The document in UTF-8. `name` (code page 1252, such as line 0 of the
// listing) becomes its title; empty gives none.
std::string pictureSvg(const drawing::ProfilePicture& picture, std::string_view name);
// The same for the picture of a shape.
std::string profileSvg(const ProfileShape& shape, std::string_view name);

}  // namespace normaprofil

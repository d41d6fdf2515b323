#pragma once
// A profile's picture as a list of primitives, for every renderer (the
// preview window, the SVG drawing, the true-scale templates): the frame,
// the chord line, the upper and lower surfaces, every point a dot, a ring
// on the first point, the caption, in that order of painting.
//
// Positions are in the profile's frame: listing units, x to the right, y
// upwards. Line widths and radii are in the renderer's own units (pixels on
// a screen), so that a dot keeps its size whatever the scale. Colours are
// "#rrggbb".

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "profile_figures.h"

namespace normaprofil::drawing {

// What a primitive stands for, so that a renderer may name or skip it.
enum class Role { chord, upper, lower, points, firstPoint, caption };

// A straight line between two points.
struct Line {
    Role role;
    ProfilePoint from;
    ProfilePoint to;
    std::string_view colour;
    double width;
};

// Points joined in their order, with round joins.
struct Polyline {
    Role role;
    std::vector<ProfilePoint> points;  // at least two
    std::string_view colour;
    double width;
};

// Filled circles of one radius, one at each point.
struct Dots {
    Role role;
    std::vector<ProfilePoint> centres;  // at least one
    double radius;
    std::string_view colour;
};

// An unfilled circle.
struct Ring {
    Role role;
    ProfilePoint centre;
    double radius;
    std::string_view colour;
    double width;
};

// One line of text under the picture, centred (code page 1252 bytes).
struct Caption {
    Role role;
    std::string text;
    std::string_view colour;
};

using Primitive = std::variant<Line, Polyline, Dots, Ring, Caption>;

struct ProfilePicture {
    // The frame: the box to show, in listing units (x from 0 to 1 at least,
    // y through 0, widened to take in every point), on this background.
    ProfileBounds bounds;
    std::string_view background;
    // In the order of painting; the caption comes last.
    std::vector<Primitive> primitives;
};

// The picture of a shape.
ProfilePicture profilePicture(const ProfileShape& shape);

}  // namespace normaprofil::drawing

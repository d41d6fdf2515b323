/*
 * Builds a shape's picture: its bounds and background, then primitives appended in painting order
 * (the chord, each surface as a run of shape.points, the dots and first-point ring when there are
 * points, and the caption last).
 */
#include "profile_picture.h"

#include "profile_drawing.h"

namespace normaprofil::drawing {

ProfilePicture profilePicture(const ProfileShape& shape) {
    ProfilePicture picture{profileBounds(shape), backgroundColour, {}};
    std::vector<Primitive>& out = picture.primitives;
    // The chord from x = 0 to x = 1, for reference.
    out.push_back(Line{Role::chord, {0, 0}, {1, 0}, chordColour, chordLineWidth});
    // Takes `count` points from index `first`; fewer than two make no polyline, so that surface is
    // left out.
    const auto surface = [&](Role role, std::size_t first, std::size_t count, std::string_view colour) {
        if (count < 2) return;
        const auto begin = shape.points.begin() + static_cast<std::ptrdiff_t>(first);
        out.push_back(Polyline{role, {begin, begin + static_cast<std::ptrdiff_t>(count)}, colour, lineWidth});
    };
    surface(Role::upper, 0, shape.upperCount(), upperColour);
    surface(Role::lower, shape.leadingEdge, shape.lowerCount(), lowerColour);
    // Dots needs at least one centre, and front() needs a point.
    if (!shape.points.empty()) {
        out.push_back(Dots{Role::points, shape.points, pointRadius, pointColour});
        out.push_back(
            Ring{Role::firstPoint, shape.points.front(), firstPointRadius, firstPointColour, firstPointLineWidth});
    }
    out.push_back(Caption{Role::caption, profileCaption(shape), captionColour});
    return picture;
}

}  // namespace normaprofil::drawing

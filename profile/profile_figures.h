#pragma once
// The shape of a listing for its picture: its points, its two surfaces and
// the figures of its caption (thickness and camber).
//
// A point is every line from line 1 on that reads as "x y" the way the
// transformation reads a coordinate line: spacing tidied, split at the first
// space, both fields read by StrToCoord with six decimals and neither giving
// CoordError. Other lines are skipped.
//
// The leading edge is the first point of least x; the upper surface runs
// from the first point to it, the lower surface from it to the last point.
// Thickness and camber are taken at common x from the two surfaces, each
// interpolated linearly as a function of x from the leading edge outwards
// (a surface that turns back in x counts up to where it turns):
// - the chord is the x range of the points, so a listing in any unit gives
//   the same percentages (a transformed listing runs from 0 to 1);
// - thickness is |upper - lower|, so a listing that runs the other way
//   round gives the same figure;
// - camber is the mean line's height above the chord line, the straight
//   line from the leading edge to the middle of the first and last points;
//   the figure is the camber of greatest magnitude, with its sign.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "line_list.h"

namespace normaprofil {

struct ProfilePoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const ProfilePoint&, const ProfilePoint&) = default;
};

// In percent of the chord; positions are measured from the leading edge.
struct ProfileFigures {
    double thickness = 0;
    double thicknessAt = 0;
    double camber = 0;
    double camberAt = 0;
};

struct ProfileShape {
    std::vector<ProfilePoint> points;  // in the listing's order
    std::size_t leadingEdge = 0;       // index in `points`; 0 without points
    // Only for a closed profile: at least three points, both surfaces
    // beyond the leading edge, and a common x range of some length.
    std::optional<ProfileFigures> figures;

    // Upper surface: points 0 to leadingEdge; lower: leadingEdge to the last.
    std::size_t upperCount() const { return points.empty() ? 0 : leadingEdge + 1; }
    std::size_t lowerCount() const { return points.empty() ? 0 : points.size() - leadingEdge; }
};

ProfileShape readProfile(const LineList& data);

// The box that a picture of the shape shows, in listing units: x from 0 to
// 1 at least, y through 0, both widened to take in every point. Its fields
// in the order of every box of the system: left, bottom, right, top.
struct ProfileBounds {
    double left = 0;
    double bottom = 0;
    double right = 1;
    double top = 0;
    double width() const { return right - left; }
    double height() const { return top - bottom; }
};
ProfileBounds profileBounds(const ProfileShape& shape);

// The caption under the picture, one line of code page 1252 bytes with
// French numbers, such as "81 points — épaisseur 11,7 % à 30 % — cambrure
// 3,4 % à 42 %"; only "N points" ("0 point", "1 point") without figures, and
// no position after a camber that shows as 0,0. The preview and the SVG
// drawing each convert it once, to QString and to UTF-8.
std::string profileCaption(const ProfileShape& shape);

}  // namespace normaprofil

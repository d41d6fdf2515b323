#include "profile_figures.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "cp1252_form.h"
#include "french_texts.h"
#include "point_line.h"

namespace normaprofil {
namespace {

std::optional<ProfilePoint> pointOf(std::string_view line, std::string& scratch) {
    const PointFields fields = readPointFields(tidiedLine(line, scratch));
    if (!fields.isPoint()) return std::nullopt;
    return ProfilePoint{fields.x, fields.y};
}

// A surface from the leading edge outwards (`step` -1 towards the first
// point, +1 towards the last), as long as x does not decrease.
std::vector<ProfilePoint> outwards(const std::vector<ProfilePoint>& points, std::size_t leadingEdge, int step) {
    std::vector<ProfilePoint> surface{points[leadingEdge]};
    for (std::size_t i = leadingEdge; step < 0 ? i > 0 : i + 1 < points.size();) {
        i = step < 0 ? i - 1 : i + 1;
        if (points[i].x < surface.back().x) break;
        surface.push_back(points[i]);
    }
    return surface;
}

// The height of a surface at rising x, walked once from its start. At an x
// that a vertical step of the surface reaches, the first point there counts.
class SurfaceWalk {
public:
    explicit SurfaceWalk(const std::vector<ProfilePoint>& surface) : surface_(surface) {}

    // x must not fall below the previous call's nor pass the surface's end.
    double at(double x) {
        while (k_ + 2 < surface_.size() && surface_[k_ + 1].x < x) ++k_;
        const ProfilePoint& a = surface_[k_];
        const ProfilePoint& b = surface_[k_ + 1];
        if (b.x == a.x || x == a.x) return a.y;
        return a.y + (b.y - a.y) * ((x - a.x) / (b.x - a.x));
    }

private:
    const std::vector<ProfilePoint>& surface_;
    std::size_t k_ = 0;
};

std::optional<ProfileFigures> figuresOf(const std::vector<ProfilePoint>& points, std::size_t leadingEdge) {
    if (points.size() < 3 || leadingEdge == 0 || leadingEdge + 1 == points.size()) return std::nullopt;
    const std::vector<ProfilePoint> upper = outwards(points, leadingEdge, -1);
    const std::vector<ProfilePoint> lower = outwards(points, leadingEdge, +1);
    const ProfilePoint edge = points[leadingEdge];
    const double end = std::min(upper.back().x, lower.back().x);
    if (!(end > edge.x)) return std::nullopt;

    double maxX = edge.x;
    for (const ProfilePoint& p : points) maxX = std::max(maxX, p.x);
    const double chord = maxX - edge.x;
    const ProfilePoint trailing{(points.front().x + points.back().x) / 2, (points.front().y + points.back().y) / 2};
    const double slope = trailing.x > edge.x ? (trailing.y - edge.y) / (trailing.x - edge.x) : 0.0;

    // Both surfaces are straight between their points, so the extremes lie
    // at the x of a point of one of them.
    SurfaceWalk upperWalk(upper), lowerWalk(lower);
    double thickness = -1, thicknessX = edge.x, camber = 0, camberX = edge.x;
    std::size_t u = 0, l = 0;
    while (true) {
        const bool upperNext = u < upper.size() && upper[u].x <= end;
        const bool lowerNext = l < lower.size() && lower[l].x <= end;
        if (!upperNext && !lowerNext) break;
        const double x = upperNext && (!lowerNext || upper[u].x <= lower[l].x) ? upper[u++].x : lower[l++].x;
        const double yUpper = upperWalk.at(x);
        const double yLower = lowerWalk.at(x);
        const double t = std::abs(yUpper - yLower);
        if (t > thickness) {
            thickness = t;
            thicknessX = x;
        }
        const double c = (yUpper + yLower) / 2 - (edge.y + slope * (x - edge.x));
        if (std::abs(c) > std::abs(camber)) {
            camber = c;
            camberX = x;
        }
    }
    const auto percent = [chord](double length) { return length / chord * 100; };
    return ProfileFigures{percent(thickness), percent(thicknessX - edge.x), percent(camber), percent(camberX - edge.x)};
}

// A number in French style with `decimals` decimals; no sign when every
// digit shown is 0.
std::string frenchNumber(double v, int decimals) {
    char digits[400];
    const auto result = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, decimals);
    std::string text(digits, result.ptr);
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

}  // namespace

ProfileShape readProfile(const LineList& data) {
    ProfileShape shape;
    std::string scratch;
    for (LineList::Index i = 1; i < data.Count(); ++i) {
        if (const auto point = pointOf(data.view(i), scratch)) shape.points.push_back(*point);
    }
    for (std::size_t i = 1; i < shape.points.size(); ++i) {
        if (shape.points[i].x < shape.points[shape.leadingEdge].x) shape.leadingEdge = i;
    }
    shape.figures = figuresOf(shape.points, shape.leadingEdge);
    return shape;
}

ProfileBounds profileBounds(const ProfileShape& shape) {
    ProfileBounds bounds;
    for (const ProfilePoint& p : shape.points) {
        bounds.left = std::min(bounds.left, p.x);
        bounds.right = std::max(bounds.right, p.x);
        bounds.bottom = std::min(bounds.bottom, p.y);
        bounds.top = std::max(bounds.top, p.y);
    }
    return bounds;
}

std::string profileCaption(const ProfileShape& shape) {
    const std::size_t n = shape.points.size();
    // In code page 1252, as the profile's name that it follows.
    using text::cp1252Form;
    std::string caption = std::to_string(n);
    caption += n < 2 ? cp1252Form<texts::onePoint> : cp1252Form<texts::manyPoints>;
    if (!shape.figures) return caption;
    const ProfileFigures& f = *shape.figures;
    caption += cp1252Form<texts::thicknessWord>;
    caption += frenchNumber(f.thickness, 1);
    caption += cp1252Form<texts::percent>;
    caption += cp1252Form<texts::atWord>;
    caption += frenchNumber(f.thicknessAt, 0);
    caption += cp1252Form<texts::percent>;
    const std::string camber = frenchNumber(f.camber, 1);
    caption += cp1252Form<texts::camberWord>;
    caption += camber;
    caption += cp1252Form<texts::percent>;
    if (camber != "0,0") {
        caption += cp1252Form<texts::atWord>;
        caption += frenchNumber(f.camberAt, 0);
        caption += cp1252Form<texts::percent>;
    }
    return caption;
}

}  // namespace normaprofil

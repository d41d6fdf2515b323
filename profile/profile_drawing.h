#pragma once
// How a profile's picture looks (its colours and sizes) and where it goes on
// a canvas.

#include <algorithm>
#include <string_view>

#include "profile_figures.h"

namespace normaprofil::drawing {

// Colours as "#rrggbb"; lengths in pixels.
inline constexpr std::string_view backgroundColour = "#ffffff";
inline constexpr std::string_view chordColour = "#c8c8c8";
inline constexpr std::string_view upperColour = "#1f5fbf";
inline constexpr std::string_view lowerColour = "#c0392b";
inline constexpr std::string_view pointColour = "#202020";
inline constexpr std::string_view firstPointColour = "#1a9641";
inline constexpr std::string_view captionColour = "#202020";
inline constexpr double margin = 24;
inline constexpr double chordLineWidth = 1;
inline constexpr double lineWidth = 1.2;
inline constexpr double pointRadius = 1.8;
inline constexpr double firstPointRadius = 5;
inline constexpr double firstPointLineWidth = 1.5;

// Equal scale on both axes: the bounds fill the width of the area unless
// their height does not fit, and sit in its middle.
struct ProfileFrame {
    double scale = 1;
    double originX = 0;  // canvas x of listing x = bounds.left
    double originY = 0;  // canvas y of listing y = bounds.top (canvas y grows downwards)
    double left = 0;
    double top = 0;

    double x(double listingX) const { return originX + (listingX - left) * scale; }
    double y(double listingY) const { return originY + (top - listingY) * scale; }
};

inline ProfileFrame fitProfile(const ProfileBounds& bounds, double areaLeft, double areaTop, double areaWidth,
                               double areaHeight) {
    areaWidth = std::max(areaWidth, 0.0);
    areaHeight = std::max(areaHeight, 0.0);
    ProfileFrame frame;
    frame.left = bounds.left;
    frame.top = bounds.top;
    frame.scale = areaWidth / bounds.width();
    if (bounds.height() * frame.scale > areaHeight) frame.scale = areaHeight / bounds.height();
    frame.originX = areaLeft + (areaWidth - bounds.width() * frame.scale) / 2;
    frame.originY = areaTop + (areaHeight - bounds.height() * frame.scale) / 2;
    return frame;
}

}  // namespace normaprofil::drawing

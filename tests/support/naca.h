#pragma once
// NACA four-digit profiles from their formula, for tests whose expected
// figures follow from it.

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "profile_figures.h"

namespace normaprofil::testing {

// NACA four-digit profile: camber m at p (fractions of the chord),
// thickness t; the surfaces are laid perpendicular to the mean line.
struct Naca {
    double m, p, t;

    double halfThickness(double x) const {
        return 5 * t *
               (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1015 * x * x * x * x);
    }
    double meanLine(double x) const {
        if (m == 0) return 0;
        return x < p ? m / (p * p) * (2 * p * x - x * x) : m / ((1 - p) * (1 - p)) * (1 - 2 * p + 2 * p * x - x * x);
    }
    double meanSlope(double x) const {
        if (m == 0) return 0;
        return x < p ? 2 * m / (p * p) * (p - x) : 2 * m / ((1 - p) * (1 - p)) * (p - x);
    }
    // Upper (sign +1) or lower (-1) surface point at chord station x.
    ProfilePoint surface(double x, int sign) const {
        const double theta = std::atan(meanSlope(x));
        const double yt = halfThickness(x);
        return {x - sign * yt * std::sin(theta), meanLine(x) + sign * yt * std::cos(theta)};
    }
};

// The points from the trailing edge over the upper surface and back along
// the lower one, at cosine-spaced stations.
inline std::vector<ProfilePoint> nacaPoints(const Naca& naca, int stations = 60) {
    std::vector<ProfilePoint> points;
    const auto station = [stations](int i) { return (1 - std::cos(std::numbers::pi * i / stations)) / 2; };
    for (int i = stations; i >= 0; --i) points.push_back(naca.surface(station(i), +1));
    for (int i = 1; i <= stations; ++i) points.push_back(naca.surface(station(i), -1));
    return points;
}

// A listing named "NACA" of the points, six decimals, CR LF.
inline std::string listingOf(const std::vector<ProfilePoint>& points) {
    std::string text = "NACA\r\n";
    char line[64];
    for (const ProfilePoint& p : points) {
        std::snprintf(line, sizeof line, "%.6f %.6f\r\n", p.x, p.y);
        text += line;
    }
    return text;
}

}  // namespace normaprofil::testing

#pragma once
// The listings and the wing panels of the rib sets' benchmarks: NACA
// four-digit listings as the transformation leaves them, and a tapered,
// swept, twisted panel with sheeting, cap strips and two spars, or with
// everything a rib can have.

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "wing_file.h"

namespace normaprofil::bench {

// From (1, 0) over the upper surface to (0, 0) and back, 61 points a surface.
inline std::string nacaListing(double camber, double thickness) {
    std::string text = "NACA\r\n";
    char line[64];
    const auto point = [&](double x, int sign) {
        const double t =
            5 * thickness *
            (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1036 * x * x * x * x);
        const double c = x < 0.4 ? camber / 0.16 * (0.8 * x - x * x) : camber / 0.36 * (0.2 + 0.8 * x - x * x);
        std::snprintf(line, sizeof line, "%.5f %.5f\r\n", x, c + sign * t);
        text += line;
    };
    constexpr int n = 60;
    for (int i = n; i >= 0; --i) point((1 - std::cos(std::numbers::pi * i / n)) / 2, 1);
    for (int i = 1; i <= n; ++i) point((1 - std::cos(std::numbers::pi * i / n)) / 2, -1);
    return text;
}

inline WingPanel benchPanel(int ribs, bool everything) {
    WingPanel w;
    w.rootChord = 220;
    w.tipChord = 140;
    w.span = 800;
    w.stations = evenlySpacedStations(ribs, w.span);
    w.sweep = 40;
    w.twist = -2;
    w.upperSheeting = SheetingRange{1.5, 0, 30};
    w.lowerSheeting = SheetingRange{1.5, 0, 25};
    w.capStrips = 1.5;
    w.spars = {Spar{30, SparFace::upper, 5, 5, 0}, Spar{30, SparFace::lower, 5, 3, 0}};
    if (everything) {
        w.spars.push_back(Spar{60, SparFace::tube, 0, 0, 4});
        w.leadingEdgeDepth = 5;
        w.trailingEdgeDepth = 12;
        w.lighteningWeb = 3;
        w.pins = {10, 80};
        w.pinDiameter = 2;
        w.tabs = BuildingTabs{8, {5, 75}, 6};
        w.kerf = 0.2;
    }
    return w;
}

}  // namespace normaprofil::bench

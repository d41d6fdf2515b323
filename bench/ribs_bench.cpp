// Rib sets: the outlines and cuts of a 20-rib panel with spars and sheeting,
// which the "Nervures…" dialog recomputes on every key typed (one frame,
// 16 ms, is the aim); and a 40-rib panel with everything a rib can have,
// built and written as PDF, DXF and SVG. How the time splits between
// Boost.Geometry's own calls and the rest: bench/ribs_profile.sh.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "line_list.h"
#include "rib_files.h"
#include "rib_set.h"

namespace {

using namespace normaprofil;

// A NACA four-digit listing as the transformation leaves it: from (1, 0)
// over the upper surface to (0, 0) and back, 61 points a surface.
ProfileShape naca(double camber, double thickness) {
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
    return readProfile(LineList(text));
}

WingSpec panel(int ribs, bool everything) {
    WingSpec w;
    w.rootChord = 220;
    w.tipChord = 140;
    w.span = 800;
    for (int i = 0; i < ribs; ++i) w.stations.push_back(i + 1 == ribs ? w.span : w.span * i / (ribs - 1));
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

const ProfileShape root = naca(0.04, 0.12), tip = naca(0.02, 0.09);

void ribOutlines20(benchmark::State& state) {
    const WingSpec wing = panel(20, false);
    for (auto _ : state) benchmark::DoNotOptimize(makeRibSet(wing, root, "NACA 4412", &tip, "NACA 2409"));
}
BENCHMARK(ribOutlines20)->Unit(benchmark::kMillisecond);

void ribSet40(benchmark::State& state) {
    const WingSpec wing = panel(40, true);
    for (auto _ : state) benchmark::DoNotOptimize(makeRibSet(wing, root, "NACA 4412", &tip, "NACA 2409"));
}
BENCHMARK(ribSet40)->Unit(benchmark::kMillisecond);

void ribSet40Written(benchmark::State& state) {
    const WingSpec wing = panel(40, true);
    for (auto _ : state) {
        const RibSet set = makeRibSet(wing, root, "NACA 4412", &tip, "NACA 2409");
        benchmark::DoNotOptimize(ribSetPdf(set, Paper::a4));
        benchmark::DoNotOptimize(ribSetDxf(set));
        benchmark::DoNotOptimize(ribSetSvg(set));
    }
}
BENCHMARK(ribSet40Written)->Unit(benchmark::kMillisecond);

}  // namespace

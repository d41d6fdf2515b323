// Rib sets: the outlines and cuts of a 20-rib panel with spars and sheeting,
// which the "Nervures…" dialog recomputes on every key typed (one frame,
// 16 ms, is the aim); and a 40-rib panel with everything a rib can have,
// built and written as PDF, DXF and SVG. How the time splits between
// Boost.Geometry's own calls and the rest: bench/ribs_profile.sh.

#include <benchmark/benchmark.h>

#include "bench_panels.h"
#include "line_list.h"
#include "rib_files.h"
#include "rib_set.h"

namespace {

using namespace normaprofil;

ProfileShape naca(double camber, double thickness) {
    return readProfile(LineList(bench::nacaListing(camber, thickness)));
}

WingPanel panel(int ribs, bool everything) { return bench::benchPanel(ribs, everything); }

const ProfileShape root = naca(0.04, 0.12), tip = naca(0.02, 0.09);

void ribOutlines20(benchmark::State& state) {
    const WingPanel wing = panel(20, false);
    for (auto _ : state) benchmark::DoNotOptimize(makeRibSet(wing, root, "NACA 4412", &tip, "NACA 2409"));
}
BENCHMARK(ribOutlines20)->Unit(benchmark::kMillisecond);

void ribSet40(benchmark::State& state) {
    const WingPanel wing = panel(40, true);
    for (auto _ : state) benchmark::DoNotOptimize(makeRibSet(wing, root, "NACA 4412", &tip, "NACA 2409"));
}
BENCHMARK(ribSet40)->Unit(benchmark::kMillisecond);

void ribSet40Written(benchmark::State& state) {
    const WingPanel wing = panel(40, true);
    for (auto _ : state) {
        const RibSet set = makeRibSet(wing, root, "NACA 4412", &tip, "NACA 2409");
        benchmark::DoNotOptimize(ribSetPdf(set, Paper::a4));
        benchmark::DoNotOptimize(ribSetDxf(set));
        benchmark::DoNotOptimize(ribSetSvg(set));
    }
}
BENCHMARK(ribSet40Written)->Unit(benchmark::kMillisecond);

}  // namespace

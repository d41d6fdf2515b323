// Nesting on stock sheets: the example's set (docs/example-wing.toml), and
// the 20-rib and 40-rib panels with everything a rib can have. Each reports
// its time and, as counters, the sheets and the fill: the ribs' outer area
// over the sheets' area, the last sheet counted to its last rib's end plus
// the margin.

#include <benchmark/benchmark.h>

#include <deque>

#include "bench_panels.h"
#include "file_io.h"
#include "line_list.h"
#include "rib_sheets.h"
#include "wing_loading.h"

namespace {

using namespace normaprofil;

class Discarded final : public Diagnostics {
public:
    void Clear() override {}
    void Add(std::string_view) override {}
};

RibSet exampleSet() {
    const std::string path = NORMAPROFIL_EXAMPLE_WING;
    Discarded discarded;
    LoadedWing loaded = loadWing(
        path, files::loadListing(path).Text(), [](const std::string& p) { return files::loadListing(p); },
        [&](const std::string&) -> Diagnostics& { return discarded; });
    return std::move(*loaded.set);
}

ProfileShape naca(double camber, double thickness) {
    return readProfile(LineList(bench::nacaListing(camber, thickness)));
}

// Tapered from NACA 4412 to 2409, swept and twisted, with sheeting, cap
// strips, spars, a tube, cut-backs, lightening holes, pins, tabs and a kerf.
RibSet panelSet(int ribs) {
    const ProfileShape root = naca(0.04, 0.12), tip = naca(0.02, 0.09);
    return makeRibSet(bench::benchPanel(ribs, true), root, "NACA 4412", &tip, "NACA 2409");
}

void nest(benchmark::State& state, const RibSet& set) {
    Nesting nesting;
    for (auto _ : state) {
        nesting = nestRibs(set);
        benchmark::DoNotOptimize(nesting);
    }
    state.counters["sheets"] = static_cast<double>(nesting.boards.size());
    state.counters["fill_percent"] = 100 * nesting.used;
}

void nestExample(benchmark::State& state) { nest(state, exampleSet()); }
BENCHMARK(nestExample)->Unit(benchmark::kMillisecond);

void nest20(benchmark::State& state) { nest(state, panelSet(20)); }
BENCHMARK(nest20)->Unit(benchmark::kMillisecond);

void nest40(benchmark::State& state) { nest(state, panelSet(40)); }
BENCHMARK(nest40)->Unit(benchmark::kMillisecond);

}  // namespace

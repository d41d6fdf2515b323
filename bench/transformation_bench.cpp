// The whole transformation run on large listings built from a real profile,
// in both point orders. Reports lines per second; the time per line should
// stay flat from a thousand to a million points.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "transformation.h"

namespace {

using namespace normaprofil;

std::vector<std::string> profileLines(const char* relative) {
    std::ifstream in(std::filesystem::path(NORMAPROFIL_AIRFOILS_DIR) / relative, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    LineList list;
    list.SetText(bytes.str());
    std::vector<std::string> lines;
    for (LineList::Index i = 0; i < list.Count(); ++i) lines.push_back(list.Get(i));
    return lines;
}

// A trailing-edge listing of about `points` points: the profile's points
// repeated; a failing run would still do the work of every phase.
std::string trailingEdgeListing(std::size_t points) {
    const auto lines = profileLines("selig/sc20406.dat");
    std::string text = lines[0] + "\r\n";
    for (std::size_t i = 0; i < points; ++i) text += lines[1 + i % (lines.size() - 1)] + "\r\n";
    return text;
}

// A leading-edge listing: counts line, upper surface, lower surface, with
// the profile's points spread over the two surfaces.
std::string leadingEdgeListing(std::size_t points) {
    const auto lines = profileLines("leading-edge/naca0040.dat");
    std::vector<std::string> upper, lower;
    bool inLower = false;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (lines[i].find_first_not_of(' ') == std::string::npos) {
            inLower = !upper.empty();
            continue;
        }
        (inLower ? lower : upper).push_back(lines[i]);
    }
    std::string text = lines[0] + "\r\n" + lines[1] + "\r\n";
    for (const auto* surface : {&upper, &lower}) {
        text += "  0.0000000  0.0000000\r\n";
        const std::size_t perSurface = points / 2;
        for (std::size_t i = 0; i + 1 < perSurface; ++i) {
            // Interior points of the surface, never its x = 1 end.
            text += (*surface)[1 + i % (surface->size() - 2)] + "\r\n";
        }
        text += surface->back() + "\r\n";
    }
    return text;
}

void runOn(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        state.PauseTiming();
        LineList data(text);
        LineList diagnostics;
        state.ResumeTiming();
        const RunOutcome outcome = runTransformation(data, diagnostics);
        benchmark::DoNotOptimize(data.Count());
        if (!outcome.succeeded) {
            state.SkipWithError("the listing did not transform without complaint");
            break;
        }
    }
    // Lines per second; its inverse is the time per line.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TrailingEdgeRun(benchmark::State& state) {
    runOn(state, trailingEdgeListing(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_TrailingEdgeRun)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

void BM_LeadingEdgeRun(benchmark::State& state) {
    runOn(state, leadingEdgeListing(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_LeadingEdgeRun)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

}  // namespace

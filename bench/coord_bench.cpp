// Cost of reading one coordinate field and writing it back in the number form.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "coord.h"
#include "number_form.h"

namespace {

using namespace normaprofil;

// Fields as real listings write them: seven decimals, signs, a leading '.'.
std::vector<std::string> typicalFields() {
    std::mt19937 rng(3);
    std::vector<std::string> fields;
    char text[32];
    for (int i = 0; i < 4096; ++i) {
        const double v = std::uniform_real_distribution<double>(-0.2, 1.0)(rng);
        std::snprintf(text, sizeof text, i % 3 == 0 ? "%.7f" : "%.5f", v);
        fields.emplace_back(text);
    }
    return fields;
}

void BM_StrToCoord(benchmark::State& state) {
    const auto fields = typicalFields();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(StrToCoord(6, fields[i++ & 4095]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StrToCoord);

void BM_NumberForm(benchmark::State& state) {
    const auto fields = typicalFields();
    std::vector<Coord> values;
    for (const auto& f : fields) values.push_back(StrToCoord(6, f));
    std::string out;
    std::size_t i = 0;
    for (auto _ : state) {
        out.clear();
        appendCoord(out, values[i++ & 4095], '.');
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberForm);

// Read and write back: the work per coordinate of the reformatting.
void BM_ReadAndForm(benchmark::State& state) {
    const auto fields = typicalFields();
    std::string out;
    std::size_t i = 0;
    for (auto _ : state) {
        out.clear();
        appendCoord(out, StrToCoord(6, fields[i++ & 4095]), '.');
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadAndForm);

}  // namespace

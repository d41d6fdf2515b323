// Foam cores: the G-code of the example's panel (docs/example-wing.toml, its
// listings, a machine and a block in code) and of a four-panel half wing,
// each panel a core of its own, from the listings' shapes to the file's
// text. The aim: under 20 ms a panel.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_panels.h"
#include "core_gcode.h"
#include "line_list.h"
#include "profile_figures.h"
#include "transformation.h"
#include "wing_file.h"

namespace {

using namespace normaprofil;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A listing as "Lecture" loads it (its line breaks CR LF) and "Transformer" leaves it.
ProfileShape listingShape(const std::string& path) {
    std::string text;
    for (const char c : fileText(path)) {
        if (c == '\n' && !text.ends_with('\r')) text += '\r';
        text += c;
    }
    LineList data(text);
    LineList diagnostics;
    runTransformation(data, diagnostics);
    return readProfile(data);
}

HotWire machine() {
    HotWire h;
    h.towerGap = 1000;
    h.rootPosition = 150;
    h.rootKerf = 0.8;
    h.tipKerf = 1.0;
    h.speed = 250;
    h.heat = 50;
    h.leadIn = 15;
    h.travelX = 600;
    h.travelY = 300;
    return h;
}

FoamBlock blockFor(const WingPanel& wing) {
    FoamBlock b;
    b.length = wing.span;
    b.width = wing.rootChord + 40;
    b.height = 0.2 * wing.rootChord + 20;
    b.chordHeight = b.height / 2;
    b.trailingEdgeGap = 10;
    b.origin = {20, 10};
    return b;
}

void coreExample(benchmark::State& state) {
    const std::string docs = NORMAPROFIL_DOCS_DIR;
    const WingPanel wing = parseWing(fileText(docs + "/example-wing.toml"), "example-wing.toml");
    const ProfileShape root = listingShape(docs + "/clarkx.dat"), tip = listingShape(docs + "/e184.dat");
    const HotWire wire = machine();
    const FoamBlock block = blockFor(wing);
    for (auto _ : state) {
        const CoreCut cut = makeCoreCut(wing, wire, block, root, "CLARK X", &tip, "E184");
        benchmark::DoNotOptimize(coreGcode(cut, wing, wire, block, "CLARK X", "E184"));
    }
}
BENCHMARK(coreExample)->Unit(benchmark::kMillisecond);

// A glider's half wing: four panels outwards, tapering, swept, washed out,
// sheeted at the front with a spar slot on each face.
void coreFourPanels(benchmark::State& state) {
    const ProfileShape root = readProfile(LineList(bench::nacaListing(0.04, 0.12)));
    const ProfileShape tip = readProfile(LineList(bench::nacaListing(0.02, 0.09)));
    const double chords[] = {240, 225, 195, 150, 90};
    std::vector<WingPanel> panels;
    for (int k = 0; k < 4; ++k) {
        WingPanel w;
        w.rootChord = chords[k];
        w.tipChord = chords[k + 1];
        w.span = 500;
        w.stations = {0, w.span};
        w.sweep = 10.0 * (k + 1);
        w.twist = -0.5 * (k + 1);
        w.upperSheeting = SheetingRange{1.5, 0, 30};
        w.lowerSheeting = SheetingRange{1.5, 0, 25};
        w.spars = {Spar{30, SparFace::upper, 6, 3, 0}, Spar{30, SparFace::lower, 6, 3, 0}};
        w.trailingEdgeDepth = 8;
        panels.push_back(w);
    }
    const HotWire wire = machine();
    for (auto _ : state) {
        for (const WingPanel& w : panels) {
            const FoamBlock block = blockFor(w);
            const CoreCut cut = makeCoreCut(w, wire, block, root, "NACA 4412", &tip, "NACA 2409");
            benchmark::DoNotOptimize(coreGcode(cut, w, wire, block, "NACA 4412", "NACA 2409"));
        }
    }
}
BENCHMARK(coreFourPanels)->Unit(benchmark::kMillisecond);

}  // namespace

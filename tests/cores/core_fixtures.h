#pragma once
// The cores' tests' panels: a NACA 2412 root (a NACA 0009 tip when asked),
// a straight panel, a LinuxCNC machine and a block that holds the core.

#include <ostream>
#include <string>
#include <vector>

#include "core_cut.h"
#include "core_gcode.h"
#include "line_list.h"
#include "support/naca.h"

namespace normaprofil::testing {

inline ProfileShape nacaShape(const Naca& naca) {
    std::vector<ProfilePoint> points = nacaPoints(naca);
    points.front() = points.back() = {1, 0};
    return readProfile(LineList(listingOf(points)));
}

struct Panel {
    const char* name;
    WingPanel wing;
    HotWire wire;
    FoamBlock block;
    bool tipProfile = false;  // NACA 0009 at the tip, else the root's NACA 2412
    // Other listings' shapes in their place; no tip: the root's.
    const ProfileShape* root = nullptr;
    const ProfileShape* tip = nullptr;
};

// Its name in the tests' reports.
inline void PrintTo(const Panel& p, std::ostream* out) { *out << p.name; }

inline WingPanel straightWing() {
    WingPanel w;
    w.rootChord = w.tipChord = 200;
    w.span = 500;
    w.stations = {0, 250, 500};
    return w;
}

inline HotWire linuxcncWire() {
    HotWire h;
    h.towerGap = 900;
    h.rootPosition = 200;
    h.rootKerf = h.tipKerf = 0.8;
    h.speed = 300;
    h.heat = 45;
    h.leadIn = 15;
    h.travelX = 500;
    h.travelY = 250;
    return h;
}

inline FoamBlock plainBlock() {
    FoamBlock b;
    b.length = 500;
    b.width = 240;
    b.height = 60;
    b.chordHeight = 25;
    b.trailingEdgeGap = 15;
    b.origin = {10, 5};
    return b;
}

inline const ProfileShape& rootShape() {
    static const ProfileShape shape = nacaShape({0.02, 0.4, 0.12});
    return shape;
}
inline const ProfileShape& tipShape() {
    static const ProfileShape shape = nacaShape({0, 0.4, 0.09});
    return shape;
}

inline const ProfileShape& rootOf(const Panel& p) { return p.root != nullptr ? *p.root : rootShape(); }
inline const ProfileShape* tipOf(const Panel& p) {
    if (p.root != nullptr) return p.tip;
    return p.tipProfile ? &tipShape() : nullptr;
}

inline CoreCut cutOf(const Panel& p) {
    return makeCoreCut(p.wing, p.wire, p.block, rootOf(p), "NACA 2412", tipOf(p), "NACA 0009");
}

inline std::string gcodeOf(const Panel& p) {
    return coreGcode(cutOf(p), p.wing, p.wire, p.block, "NACA 2412", tipOf(p) != nullptr ? "NACA 0009" : "");
}

}  // namespace normaprofil::testing

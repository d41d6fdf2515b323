#pragma once
// Rib sets that nesting is checked on, each with what it shows: one rib, a
// rib as long as the sheet, many small ribs on short sheets, ribs with large
// lightening holes and ribs small enough to sit in them, a panel that takes
// several sheets.

#include <vector>

#include "line_list.h"
#include "rib_set.h"
#include "rib_sheets.h"
#include "support/naca.h"

namespace normaprofil::testing {

inline std::vector<ProfilePoint> closedNaca(const Naca& naca) {
    std::vector<ProfilePoint> points = nacaPoints(naca, 60);
    points.front() = points.back() = {1, 0};
    return points;
}

inline ProfileShape nacaShape(const Naca& naca) { return readProfile(LineList(listingOf(closedNaca(naca)))); }

inline WingPanel nestingPanel(double root, double tip, int ribs) {
    WingPanel w;
    w.rootChord = root;
    w.tipChord = tip;
    w.span = 600;
    for (int i = 0; i < ribs; ++i) w.stations.push_back(i + 1 == ribs ? w.span : w.span * i / (ribs - 1));
    w.twist = -2;
    w.capStrips = 1.5;
    w.spars = {Spar{30, SparFace::upper, 5, 4, 0}, Spar{60, SparFace::lower, 4, 3, 0}};
    w.leadingEdgeDepth = 4;
    w.trailingEdgeDepth = 10;
    w.pins = {15};
    w.pinDiameter = 2;
    w.tabs = BuildingTabs{8, {10, 80}, 6};
    w.kerf = 0.2;
    return w;
}

struct SetCase {
    const char* name;
    RibSet set;
};

inline std::vector<SetCase> setCases() {
    const ProfileShape root = nacaShape({0.04, 0.4, 0.12}), tip = nacaShape({0.02, 0.4, 0.09});
    std::vector<SetCase> cases;

    RibSet one = makeRibSet(nestingPanel(200, 150, 2), root, "NACA 4412", &tip, "NACA 2409");
    one.ribs.resize(1);
    cases.push_back({"one rib", std::move(one)});

    // The root rib exactly as long as the sheet less its margins.
    RibSet longest = makeRibSet(nestingPanel(300, 200, 3), root, "NACA 4412", &tip, "NACA 2409");
    const Rib& first = longest.ribs.front();
    longest.wing.boardWidth = first.cut.box.width() + longest.wing.kerf + 2 * boardMargin;
    cases.push_back({"a rib as long as the sheet", std::move(longest)});

    WingPanel small = nestingPanel(60, 40, 40);
    small.tabs.reset();
    small.spars.clear();  // notches would cut such thin ribs through
    small.boardWidth = 300;
    cases.push_back({"many small ribs", makeRibSet(small, root, "NACA 4412", &tip, "NACA 2409")});

    // A thick root with a lightening hole 80 mm across, a tip small enough
    // to sit in it.
    WingPanel holes = nestingPanel(400, 45, 8);
    holes.tabs.reset();
    holes.spars = {Spar{15, SparFace::upper, 5, 4, 0}, Spar{75, SparFace::lower, 5, 4, 0}};
    holes.lighteningWeb = 3;
    holes.boardWidth = 1200;
    holes.boardHeight = 200;
    const ProfileShape thick = nacaShape({0, 0, 0.24});
    cases.push_back({"ribs with large holes", makeRibSet(holes, thick, "NACA 0024", nullptr, "")});

    cases.push_back(
        {"a panel on several sheets", makeRibSet(nestingPanel(220, 140, 30), root, "NACA 4412", &tip, "NACA 2409")});
    return cases;
}

}  // namespace normaprofil::testing

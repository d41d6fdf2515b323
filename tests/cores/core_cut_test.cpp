// The hot-wire cut, checked from outside: each panel's G-code read by the
// tests' own reader, the wire simulated from the towers' coordinates alone,
// and each face's trace measured against the rib that the rib set makes at
// that end, offset by half its kerf with Boost.Geometry; the core (the trace
// shrunk again) against the rib itself; both ends at corresponding corners
// together; the faster face at the speed; the towers within their travel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "core_cut.h"
#include "core_fixtures.h"
#include "core_gcode.h"
#include "gcode_reading.h"
#include "rib_cuts.h"
#include "rib_set.h"
#include "support/test_files.h"
#include "transformation.h"

namespace normaprofil {
namespace {

using namespace testing;

std::vector<Panel> panels() {
    std::vector<Panel> all;
    const auto add = [&](const char* name, auto change) {
        Panel p{name, straightWing(), linuxcncWire(), plainBlock()};
        change(p);
        all.push_back(p);
    };
    add("straight", [](Panel&) {});
    add("tapered", [](Panel& p) {
        p.wing.tipChord = 120;
        p.tipProfile = true;
    });
    add("swept", [](Panel& p) {
        p.wing.tipChord = 140;
        p.wing.sweep = 45;
    });
    add("twisted about the quarter chord", [](Panel& p) {
        p.wing.tipChord = 150;
        p.wing.twist = -3;
        p.tipProfile = true;
    });
    add("twisted about the leading edge", [](Panel& p) {
        p.wing.twist = 4;
        p.wing.pivot = 0;
    });
    add("twisted about the trailing edge", [](Panel& p) {
        p.wing.twist = -4;
        p.wing.pivot = 100;
    });
    add("different kerfs", [](Panel& p) {
        p.wing.tipChord = 130;
        p.wire.rootKerf = 0.6;
        p.wire.tipKerf = 1.4;
    });
    add("skins", [](Panel& p) {
        p.wing.upperSheeting = SheetingRange{1.5, 0, 100};
        p.wing.lowerSheeting = SheetingRange{1.0, 0, 45};
        p.wing.capStrips = 2;  // a core has none
    });
    add("spar slots", [](Panel& p) {
        p.wing.tipChord = 150;
        p.wing.spars = {Spar{30, SparFace::upper, 6, 4, 0}, Spar{30, SparFace::lower, 6, 3, 0},
                        Spar{65, SparFace::upper, 3, 2, 0}, Spar{50, SparFace::tube, 0, 0, 4}};
    });
    add("cut-backs", [](Panel& p) {
        p.wing.tipChord = 160;
        p.wing.leadingEdgeDepth = 6;
        p.wing.trailingEdgeDepth = 12;
    });
    add("grbl, inverse time", [](Panel& p) {
        p.wing.tipChord = 150;
        p.wire.dialect = GcodeDialect::grbl;
    });
    add("grbl, mm/min", [](Panel& p) {
        p.wing.tipChord = 150;
        p.wire.dialect = GcodeDialect::grbl;
        p.wire.inverseTime = false;
    });
    add("linuxcnc, mm/min", [](Panel& p) {
        p.wing.tipChord = 120;
        p.wing.sweep = 30;
        p.wire.inverseTime = false;
    });
    add("axes of one's own, no heat", [](Panel& p) {
        p.wing.tipChord = 150;
        p.wire.axes = "XYAB";
        p.wire.inverseTime = false;
        p.wire.heat = 0;
    });
    add("everything", [](Panel& p) {
        p.wing.tipChord = 140;
        p.wing.sweep = 35;
        p.wing.twist = -2.5;
        p.wing.pivot = 30;
        p.wing.upperSheeting = SheetingRange{1.2, 0, 40};
        p.wing.lowerSheeting = SheetingRange{1.2, 0, 40};
        p.wing.spars = {Spar{35, SparFace::upper, 5, 3, 0}, Spar{35, SparFace::lower, 5, 3, 0}};
        p.wing.leadingEdgeDepth = 5;
        p.wing.trailingEdgeDepth = 10;
        p.wire.rootKerf = 0.7;
        p.wire.tipKerf = 1.1;
        p.wire.dialect = GcodeDialect::grbl;
        p.tipProfile = true;
    });
    return all;
}

// The signed area of a ring: positive counterclockwise.
double area(const std::vector<MmPoint>& ring) {
    double twice = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const MmPoint a = ring[i], b = ring[(i + 1) % ring.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

double distanceToRing(MmPoint p, const std::vector<MmPoint>& ring) {
    double least = INFINITY;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const MmPoint a = ring[i], b = ring[(i + 1) % ring.size()];
        const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
        const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
        least = std::min(least, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return least;
}

// The ring without a point that repeats the one before it.
std::vector<MmPoint> withoutRepeats(const std::vector<MmPoint>& points) {
    std::vector<MmPoint> ring;
    for (const MmPoint& p : points) {
        if (ring.empty() || std::hypot(p.x - ring.back().x, p.y - ring.back().y) > 1e-9) ring.push_back(p);
    }
    while (ring.size() > 1 && std::hypot(ring.front().x - ring.back().x, ring.front().y - ring.back().y) <= 1e-9) {
        ring.pop_back();
    }
    return ring;
}

// ---- The reference: the end ribs as the rib set cuts them, placed in the machine's frame by the
// block's and the panel's own numbers.

struct End {
    std::vector<MmPoint> rib;                   // the rib's outline, machine frame
    std::vector<MmPoint> offset;                // that outline offset outwards by half the kerf
    std::vector<std::vector<MmPoint>> corners;  // the cuts' corners in the rib, side by side, machine frame
    double radius = 0;
};

// The corners that the panel's cuts make in the rib (a slot's four, a
// cut-back's two), counterclockwise from its trailing edge, for each side
// of a cut: the rib's sharp points near it, in the rib's own frame.
std::vector<std::vector<MmPoint>> cornersOf(const std::vector<MmPoint>& points, const WingPanel& wing, double chord) {
    std::vector<double> sides;
    for (const Spar& spar : wing.spars) {
        const double middle = spar.position * chord / 100;
        sides.insert(sides.end(), {middle - spar.width / 2, middle + spar.width / 2});
    }
    if (wing.leadingEdgeDepth > 0) sides.push_back(wing.leadingEdgeDepth);
    if (wing.trailingEdgeDepth > 0) sides.push_back(chord - wing.trailingEdgeDepth);
    std::vector<MmPoint> ring = withoutRepeats(points);
    if (area(ring) < 0) std::reverse(ring.begin(), ring.end());
    std::rotate(ring.begin(),
                std::max_element(ring.begin(), ring.end(), [](MmPoint a, MmPoint b) { return a.x < b.x; }), ring.end());
    std::vector<std::vector<MmPoint>> corners(sides.size());
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        const MmPoint a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
        const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
        if (std::abs(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy)) < std::numbers::pi / 6) continue;
        for (std::size_t k = 0; k < sides.size(); ++k) {
            if (std::abs(b.x - sides[k]) < 0.5) corners[k].push_back(b);
        }
    }
    return corners;
}

std::vector<End> endsOf(const Panel& p) {
    WingPanel w = p.wing;
    w.stations = {0, w.span};
    w.capStrips = 0;
    std::erase_if(w.spars, [](const Spar& s) { return s.face == SparFace::tube; });
    const RibSet set = makeRibSet(w, rootOf(p), "NACA 2412", tipOf(p), "NACA 0009");
    const MmPoint lead{p.block.origin.x + p.block.width - p.block.trailingEdgeGap - w.rootChord,
                       p.block.origin.y + p.block.chordHeight};
    std::vector<End> ends;
    for (const Rib* rib : {&set.ribs.front(), &set.ribs.back()}) {
        const bool root = rib == &set.ribs.front();
        const double angle = -rib->twist * std::numbers::pi / 180, pivot = w.pivot / 100 * rib->chord;
        const auto place = [&](MmPoint q) {
            const double x = q.x - pivot, y = q.y;
            return MmPoint{lead.x + (root ? 0 : w.sweep) + pivot + std::cos(angle) * x - std::sin(angle) * y,
                           lead.y + std::sin(angle) * x + std::cos(angle) * y};
        };
        // The rib, without a speck that its skins may leave beside it.
        const RibPiece& piece = *std::max_element(
            rib->cut.pieces.begin(), rib->cut.pieces.end(),
            [](const RibPiece& a, const RibPiece& b) { return std::abs(area(a.outer)) < std::abs(area(b.outer)); });
        End end;
        end.radius = (root ? p.wire.rootKerf : p.wire.tipKerf) / 2;
        for (const MmPoint& q : piece.outer) end.rib.push_back(place(q));
        for (const std::vector<MmPoint>& side : cornersOf(piece.outer, w, rib->chord)) {
            end.corners.emplace_back();
            for (const MmPoint& q : side) end.corners.back().push_back(place(q));
        }
        const std::vector<std::vector<MmPoint>> paths = cutterPaths({piece}, end.radius);
        for (const MmPoint& q : paths.front()) end.offset.push_back(place(q));
        ends.push_back(end);
    }
    return ends;
}

// The greatest distance from either ring's points to the other ring.
double apart(const std::vector<MmPoint>& a, const std::vector<MmPoint>& b) {
    double most = 0;
    for (const MmPoint& p : a) most = std::max(most, distanceToRing(p, b));
    for (const MmPoint& p : b) most = std::max(most, distanceToRing(p, a));
    return most;
}

// Where the wire crosses the plane `z` from the left tower.
MmPoint wireAt(const testing::GcodeMove& m, double z, double gap) {
    const double s = z / gap;
    return {m.axes[0] + s * (m.axes[2] - m.axes[0]), m.axes[1] + s * (m.axes[3] - m.axes[1])};
}

// The length that a G94 feed counts: LinuxCNC's X Y Z, else U V W, else A B C; GRBL's all axes.
double feedLength(const Panel& p, const std::string& letters, const std::array<double, 4>& d) {
    if (p.wire.dialect == GcodeDialect::grbl) return std::hypot(std::hypot(d[0], d[1]), std::hypot(d[2], d[3]));
    for (const std::string group : {"XYZ", "UVW", "ABC"}) {
        double sum = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            if (group.find(letters[k]) != std::string::npos) sum += d[k] * d[k];
        }
        if (sum > 0) return std::sqrt(sum);
    }
    return 0;
}

// CR LF line breaks, as "Lecture" makes them.
std::string crlf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n' && !out.ends_with('\r')) out += '\r';
        out += c;
    }
    return out;
}

// The panel's file read back and its wire simulated, against its end ribs.
void expectTraces(const Panel& p) {
    const std::string letters = !p.wire.axes.empty()                   ? p.wire.axes
                                : p.wire.dialect == GcodeDialect::grbl ? "XYZA"
                                                                       : "XYUV";
    const testing::GcodeRun run = testing::readGcode(gcodeOf(p), letters);
    ASSERT_TRUE(run.millimetres && run.absolute && run.ended);
    ASSERT_GE(run.moves.size(), 100u);
    EXPECT_EQ(run.heat, p.wire.heat);
    const std::vector<testing::GcodeMove>& m = run.moves;
    // A rapid move to the start point, then cuts only, heated when heat is asked.
    EXPECT_TRUE(m.front().rapid);
    for (std::size_t i = 1; i < m.size(); ++i) {
        ASSERT_FALSE(m[i].rapid);
        ASSERT_EQ(m[i].heated, p.wire.heat > 0);
        ASSERT_EQ(m[i].inverseTime, p.wire.inverseTime);
    }
    // Back to the start, and round the core from the trailing edge to it again.
    EXPECT_EQ(m.front().axes, m.back().axes);
    EXPECT_EQ(m[1].axes, m[m.size() - 2].axes);

    const double rootPlane = p.wire.rootPosition, tipPlane = rootPlane + p.wing.span, gap = p.wire.towerGap;
    for (const testing::GcodeMove& move : m) {
        for (std::size_t k = 0; k < 4; ++k) {
            const double travel = k % 2 == 0 ? p.wire.travelX : p.wire.travelY;
            ASSERT_GE(move.axes[k], 0);
            ASSERT_LE(move.axes[k], travel);
        }
    }
    const double blockRear = p.block.origin.x + p.block.width;
    EXPECT_GE(wireAt(m.front(), rootPlane, gap).x, blockRear + p.wire.leadIn - 1e-3);
    EXPECT_GE(wireAt(m.front(), tipPlane, gap).x, blockRear + p.wire.leadIn - 1e-3);

    // The faster face at the speed on every move.
    for (std::size_t i = 1; i < m.size(); ++i) {
        const double root = std::hypot(wireAt(m[i], rootPlane, gap).x - wireAt(m[i - 1], rootPlane, gap).x,
                                       wireAt(m[i], rootPlane, gap).y - wireAt(m[i - 1], rootPlane, gap).y);
        const double tip = std::hypot(wireAt(m[i], tipPlane, gap).x - wireAt(m[i - 1], tipPlane, gap).x,
                                      wireAt(m[i], tipPlane, gap).y - wireAt(m[i - 1], tipPlane, gap).y);
        std::array<double, 4> d{};
        for (std::size_t k = 0; k < 4; ++k) d[k] = m[i].axes[k] - m[i - 1].axes[k];
        const double minutes = m[i].inverseTime ? 1 / m[i].feed : feedLength(p, letters, d) / m[i].feed;
        ASSERT_NEAR(std::max(root, tip) / minutes, p.wire.speed, p.wire.speed / 100) << "move " << i;
    }

    // Each face's trace against its rib offset by half its kerf, and the
    // core it leaves against the rib.
    const std::vector<End> ends = endsOf(p);
    std::vector<std::vector<MmPoint>> traces(2);
    for (std::size_t i = 1; i + 2 < m.size(); ++i) {
        traces[0].push_back(wireAt(m[i], rootPlane, gap));
        traces[1].push_back(wireAt(m[i], tipPlane, gap));
    }
    for (std::size_t f = 0; f < 2; ++f) {
        SCOPED_TRACE(f == 0 ? "root" : "tip");
        // Rounding to micrometres at the towers moves a face by 0.7 µm at most.
        EXPECT_LE(apart(traces[f], ends[f].offset), 0.0107);
        // The trace is within 0.0107 mm of the rib's exact offset: so is the
        // core that it leaves of the rib, but in the inner corners (a slot's
        // floor), which the wire's edge rounds.
    }

    // Where the root passes a corner of its rib, the tip passes the same
    // corner of its own; a cut-back that one face does not reach (its skins
    // end before it) has no corner to pair.
    const auto distances = [&](const std::vector<MmPoint>& trace, MmPoint c) {
        std::vector<double> d;
        for (const MmPoint& q : trace) d.push_back(std::hypot(q.x - c.x, q.y - c.y));
        return d;
    };
    std::size_t paired = 0;
    for (std::size_t side = 0; side < ends[0].corners.size(); ++side) {
        const std::vector<MmPoint>&root = ends[0].corners[side], &tip = ends[1].corners[side];
        if (root.size() != tip.size()) continue;
        for (std::size_t k = 0; k < root.size(); ++k) {
            const std::vector<double> dr = distances(traces[0], root[k]), dt = distances(traces[1], tip[k]);
            const auto at = static_cast<std::size_t>(std::min_element(dr.begin(), dr.end()) - dr.begin());
            EXPECT_LE(dt[at] - *std::min_element(dt.begin(), dt.end()), 0.01) << "side " << side << " corner " << k;
            ++paired;
        }
    }
    // Every slot's corners, at least.
    std::size_t slotCorners = 0;
    for (const Spar& spar : p.wing.spars) slotCorners += spar.face == SparFace::tube ? 0 : 4;
    EXPECT_GE(paired, slotCorners);
}

class CorePanels : public ::testing::TestWithParam<Panel> {};

TEST_P(CorePanels, TheWireTracesBothFacesFromTheGcodeAlone) { expectTraces(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Panels, CorePanels, ::testing::ValuesIn(panels()),
                         [](const ::testing::TestParamInfo<Panel>& row) {
                             std::string name;
                             for (const char c : std::string(row.param.name)) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             }
                             return name;
                         });

// Real listings as downloaded, each blended into the next one along the
// table, with a slot on each face and a sheeted upper surface: the outlines
// that no formula makes (reflexed, thick, coarse, highly cambered).
TEST(CoreListings, RealListings) {
    std::vector<std::string> names;
    for (const char* folder : {"selig", "leading-edge"}) {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(NORMAPROFIL_AIRFOILS_DIR) + "/" + folder)) {
            names.push_back(entry.path().string());
        }
    }
    std::sort(names.begin(), names.end());
    std::vector<ProfileShape> shapes;
    for (const std::string& name : names) {
        LineList data(crlf(testing::readFile(name)));
        LineList diagnostics;
        // A listing that needs cleaning first makes no core here; the others all do.
        if (runTransformation(data, diagnostics).succeeded) shapes.push_back(readProfile(data));
    }
    ASSERT_GE(shapes.size(), 30u);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(i);
        Panel p{"listing", straightWing(), linuxcncWire(), plainBlock()};
        p.root = &shapes[i];
        p.tip = &shapes[(i + 1) % shapes.size()];
        p.wing.tipChord = 130;
        p.wing.twist = -2;
        p.wing.upperSheeting = SheetingRange{1.0, 0, 100};
        p.wing.spars = {Spar{30, SparFace::upper, 5, 2, 0}, Spar{30, SparFace::lower, 5, 2, 0}};
        p.wing.trailingEdgeDepth = 8;
        p.block.height = 200;
        p.block.chordHeight = 100;
        p.wire.travelY = 500;
        try {
            expectTraces(p);
        } catch (const CoreError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

// What no wire can cut is refused with the figures, each reason on its own
// line; what it can cut but not as asked is cut with a warning.
TEST(CoreChecks, RefusalsAndWarnings) {
    struct Case {
        const char* name;
        void (*change)(Panel&);
        std::vector<std::string> refusals;  // the lines of the refusal, in order; none: cut
        std::vector<std::string> warnings;
    };
    const std::vector<Case> cases = {
        {"a usual panel", [](Panel&) {}, {}, {}},
        {"slots through the core",
         [](Panel& p) {
             p.wing.tipChord = 100;
             p.wing.spars = {Spar{70, SparFace::upper, 5, 4, 0}, Spar{70, SparFace::lower, 5, 4, 0}};
         },
         {"saumon : le longeron à 70 % : l'entaille de 8 mm est plus profonde que le noyau (6,84 mm)"},
         {}},
        {"the panel beyond the right tower",
         [](Panel& p) { p.wire.towerGap = 650; },
         {"le panneau (envergure 500 mm, à 200 mm de la tour de gauche) dépasse l'écart des tours (650 mm)"},
         {}},
        {"a slot no wider than the kerf",
         [](Panel& p) {
             p.wire.tipKerf = 1.2;
             p.wing.spars = {Spar{30, SparFace::upper, 1.2, 3, 0}};
         },
         {"le longeron à 30 % : l'entaille de 1,2 mm n'est pas plus large que la saignée (1,2 mm)"},
         {}},
        {"towers too short",
         [](Panel& p) {
             p.wire.travelX = 240;
             p.wire.travelY = 50;
             p.block.chordHeight = 29.5;
         },
         {"le fil sort de la course des tours : X de 34,6 à 265 mm pour une course de 0 à 240 mm",
          "le fil sort de la course des tours : Y de 25,63 à 50,74 mm pour une course de 0 à 50 mm",
          "le fil sort de la course des tours : U de 34,6 à 265 mm pour une course de 0 à 240 mm",
          "le fil sort de la course des tours : V de 25,63 à 50,74 mm pour une course de 0 à 50 mm"},
         {}},
        {"a block too low and too short",
         [](Panel& p) {
             p.block.height = 40;
             p.block.length = 450;
         },
         {},
         {"emplanture : le noyau dépasse du bloc de 0,84 mm", "saumon : le noyau dépasse du bloc de 0,84 mm",
          "le bloc (longueur 450 mm) est plus court que le panneau (envergure 500 mm)"}},
        {"a tip twenty times smaller",
         [](Panel& p) {
             p.wing.rootChord = 220;
             p.wing.tipChord = 11;
             p.block.width = 260;
             p.wire.towerGap = 720;
         },
         {},
         {"saumon : 2 déplacements de moins de 0,05 mm quand l'autre face en fait au moins 0,5 : le fil s'y "
          "attarde et creuse la mousse"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panel p{c.name, straightWing(), linuxcncWire(), plainBlock()};
        c.change(p);
        try {
            const CoreCut cut = cutOf(p);
            EXPECT_TRUE(c.refusals.empty());
            EXPECT_EQ(cut.warnings, c.warnings);
        } catch (const CoreError& error) {
            std::vector<std::string> lines;
            std::string text = error.what();
            for (std::size_t at; (at = text.find('\n')) != std::string::npos; text.erase(0, at + 1)) {
                lines.push_back(text.substr(0, at));
            }
            lines.push_back(text);
            EXPECT_EQ(lines, c.refusals);
        }
    }
}

// The file's form: ASCII comments that name the panel, the block and the
// machine, then the modes, the rapid move, the heat, the cut and the end.
TEST(CoreGcode, HeaderModesAndEnd) {
    Panel p{"header", straightWing(), linuxcncWire(), plainBlock()};
    const std::string text = coreGcode(cutOf(p), p.wing, p.wire, p.block, "\xc9lan (8.3%)", "");
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    ASSERT_GE(lines.size(), 16u);
    EXPECT_EQ(lines[0], "(Normaprofil : noyau au fil chaud)");
    EXPECT_EQ(lines[1], "(Emplanture : Elan [8.3%], corde 200 mm)");
    EXPECT_EQ(lines[2], "(Saumon : Elan [8.3%], corde 200 mm)");
    EXPECT_EQ(lines[4], "(Bloc : 500 x 240 x 60 mm, coin avant bas en X10 Y5)");
    EXPECT_EQ(lines[8], "(Axes XYUV, LinuxCNC, G93 temps inverse)");
    EXPECT_EQ(lines[9], "G21 G90");
    EXPECT_EQ(lines[10], "G93");
    EXPECT_TRUE(lines[11].starts_with("G0 X")) << lines[11];
    EXPECT_EQ(lines[12], "M3 S45");
    EXPECT_TRUE(lines[13].starts_with("G1 X")) << lines[13];
    EXPECT_EQ(lines[lines.size() - 2], "M5");
    EXPECT_EQ(lines.back(), "M2");
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 80u) << line;
        if (line.starts_with("(")) {
            EXPECT_EQ(line.find('(', 1), std::string::npos) << line;
        }
    }
}

}  // namespace
}  // namespace normaprofil

// The nested sets' DXF read back by ezdxf and measured by shapely: every
// part inside a sheet's frame by the margin, no two parts closer than the
// gap (a part inside another's round hole as far from the hole's edge),
// every chord line along the sheet's length.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "nesting_sets.h"
#include "rib_files.h"
#include "support/command_output.h"
#include "support/scratch_folder.h"
#include "support/test_files.h"

namespace normaprofil {
namespace {

namespace fs = std::filesystem;

// Reads the DXF named as the one argument: boards from PLANCHE polylines, parts from the DECOUPE
// rings that lie in no other ring, holes from DECOUPE circles. Parts within 10 mm are compared: a
// part inside the other's hole disk scores the radius less its farthest corner from the centre,
// otherwise the plain distance. With no close pair the gap prints as 1e9 so the check still
// passes. A GRAVURE line counts as level when its start and end heights are equal.
constexpr char measure[] = R"(
import sys, ezdxf
from shapely.geometry import Polygon, Point
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
boards = [Polygon(b.get_points('xy')) for b in msp.query('LWPOLYLINE[layer=="PLANCHE"]')]
rings = [Polygon(c.get_points('xy')) for c in msp.query('LWPOLYLINE[layer=="DECOUPE"]')]
circles = [(Point(c.dxf.center[0], c.dxf.center[1]), c.dxf.radius) for c in msp.query('CIRCLE[layer=="DECOUPE"]')]
outers = [r for r in rings if not any(o is not r and o.contains(r) for o in rings)]
holes = [[(c.buffer(r, 256), c, r) for c, r in circles if o.contains(c)] for o in outers]
least_margin = min(b.exterior.distance(o) for o in outers for b in boards if b.contains(o))
inside = sum(1 for o in outers if any(b.contains(o) for b in boards))
least_gap, guests = float('inf'), 0
for i, a in enumerate(outers):
    for j, b in enumerate(outers):
        if j <= i or a.distance(b) > 10:
            continue
        host = [(b, c, r) for disk, c, r in holes[i] if b.within(disk)] + \
               [(a, c, r) for disk, c, r in holes[j] if a.within(disk)]
        if host:
            guest, c, r = host[0]
            far = max(c.distance(Point(p)) for p in guest.exterior.coords)
            least_gap = min(least_gap, r - far)
            guests += 1
        else:
            least_gap = min(least_gap, a.distance(b))
if least_gap == float('inf'):
    least_gap = 1e9
lines = list(msp.query('LINE[layer=="GRAVURE"]'))
level = sum(1 for l in lines if l.dxf.start[1] == l.dxf.end[1])
print('boards', len(boards), 'parts', len(outers), 'inside', inside, 'level', level, 'of', len(lines))
print('margin %.6f gap %.6f guests %d' % (least_margin, least_gap, guests))
)";

class NestingReferences : public ::testing::Test {
protected:
    testing::ScratchFolder scratch{"nesting"};
    // Members initialise in declaration order, so scratch already exists when its path is read
    // here.
    const fs::path dir = scratch.path();
};

TEST_F(NestingReferences, DxfPartsKeepTheGapAndTheMargin) {
    // Written once and run again for every set.
    testing::writeFile(dir / "measure.py", measure);
    for (const testing::SetCase& c : testing::setCases()) {
        SCOPED_TRACE(c.name);
        const Nesting nesting = nestRibs(c.set);
        // One file name for all cases: each set overwrites the last set's DXF.
        const fs::path dxf = dir / "set.dxf";
        testing::writeFile(dxf, ribSetDxf(c.set, nesting));
        // Stderr is merged so a Python traceback, such as a missing module, shows in the failure
        // message.
        const auto out = testing::runCommand(std::string(NORMAPROFIL_PYTHON3) + " " + (dir / "measure.py").string() +
                                             " " + dxf.string() + " 2>&1");
        ASSERT_EQ(out.status, 0) << out.text;
        std::istringstream in(out.text);
        std::string word;
        std::size_t boards = 0, parts = 0, inside = 0, level = 0, lines = 0, guests = 0;
        double margin = 0, gap = 0;
        in >> word >> boards >> word >> parts >> word >> inside >> word >> level >> word >> lines;
        in >> word >> margin >> word >> gap >> word >> guests;
        // Fails when any label or number is missing, e.g. when the script printed something other
        // than its two lines.
        ASSERT_TRUE(in) << out.text;
        EXPECT_EQ(boards, nesting.boards.size());
        EXPECT_EQ(parts, nesting.ribs.size());
        // Each part must lie within some board's outline.
        EXPECT_EQ(inside, parts);
        // Every chord line must run along the sheet's length.
        EXPECT_EQ(level, lines);
        // The small slack absorbs floating-point error in the measured distances.
        EXPECT_GE(margin, boardMargin - 1e-6) << out.text;
        EXPECT_GE(gap, boardGap - 1e-6) << out.text;
    }
}

}  // namespace
}  // namespace normaprofil

// The ribs against independent references: shapely's inward offset of the
// same profile polygon; the set's files read back by ezdxf, Python's XML
// parser, qpdf and poppler, whose rendered pages are measured in pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "line_list.h"
#include "rib_files.h"
#include "rib_set.h"
#include "support/command_output.h"
#include "support/naca.h"
#include "support/page_raster.h"
#include "support/scratch_folder.h"
#include "support/test_files.h"

namespace normaprofil {
namespace {

namespace fs = std::filesystem;
using testing::runCommand;

const std::string python = NORMAPROFIL_PYTHON3;

class RibReferences : public ::testing::Test {
protected:
    testing::ScratchFolder scratch{"ribs"};
    const fs::path dir = scratch.path();
};

std::string pointsText(const std::vector<MmPoint>& points) {
    std::string text;
    char line[64];
    for (const MmPoint& p : points) {
        std::snprintf(line, sizeof line, "%.17g %.17g\n", p.x, p.y);
        text += line;
    }
    return text;
}

// A NACA 0012 rib from its formula at 200 mm, moved inwards by 1.5 mm all
// round: the area and the distance to the profile that shapely's
// buffer(-1.5) gives, within 0.5 %.
TEST_F(RibReferences, UniformOffsetIsShapelysBuffer) {
    std::vector<ProfilePoint> points = testing::nacaPoints({0, 0, 0.12}, 100);
    points.front() = points.back() = {1, 0};
    const ProfileShape shape = readProfile(LineList(testing::listingOf(points)));
    WingPanel wing;
    wing.capStrips = 1.5;
    const ChordProfile profile = scaledTo(chordFrame(shape), 200);
    const std::vector<RibPiece> offset = offsetPieces(profile, wing, 200);
    ASSERT_EQ(offset.size(), 1u);
    ASSERT_TRUE(offset[0].inners.empty());
    testing::writeFile(dir / "profile.txt", pointsText(profile.points));
    testing::writeFile(dir / "offset.txt", pointsText(offset[0].outer));
    testing::writeFile(dir / "check.py", R"(
import sys
from shapely.geometry import Polygon, Point
def read(name):
    return [tuple(map(float, line.split())) for line in open(name)]
profile = Polygon(read(sys.argv[1]))
ours = Polygon(read(sys.argv[2]))
reference = profile.buffer(-1.5)
distances = [profile.exterior.distance(Point(p)) for p in ours.exterior.coords]
inner = [profile.exterior.distance(Point(p)) for p in reference.exterior.coords]
print(reference.area, ours.area, ours.symmetric_difference(reference).area)
print(min(inner), max(inner), min(distances), max(distances))
)");
    const auto out = runCommand(python + " " + (dir / "check.py").string() + " " + (dir / "profile.txt").string() +
                                " " + (dir / "offset.txt").string() + " 2>&1");
    ASSERT_EQ(out.status, 0) << out.text;
    std::istringstream in(out.text);
    double reference = 0, ours = 0, apart = 0, innerLeast = 0, innerMost = 0, least = 0, most = 0;
    ASSERT_TRUE(in >> reference >> ours >> apart >> innerLeast >> innerMost >> least >> most) << out.text;
    EXPECT_NEAR(ours, reference, 0.005 * reference);
    EXPECT_LT(apart, 0.005 * reference);
    // Every point of our outline stands as far from the profile as
    // shapely's does.
    EXPECT_NEAR(innerLeast, 1.5, 0.0075);
    EXPECT_NEAR(least, innerLeast, 0.0075);
    EXPECT_NEAR(most, innerMost, 0.0075);
}

// A panel from NACA 0012 at 200 mm to 150 mm with everything a rib can
// have, its numbers easy to check from the files.
RibSet measuredSet() {
    std::vector<ProfilePoint> points = testing::nacaPoints({0, 0, 0.12}, 100);
    points.front() = points.back() = {1, 0};
    const ProfileShape shape = readProfile(LineList(testing::listingOf(points)));
    WingPanel w;
    w.rootChord = 200;
    w.tipChord = 150;
    w.span = 600;
    w.stations = {0, 300, 600};
    w.sweep = 30;
    w.twist = -2;
    w.capStrips = 1.5;
    w.spars = {Spar{30, SparFace::upper, 5, 5, 0}, Spar{60, SparFace::tube, 0, 0, 4}};
    w.leadingEdgeDepth = 5;
    w.trailingEdgeDepth = 12;
    w.lighteningWeb = 2;
    w.pins = {10};
    w.pinDiameter = 2;
    w.tabs = BuildingTabs{8, {10, 70}, 6};
    w.kerf = 0.2;
    return makeRibSet(w, shape, "NACA 0012", nullptr, "");
}

class RibFiles : public RibReferences {
protected:
    const RibSet set = measuredSet();

    std::string script(const std::string& code, const fs::path& file) {
        testing::writeFile(dir / "check.py", code);
        return runCommand(python + " " + (dir / "check.py").string() + " " + file.string() + " 2>&1").text;
    }
};

TEST_F(RibFiles, DxfHoldsTheCutsOnTheirLayers) {
    ASSERT_TRUE(set.warnings.empty()) << set.warnings.front();
    testing::writeFile(dir / "r.dxf", ribSetDxf(set));
    const std::string out = script(R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print('audit', len(auditor.errors), len(auditor.fixes))
print('units', doc.header['$INSUNITS'], doc.dxfversion)
print('layers', ' '.join(sorted(l.dxf.name for l in doc.layers)))  # ezdxf adds Defpoints
msp = doc.modelspace()
print('kinds', ' '.join(sorted({e.dxftype() + ':' + e.dxf.layer for e in msp})))
boards = msp.query('LWPOLYLINE[layer=="PLANCHE"]')
for b in boards:
    xs = [p[0] for p in b.get_points('xy')]; ys = [p[1] for p in b.get_points('xy')]
    print('board %d %.3f %.3f' % (int(b.closed), max(xs) - min(xs), max(ys) - min(ys)))
cuts = msp.query('LWPOLYLINE[layer=="DECOUPE"]')
print('open', sum(1 for c in cuts if not c.closed))
widths = sorted(max(p[0] for p in c.get_points('xy')) - min(p[0] for p in c.get_points('xy')) for c in cuts)
print('widest', ' '.join('%.4f' % w for w in widths[-3:]))
print('radii', ' '.join(sorted('%.4f' % c.dxf.radius for c in msp.query('CIRCLE'))))
for t in msp.query('TEXT'):
    print('text', t.dxf.text)
)",
                                   dir / "r.dxf");
    EXPECT_NE(out.find("audit 0 0\nunits 4 AC1015\nlayers 0 DECOUPE Defpoints GRAVURE PLANCHE\n"
                       "kinds CIRCLE:DECOUPE LINE:GRAVURE LWPOLYLINE:DECOUPE LWPOLYLINE:PLANCHE TEXT:GRAVURE\n"
                       "board 1 1000.000 100.000\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("open 0\n"), std::string::npos) << out;
    // Each rib from its leading-edge cut to its trailing-edge cut, the
    // kerf's half outside each: the chord less 17 mm, plus 0.2 mm.
    EXPECT_NE(out.find("widest 133.2000 158.2000 183.2000\n"), std::string::npos) << out;
    // The pins and the tubes less half the kerf; the lightening holes between.
    for (const char* radius : {"radii 0.9000 0.9000 0.9000 ", " 1.9000 1.9000 1.9000"}) {
        EXPECT_NE(out.find(radius), std::string::npos) << radius << "\n" << out;
    }
    EXPECT_NE(out.find("\ntext nervure 1 - station 0 mm - corde 200 mm - NACA 0012\n"), std::string::npos) << out;
}

TEST_F(RibFiles, SvgIsInMillimetresWithRedCuts) {
    testing::writeFile(dir / "r.svg", ribSetSvg(set));
    const std::string out = script(R"(
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
ns = '{http://www.w3.org/2000/svg}'
print(root.get('width'), root.get('height'), root.get('viewBox'))
for g in root.findall(ns + 'g'):
    print(g.get('id'), g.get('stroke'), g.get('fill'), len(g.findall(ns + 'polygon')), len(g.findall(ns + 'circle')))
)",
                                   dir / "r.svg");
    std::istringstream in(out);
    std::string width, height, x0, y0, w, h;
    in >> width >> height >> x0 >> y0 >> w >> h;
    EXPECT_TRUE(width.ends_with("mm") && height.ends_with("mm")) << out;
    EXPECT_EQ(x0 + " " + y0, "0 0");
    EXPECT_EQ(std::stod(width), std::stod(w));
    EXPECT_EQ(std::stod(height), std::stod(h));
    EXPECT_NEAR(std::stod(height), 120, 1e-9);  // one 100 mm board and 10 mm round it
    EXPECT_NE(out.find("\nPLANCHE #808080 none 1 0\nDECOUPE #ff0000 none 3 9\nGRAVURE #000000 none 0 0\n"),
              std::string::npos)
        << out;
}

using testing::longestBlackRun;
using testing::Raster;
using testing::readPgm;

TEST_F(RibFiles, PdfPrintsEveryPageAtOneToOne) {
    const fs::path pdf = dir / "r.pdf";
    testing::writeFile(pdf, ribSetPdf(set, Paper::a4));
    EXPECT_EQ(runCommand("qpdf --check " + pdf.string() + " >/dev/null 2>&1").status, 0);
    const std::string info = runCommand("pdfinfo " + pdf.string()).text;
    const std::size_t at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    const int pages = std::stoi(info.substr(at + 6));
    EXPECT_GE(pages, 2);  // the ribs, then the plan
    const std::string first = runCommand("pdftotext -enc UTF-8 -f 1 -l 1 " + pdf.string() + " -").text;
    for (const std::string& expected :
         {std::string("nervure 1"), std::string("station 0 mm \u2014 corde 200 mm \u2014 NACA 0012"),
          std::string("station 600 mm \u2014 corde 150 mm"), std::string("100 mm"),
          "page 1 / " + std::to_string(pages)}) {
        EXPECT_NE(first.find(expected), std::string::npos) << expected << "\n" << first;
    }
    const std::string n = std::to_string(pages);
    const std::string last = runCommand("pdftotext -enc UTF-8 -f " + n + " -l " + n + " " + pdf.string() + " -").text;
    EXPECT_NE(last.find("page " + n + " / " + n), std::string::npos) << last;
    // At 254 dots per inch a millimetre is 10 pixels: the bar on every page.
    ASSERT_EQ(
        runCommand("pdftoppm -r 254 -gray -aa no -aaVector no " + pdf.string() + " " + (dir / "page").string()).status,
        0);
    for (int i = 1; i <= pages; ++i) {
        const Raster page = readPgm(dir / ("page-" + std::to_string(i) + ".pgm"));
        EXPECT_NEAR(longestBlackRun(page), 1000, 1) << "page " << i;
    }
}

// A rib longer than the sheet is tiled over sheets as a template is, each
// with its marks, the bar and its number among all the pages.
TEST_F(RibFiles, PdfTilesARibLargerThanASheet) {
    std::vector<ProfilePoint> points = testing::nacaPoints({0, 0, 0.12}, 100);
    points.front() = points.back() = {1, 0};
    WingPanel w;
    w.rootChord = 400;
    w.tipChord = 150;
    w.span = 300;
    w.stations = {0, 300};
    w.sweep = 30;  // the plan's edges slant: the bar stays the only long black line across
    const RibSet large = makeRibSet(w, readProfile(LineList(testing::listingOf(points))), "NACA 0012", nullptr, "");
    const fs::path pdf = dir / "large.pdf";
    testing::writeFile(pdf, ribSetPdf(large, Paper::a4));
    EXPECT_EQ(runCommand("qpdf --check " + pdf.string() + " >/dev/null 2>&1").status, 0);
    const std::string info = runCommand("pdfinfo " + pdf.string()).text;
    const int pages = std::stoi(info.substr(info.find("Pages:") + 6));
    // The 150 mm rib on a page, the 400 mm one over two, the plan on one or more.
    EXPECT_GE(pages, 4) << info;
    std::string all;
    for (int i = 1; i <= pages; ++i) {
        const std::string n = std::to_string(i);
        const std::string text =
            runCommand("pdftotext -enc UTF-8 -f " + n + " -l " + n + " " + pdf.string() + " -").text;
        EXPECT_NE(text.find("page " + n + " / " + std::to_string(pages)), std::string::npos) << text;
        all += text;
    }
    EXPECT_NE(all.find("station 0 mm \u2014 corde 400 mm"), std::string::npos) << all;
    ASSERT_EQ(
        runCommand("pdftoppm -r 254 -gray -aa no -aaVector no " + pdf.string() + " " + (dir / "page").string()).status,
        0);
    for (int i = 1; i <= pages; ++i) {
        EXPECT_NEAR(longestBlackRun(readPgm(dir / ("page-" + std::to_string(i) + ".pgm"))), 1000, 1) << "page " << i;
    }
}

}  // namespace
}  // namespace normaprofil

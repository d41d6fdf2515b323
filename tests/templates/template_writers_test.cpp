// The template's files read back by independent readers: Python's XML
// parser for the SVG, ezdxf for the DXF, qpdf and poppler for the PDF, whose
// rendered page is measured in pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "profile_template.h"
#include "support/command_output.h"
#include "support/naca.h"
#include "support/page_raster.h"
#include "support/scratch_folder.h"
#include "support/test_files.h"
#include "template_writers.h"

namespace normaprofil {
namespace {

namespace fs = std::filesystem;
using testing::listingOf;
using testing::nacaPoints;
using testing::writeFile;

// The interpreter command comes from the NORMAPROFIL_PYTHON3 macro, so it is fixed when the test
// is compiled.
const std::string python = NORMAPROFIL_PYTHON3;

using Output = testing::CommandOutput;
using testing::runCommand;

// The words of a reader's output, as numbers where they are.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    // Splits on any whitespace; callers pick words by position and turn them into numbers with
    // stod where needed.
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

class TemplateFiles : public ::testing::Test {
protected:
    fs::path write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir / name;
        writeFile(path, bytes);
        return path;
    }

    // A Python script's output on `file`.
    Output script(const std::string& code, const fs::path& file) {
        const fs::path path = write("check.py", code);
        // The script gets the file as its one argument, and stderr is merged into the output so
        // that a Python traceback shows up in the failure message.
        return runCommand(python + " " + path.string() + " " + file.string() + " 2>&1");
    }

    // Members initialise in declaration order: scratch must exist before dir reads its path, and
    // shape before tmpl is made from it.
    normaprofil::testing::ScratchFolder scratch{"template"};
    const fs::path dir = scratch.path();
    const ProfileShape shape = readProfile(LineList(listingOf(nacaPoints({0, 0, 0.12}))));
    // A name with bytes above 0x7F, so each writer's handling of such a name is checked as well.
    const ProfileTemplate tmpl = makeTemplate(shape, "NACA 0012 \xE9t\xE9", 200);
};

// The polygon's points in the viewBox, which counts millimetres: its x range
// is the chord, its height at 60 mm the formula's thickness.
TEST_F(TemplateFiles, SvgMeasuresTheChordInMillimetres) {
    const fs::path svg = write("t.svg", templateSvg(tmpl, "NACA 0012 \xE9t\xE9"));
    const Output out = script(R"(
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
ns = '{http://www.w3.org/2000/svg}'
print(root.get('width'), root.get('height'), root.get('viewBox'))
polygons = root.findall('.//' + ns + 'polygon')
print(len(polygons), polygons[0].get('class'))
pts = [tuple(map(float, p.split(','))) for p in polygons[0].get('points').split()]
xs = [p[0] for p in pts]
print('%.3f' % (max(xs) - min(xs)))
x = min(xs) + 60
ys = []
for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]):
    if (ax - x) * (bx - x) <= 0 and ax != bx:
        ys.append(ay + (by - ay) * (x - ax) / (bx - ax))
print('%.1f' % (max(ys) - min(ys)))
print(root.find(ns + 'title').text)
print('|'.join(t.text for t in root.iter(ns + 'text')))
)",
                              svg);
    ASSERT_EQ(out.status, 0) << out.text;
    const std::vector<std::string> w = words(out.text);
    // The script prints width, height, the four viewBox numbers, the polygon count and class, the
    // chord and the thickness: ten words before the texts.
    ASSERT_GE(w.size(), 10u) << out.text;
    EXPECT_TRUE(w[0].ends_with("mm") && w[1].ends_with("mm")) << out.text;
    EXPECT_NEAR(std::stod(w[0]), tmpl.box.width(), 5e-4);
    EXPECT_NEAR(std::stod(w[1]), tmpl.box.height(), 5e-4);
    // The viewBox starts at 0 0 and matches the width and height in millimetres, so one SVG unit
    // is one millimetre.
    EXPECT_EQ(w[2] + " " + w[3], "0 0");
    EXPECT_EQ(std::stod(w[4]), std::stod(w[0]));
    EXPECT_EQ(std::stod(w[5]), std::stod(w[1]));
    EXPECT_EQ(w[6] + " " + w[7], "1 PROFIL");
    EXPECT_EQ(w[8], "200.000");
    // The thickness at 60 mm from the smallest x, measured independently in the SVG, must again be
    // 24 mm.
    EXPECT_EQ(w[9], "24.0");
    EXPECT_NE(out.text.find("\nNACA 0012 \u00E9t\u00E9\n"), std::string::npos) << out.text;
    EXPECT_NE(out.text.find("|corde 200 mm \u2014 121 points \u2014 \u00E9paisseur 12,0 % \u00E0 30 %"),
              std::string::npos);
    EXPECT_NE(out.text.find("|100 mm\n"), std::string::npos) << out.text;
}

// ezdxf reads the file without a complaint of its auditor.
TEST_F(TemplateFiles, DxfReadsBackInMillimetresOnItsLayers) {
    const fs::path dxf = write("t.dxf", templateDxf(tmpl));
    const Output out = script(R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print('audit', len(auditor.errors), len(auditor.fixes))
print('units', doc.header['$INSUNITS'], doc.dxfversion)
msp = doc.modelspace()
polylines = msp.query('LWPOLYLINE')
print('polylines', len(polylines))
p = polylines.first
print('outline', p.dxf.layer, int(p.closed), len(p))
for x, y in p.get_points('xy'):
    print('%.4f %.4f' % (x, y))
print('lines', ' '.join(sorted({e.dxf.layer for e in msp.query('LINE')})))
for t in msp.query('TEXT'):
    print('text', t.dxf.layer, t.dxf.text)
)",
                              dxf);
    ASSERT_EQ(out.status, 0) << out.text;
    std::istringstream lines(out.text);
    std::string line;
    std::getline(lines, line);
    // The auditor's error and fix counts must both be zero.
    EXPECT_EQ(line, "audit 0 0");
    std::getline(lines, line);
    // $INSUNITS 4 is millimetres in the DXF header.
    EXPECT_EQ(line, "units 4 AC1015");
    std::getline(lines, line);
    EXPECT_EQ(line, "polylines 1");
    std::getline(lines, line);
    const TemplateLine& outline = tmpl.drawing.lines[tmpl.outline];
    // The one polyline is the outline, on layer PROFIL, closed, with the template's own point
    // count.
    EXPECT_EQ(line, "outline PROFIL 1 " + std::to_string(outline.points.size()));
    double least = INFINITY, most = -INFINITY;
    for (const MmPoint& p : outline.points) {
        std::getline(lines, line);
        double x = 0, y = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%lf %lf", &x, &y), 2) << line;
        // 5e-5 is half of the last digit of the four decimals that the script prints.
        EXPECT_NEAR(x, p.x, 5e-5);
        EXPECT_NEAR(y, p.y, 5e-5);
        least = std::min(least, x);
        most = std::max(most, x);
    }
    EXPECT_NEAR(most - least, 200, 1e-4);
    std::getline(lines, line);
    // The script prints the LINE layers sorted and deduplicated.
    EXPECT_EQ(line, "lines CORDE ECHELLE REPERES");
    // The rest of the output is the TEXT entities in file order; here the caption uses " - "
    // separators and ends with a camber clause.
    std::string texts((std::istreambuf_iterator<char>(lines)), std::istreambuf_iterator<char>());
    EXPECT_EQ(texts,
              "text TEXTE NACA 0012 \u00E9t\u00E9\ntext TEXTE corde 200 mm - 121 points - \u00E9paisseur "
              "12,0 % \u00E0 30 % - cambrure 0,0 %\ntext TEXTE 100 mm\n");
}

// LibreCAD, a CAD program, draws the DXF, and its texts hold only characters
// that its font has a glyph for: a listing's name of any code page 1252
// letters and signs, and the caption, come out whole where a glyph is there
// and as a stand-in where none is, never as the font's mark for a missing one.
TEST_F(TemplateFiles, DxfTextsHoldOnlyWhatACadFontDraws) {
    // The stand-ins, in the file's code page.
    const std::string signs = "GOE 257 \x96 \x93Tr\xE8s\x94 \x80 \x85 \x89 \x9C\x9A";
    // Group code 1 carries a TEXT entity's string; the name must appear there already converted to
    // the characters shown.
    EXPECT_NE(templateDxf(makeTemplate(shape, signs, 200)).find("\n  1\nGOE 257 - \"Tr\xE8s\" EUR ... o/oo \x9Cs\n"),
              std::string::npos);
    const std::string font = "/usr/share/librecad/fonts/standard.lff";
    // Without LibreCAD or its standard font, the drawing checks are skipped; the conversion check
    // above has already run.
    if (runCommand("command -v librecad >/dev/null").status != 0 || !fs::exists(font))
        GTEST_SKIP() << "LibreCAD is not installed";
    std::string everySign;
    // Bytes 0x20 to 0xFF without DEL (0x7F): 223 characters in one name.
    for (int b = 0x20; b < 0x100; ++b) {
        if (b != 0x7F) everySign += static_cast<char>(b);
    }
    const std::pair<const char*, std::string> names[] = {
        {"typographic signs", signs},
        {"every printable byte", everySign},
    };
    for (const auto& [what, name] : names) {
        SCOPED_TRACE(what);
        const fs::path dxf = write("t.dxf", templateDxf(makeTemplate(shape, name, 200)));
        // The offscreen Qt platform needs no display, the timeout bounds a hung run, and dxf2pdf
        // writes t.pdf into the folder given by -t.
        const Output drawn =
            runCommand("cd " + dir.string() + " && QT_QPA_PLATFORM=offscreen timeout 60 librecad dxf2pdf -t " +
                       dir.string() + " t.dxf 2>&1");
        ASSERT_EQ(drawn.status, 0) << drawn.text;
        EXPECT_NE(runCommand("pdfinfo " + (dir / "t.pdf").string()).text.find("Pages:           1\n"),
                  std::string::npos);
        // The script collects the font's glyphs from its bracketed hexadecimal code lines, plus
        // the space, and prints each TEXT that uses a character outside them; any output fails.
        const Output missing = script(R"(
import re, sys, ezdxf
glyphs = {' '}
for line in open(')" + font + R"(', encoding='utf-8'):
    m = re.match(r'\[#?([0-9A-Fa-f]{4,6})\]', line)
    if m:
        glyphs.add(chr(int(m.group(1), 16)))
for t in ezdxf.readfile(sys.argv[1]).modelspace().query('TEXT'):
    lost = sorted({c for c in t.dxf.text if c not in glyphs})
    if lost:
        print(t.dxf.text, '|', ' '.join('U+%04X' % ord(c) for c in lost))
)",
                                      dxf);
        EXPECT_EQ(missing.status, 0) << missing.text;
        EXPECT_EQ(missing.text, "");
    }
}

using testing::longestBlackRun;
using testing::Raster;
using testing::readPgm;

// The middles of the columns that hold a long vertical run of the marks'
// grey: the leading and trailing edge marks.
std::vector<double> edgeMarkColumns(const Raster& r, int minRun) {
    std::vector<int> columns;
    for (int x = 0; x < r.width; ++x) {
        for (int y = 0, run = 0; y < r.height; ++y) {
            // Only grey values strictly between 64 and 112 count, so black lines and white paper
            // reset the run.
            const int v = r.at(x, y);
            run = v > 64 && v < 112 ? run + 1 : 0;
            if (run >= minRun) {
                // Each column is recorded once, at its first long enough run, and columns come in
                // ascending order.
                columns.push_back(x);
                break;
            }
        }
    }
    std::vector<double> middles;
    for (std::size_t i = 0; i < columns.size();) {
        std::size_t j = i;
        while (j + 1 < columns.size() && columns[j + 1] == columns[j] + 1) ++j;
        middles.push_back((columns[i] + columns[j]) / 2.0);
        i = j + 1;
    }
    return middles;
}

TEST_F(TemplateFiles, PdfPrintsAtOneToOne) {
    const SheetLayout layout = layoutSheets(tmpl, Paper::a4);
    // A 200 mm chord fits a single A4 sheet, so the pixel measures below need no tiling.
    ASSERT_EQ(layout.sheets.size(), 1u);
    const fs::path pdf = write("t.pdf", templatePdf(tmpl, layout, "NACA 0012 \xE9t\xE9"));
    const Output check = runCommand("qpdf --check " + pdf.string() + " 2>&1");
    EXPECT_EQ(check.status, 0) << check.text;
    const Output info = runCommand("pdfinfo " + pdf.string());
    EXPECT_NE(info.text.find("Title:           NACA 0012 \u00E9t\u00E9\n"), std::string::npos) << info.text;
    // 841.89 x 595.276 points is 297 x 210 mm at 72 points to the inch: A4 landscape.
    EXPECT_NE(info.text.find("Page size:       841.89 x 595.276 pts (A4)"), std::string::npos) << info.text;
    const Output text = runCommand("pdftotext -enc UTF-8 " + pdf.string() + " -");
    for (const char* expected :
         {"NACA 0012 \u00E9t\u00E9", "corde 200 mm \u2014 121 points \u2014 \u00E9paisseur 12,0 %", "100 mm",
          "page 1 / 1"}) {
        EXPECT_NE(text.text.find(expected), std::string::npos) << expected << "\n" << text.text;
    }

    // At 254 dots per inch a millimetre is 10 pixels.
    const Output render = runCommand("pdftoppm -r 254 -gray -aa no -aaVector no " + pdf.string() + " " +
                                     (dir / "page").string() + " 2>&1");
    ASSERT_EQ(render.status, 0) << render.text;
    const Raster page = readPgm(dir / "page-1.pgm");
    // At 10 pixels per millimetre, 297 mm is 2970 pixels and 210 mm is 2100.
    ASSERT_NEAR(page.width, 2970, 1);
    ASSERT_NEAR(page.height, 2100, 1);
    // The longest black run is the 100 mm scale bar: 1000 pixels at true scale.
    EXPECT_NEAR(longestBlackRun(page), 1000, 1);
    // A run of at least 200 pixels, 20 mm, picks out the edge marks, which must stand 2000 pixels
    // (200 mm) apart.
    const std::vector<double> edges = edgeMarkColumns(page, 200);
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_NEAR(edges[1] - edges[0], 2000, 1);
}

// A 600 mm chord on A4: three landscape pages, each numbered, each with the
// template's part and its marks.
TEST_F(TemplateFiles, PdfTilesALargeChord) {
    const ProfileTemplate large = makeTemplate(shape, "NACA 0012", 600);
    const SheetLayout layout = layoutSheets(large, Paper::a4);
    const fs::path pdf = write("t.pdf", templatePdf(large, layout, "NACA 0012"));
    EXPECT_EQ(runCommand("qpdf --check " + pdf.string() + " >/dev/null 2>&1").status, 0);
    const Output info = runCommand("pdfinfo " + pdf.string());
    EXPECT_NE(info.text.find("Pages:           3\n"), std::string::npos) << info.text;
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        const Output text = runCommand("pdftotext -enc UTF-8 -f " + n + " -l " + n + " " + pdf.string() + " -");
        EXPECT_NE(text.text.find("page " + n + " / 3"), std::string::npos) << text.text;
        // Only page 1 carries the scale bar's "100 mm" text.
        EXPECT_EQ(text.text.find("100 mm") != std::string::npos, i == 1) << text.text;
    }
    const Output render = runCommand("pdftoppm -r 254 -gray -aa no -aaVector no " + pdf.string() + " " +
                                     (dir / "page").string() + " 2>&1");
    ASSERT_EQ(render.status, 0) << render.text;
    // The bar on the first page must still measure 100 mm.
    EXPECT_NEAR(longestBlackRun(readPgm(dir / "page-1.pgm")), 1000, 1);
}

}  // namespace
}  // namespace normaprofil

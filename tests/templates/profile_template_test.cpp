// The template at true scale, checked by its figures on a profile built from
// its formula, and its tiling over sheets.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "profile_template.h"
#include "support/naca.h"

namespace normaprofil {
namespace {

using testing::listingOf;
using testing::Naca;
using testing::nacaPoints;

// The section comes from the test helper's formula points, turned into a text listing and read by
// readProfile, so a user's file would take the same path to makeTemplate.
ProfileShape naca0012() { return readProfile(LineList(listingOf(nacaPoints({0, 0, 0.12})))); }

// The heights where the closed outline crosses x, lowest and highest.
std::pair<double, double> crossings(const TemplateLine& outline, double x) {
    // The bounds start at +inf and -inf, so when no segment crosses x, high - low is -inf and
    // every thickness check on it fails.
    double low = INFINITY, high = -INFINITY;
    const std::size_t n = outline.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const MmPoint a = outline.points[i];
        // The modulo wraps the last point onto the first, so the closing segment of the closed
        // outline is counted too.
        const MmPoint b = outline.points[(i + 1) % n];
        // Skips segments with both ends strictly on one side of x (product > 0), and vertical
        // ones, which would divide by zero; an end lying exactly on x gives a product of 0 and is
        // kept.
        if ((a.x - x) * (b.x - x) > 0 || a.x == b.x) continue;
        // Linear interpolation along the segment: a = (50, 10), b = (70, 14) and x = 60 give y =
        // 10 + 4 * 10 / 20 = 12.
        const double y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        low = std::min(low, y);
        high = std::max(high, y);
    }
    return {low, high};
}

bool hasText(const TemplateDrawing& d, const std::string& text) {
    // Matches whole texts only, so a caption that merely contains the wanted words does not count.
    return std::any_of(d.texts.begin(), d.texts.end(), [&](const TemplateText& t) { return t.text == text; });
}

TEST(ProfileTemplate, Naca0012At200MillimetresMeasuresItsFormula) {
    const ProfileShape shape = naca0012();
    const ProfileTemplate tmpl = makeTemplate(shape, "NACA 0012", 200);
    // The template keeps its outline as an index into drawing.lines, not as a separate line.
    const TemplateLine& outline = tmpl.drawing.lines[tmpl.outline];
    EXPECT_EQ(outline.layer, TemplateLayer::outline);
    EXPECT_TRUE(outline.closed);
    // The listing's points in their order (the formula's trailing edge is open).
    ASSERT_EQ(outline.points.size(), shape.points.size());
    for (std::size_t i = 0; i < outline.points.size(); ++i) {
        // The factor is the chord alone, with no shift, because this listing's x already runs from
        // 0 to 1.
        EXPECT_NEAR(outline.points[i].x, shape.points[i].x * 200, 1e-9);
        EXPECT_NEAR(outline.points[i].y, shape.points[i].y * 200, 1e-9);
    }
    const auto [least, most] = std::minmax_element(outline.points.begin(), outline.points.end(),
                                                   [](MmPoint a, MmPoint b) { return a.x < b.x; });
    // Rounding to three decimals compares the chord at the precision the SVG test prints, so
    // 199.9999999 still counts as 200.000.
    EXPECT_EQ(std::round((most->x - least->x) * 1000) / 1000, 200.000);
    const auto [low, high] = crossings(outline, 60);
    // 60 mm is 30 % of the 200 mm chord, and 12 % thickness gives 0.12 * 200 = 24 mm; the 0.05 mm
    // tolerance absorbs the straight segments between listed points.
    EXPECT_NEAR(high - low, 24.0, 0.05);

    EXPECT_TRUE(hasText(tmpl.drawing, "NACA 0012"));
    // The caption puts the chord, written by the same rule as frenchMillimetres, in front of
    // profileCaption's text.
    EXPECT_TRUE(hasText(tmpl.drawing, "corde 200 mm \x97 " + profileCaption(shape)));
    EXPECT_TRUE(hasText(tmpl.drawing, "100 mm"));

    // The chord line, a tick every 20 mm across it, and the 100 mm bar.
    std::vector<double> ticks;
    int bars = 0, edges = 0;
    for (const TemplateLine& line : tmpl.drawing.lines) {
        // Only two-point lines can be ticks, bars, the chord or edge marks; the outline has many
        // more points and is skipped here.
        if (line.points.size() != 2) continue;
        const MmPoint a = line.points[0], b = line.points[1];
        // A vertical chord-layer line is a tick; it must run upward from below the chord line to
        // above it.
        if (line.layer == TemplateLayer::chord && a.x == b.x) {
            EXPECT_LT(a.y, 0);
            EXPECT_GT(b.y, 0);
            ticks.push_back(a.x);
        }
        // The one horizontal chord-layer line is the chord itself, from the leading edge at the
        // origin to x = 200.
        if (line.layer == TemplateLayer::chord && a.y == b.y) {
            EXPECT_EQ(a, (MmPoint{0, 0}));
            EXPECT_EQ(b, (MmPoint{200, 0}));
        }
        // The scale bar is the horizontal line on the scale layer; it must start at scaleBarStart
        // and be 100 mm long whatever the chord.
        if (line.layer == TemplateLayer::scale && a.y == b.y) {
            EXPECT_EQ(a, tmpl.scaleBarStart);
            EXPECT_EQ(b.x - a.x, 100);
            ++bars;
        }
        // Edge marks are vertical marks-layer lines at x = 0 or 200; each must reach below and
        // above the profile's crossings at 60 mm.
        if (line.layer == TemplateLayer::marks && a.x == b.x && (a.x == 0 || a.x == 200)) {
            EXPECT_LT(a.y, low);
            EXPECT_GT(b.y, high);
            ++edges;
        }
    }
    // 200 / 20 = 10 steps give 11 ticks, at 0, 20, …, 200, in the order they are drawn.
    ASSERT_EQ(ticks.size(), 11u);
    for (int k = 0; k <= 10; ++k) EXPECT_NEAR(ticks[static_cast<std::size_t>(k)], 20.0 * k, 1e-9);
    EXPECT_EQ(bars, 1);
    EXPECT_EQ(edges, 2);

    // Everything lies in the box, the bar under the profile.
    EXPECT_LT(tmpl.box.left, 0);
    // The y axis points up here: top lies above the profile's upper crossing, bottom below the
    // scale bar.
    EXPECT_GT(tmpl.box.right, 200);
    EXPECT_GT(tmpl.box.top, high);
    EXPECT_LT(tmpl.box.bottom, tmpl.scaleBarStart.y);
    EXPECT_LT(tmpl.scaleBarStart.y, low);
}

// Any unit and any offset in the listing: the x range is the chord.
TEST(ProfileTemplate, TheXRangeOfAnyListingIsTheChord) {
    std::vector<ProfilePoint> points = nacaPoints({0.02, 0.4, 0.12});
    // Scales the unit-chord points by 250 and shifts them by (40, -7), so x runs from 40 to 290 in
    // the listing's own units.
    for (ProfilePoint& p : points) p = {250 * p.x + 40, 250 * p.y - 7};
    const ProfileShape shape = readProfile(LineList(listingOf(points)));
    // 187.5 / 250 = 0.75: each listing unit becomes 0.75 mm, and x = 40 must land on 0, x = 290 on
    // 187.5.
    const ProfileTemplate tmpl = makeTemplate(shape, "", 187.5);
    double least = INFINITY, most = -INFINITY;
    for (const MmPoint& p : tmpl.drawing.lines[tmpl.outline].points) {
        least = std::min(least, p.x);
        most = std::max(most, p.x);
    }
    EXPECT_NEAR(least, 0, 1e-9);
    EXPECT_NEAR(most, 187.5, 1e-9);
    // A chord with a fraction is written with a decimal comma.
    EXPECT_TRUE(hasText(tmpl.drawing, "corde 187,5 mm \x97 " + profileCaption(shape)));
    // Only the caption and the scale bar's "100 mm" remain.
    EXPECT_EQ(tmpl.drawing.texts.size(), 2u);  // no name line for an empty name
}

// Whatever the order of the points, the chord line joins the leading edge
// to the point of greatest x (here neither the first nor the last point).
TEST(ProfileTemplate, TheChordLineJoinsTheLeadingEdgeToTheFarthestPoint) {
    // x spans 0 to 1, so the scale is 100 mm per unit; the leading edge (0, 0) is the third point
    // and the farthest point (1, 0.2) the second.
    const ProfileTemplate tmpl =
        makeTemplate(readProfile(LineList("P\r\n0.5 0.1\r\n1 0.2\r\n0 0\r\n0.001 50\r\n")), "P", 100);
    // The chord line is drawn right after the outline in the list of lines.
    const TemplateLine& chordLine = tmpl.drawing.lines[tmpl.outline + 1];
    EXPECT_EQ(chordLine.layer, TemplateLayer::chord);
    ASSERT_EQ(chordLine.points.size(), 2u);
    EXPECT_EQ(chordLine.points[0], (MmPoint{0, 0}));
    EXPECT_NEAR(chordLine.points[1].x, 100, 1e-9);
    // 0.2 * 100 = 20, so this chord line slopes rather than lying along the x axis.
    EXPECT_NEAR(chordLine.points[1].y, 20, 1e-6);
}

// No x range to scale, or a height that would take thousands of sheets.
TEST(ProfileTemplate, PointsWithoutAnXRangeOrFarTooHighGiveNoTemplate) {
    // An empty listing, a single point, and three points at one x have no x range; the last spans
    // x from 0 to 1 but rises to 60, i.e. 12 000 mm at a 200 mm chord.
    for (const char* listing : {"P\r\n", "P\r\n1.00000 0.00000\r\n", "P\r\n0.5 0\r\n0.5 1\r\n0.5 2\r\n",
                                "P\r\n1 0\r\n0.5 60\r\n0 0\r\n1 0\r\n"}) {
        SCOPED_TRACE(listing);
        // The whole expression is checked, so the TemplateError may come from either readProfile
        // or makeTemplate.
        EXPECT_THROW(makeTemplate(readProfile(LineList(listing)), "P", 200), TemplateError);
    }
}

// A transformed listing ends at its first point, which the closed outline
// does not repeat; an open listing (not a profile) is drawn as an open line.
TEST(ProfileTemplate, OutlinesCloseOnceOrStayOpen) {
    struct Case {
        const char* listing;
        bool closed;
        std::vector<MmPoint> points;
    };
    // The first listing returns to its first point (1, 0), which the closed outline leaves out,
    // giving four points; the second starts at x = 0 and ends at x = 1 and stays open.
    const Case cases[] = {
        {"P\r\n1 0\r\n0.5 0.25\r\n0 0\r\n0.5 -0.25\r\n1 0\r\n", true, {{100, 0}, {50, 25}, {0, 0}, {50, -25}}},
        {"P\r\n0 0\r\n0.5 0.25\r\n1 0\r\n", false, {{0, 0}, {50, 25}, {100, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listing);
        const ProfileTemplate tmpl = makeTemplate(readProfile(LineList(c.listing)), "P", 100);
        const TemplateLine& outline = tmpl.drawing.lines[tmpl.outline];
        EXPECT_EQ(outline.closed, c.closed);
        EXPECT_EQ(outline.points, c.points);
    }
}

TEST(ProfileTemplate, ChordAndPaperTexts) {
    struct Case {
        const char* text;
        std::optional<double> chord;
    };
    const Case cases[] = {
        {"200", 200},    {"187.5", 187.5}, {"187,5", 187.5}, {"0,5", 0.5}, {".5", 0.5},   {"10000", 10000},
        {"0", {}},       {"-3", {}},       {"", {}},         {"1e3", {}},  {"1.2.3", {}}, {"1,2,3", {}},
        {"10000.1", {}}, {"12 ", {}},      {"inf", {}},      {"nan", {}},  {",", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseChord(c.text), c.chord) << c.text;
    EXPECT_EQ(parsePaper("A4"), Paper::a4);
    EXPECT_EQ(parsePaper("a3"), Paper::a3);
    EXPECT_EQ(parsePaper("Letter"), Paper::letter);
    EXPECT_EQ(parsePaper("A5"), std::nullopt);
    // Whole values print without decimals; others round to at most two decimals with a comma, so
    // 0.126 gives "0,13", and 1234.5 gives "1234,5" with no thousands separator.
    EXPECT_EQ(frenchMillimetres(200), "200");
    EXPECT_EQ(frenchMillimetres(0.126), "0,13");
    EXPECT_EQ(frenchMillimetres(1234.5), "1234,5");
}

// A sheet carries the runs of segments that reach into it.
TEST(ProfileTemplate, LinesAreCutToTheRunsThatReachAView) {
    // A closed square, an open U-shaped cup and an open zigzag, on three layers so that each part
    // is seen to keep its line's layer.
    const TemplateLine square{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, TemplateLayer::outline, 0.3};
    const TemplateLine cup{{{0, 10}, {0, 0}, {10, 0}, {10, 10}}, false, TemplateLayer::marks, 0.2};
    const TemplateLine zigzag{{{0, 0}, {10, 5}, {20, 0}, {30, 5}, {40, 0}}, false, TemplateLayer::chord, 0.2};
    struct Case {
        const char* what;
        const TemplateLine& line;
        MmBox view;
        std::vector<std::vector<MmPoint>> parts;
        bool closed;
    };
    // Whole segments are kept with their original ends, not cut at the view's edge, and a part is
    // closed only when the whole closed line reaches the view.
    const Case cases[] = {
        {"inside", square, {-1, -1, 11, 11}, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}, true},
        {"the right side only", square, {9, 2, 12, 8}, {{{10, 0}, {10, 10}}}, false},
        {"the closing side and the first", square, {-2, -2, 2, 5}, {{{0, 0}, {10, 0}}, {{0, 10}, {0, 0}}}, false},
        {"outside", square, {20, 20, 30, 30}, {}, false},
        {"the middle", zigzag, {12, -1, 18, 6}, {{{10, 5}, {20, 0}}}, false},
        {"all of an open line", zigzag, {-1, -1, 41, 1}, {{{0, 0}, {10, 5}, {20, 0}, {30, 5}, {40, 0}}}, false},
        {"two runs", cup, {-1, 8, 11, 12}, {{{0, 10}, {0, 0}}, {{10, 0}, {10, 10}}}, false},
        {"the last", zigzag, {35, -1, 41, 1}, {{{30, 5}, {40, 0}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<TemplateLine> parts = clippedTo(c.line, c.view);
        ASSERT_EQ(parts.size(), c.parts.size());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i].points, c.parts[i]);
            EXPECT_EQ(parts[i].closed, c.closed);
            EXPECT_EQ(parts[i].layer, c.line.layer);
        }
    }
}

// Each sheet's view, checked for equal steps and overlaps and for covering
// the template; and every alignment mark printed by both of its sheets.
void expectTiling(const ProfileTemplate& tmpl, const SheetLayout& layout) {
    // Sheets are listed row by row, left to right, one for each cell of the grid.
    ASSERT_EQ(layout.sheets.size(), static_cast<std::size_t>(layout.columns * layout.rows));
    // Each view must be exactly the paper less sheetMargin on both sides, so all views are the
    // same size.
    const double printableW = layout.width - 2 * sheetMargin;
    const double printableH = layout.height - 2 * sheetMargin;
    const Sheet& first = layout.sheets.front();
    const Sheet& last = layout.sheets.back();
    // With equal views and fixed overlaps, the first sheet covering the box's top-left corner and
    // the last its bottom-right means the whole box is covered.
    EXPECT_LE(first.view.left, tmpl.box.left);
    EXPECT_GE(first.view.top, tmpl.box.top);
    EXPECT_GE(last.view.right, tmpl.box.right);
    EXPECT_LE(last.view.bottom, tmpl.box.bottom);
    std::vector<std::pair<double, double>> marks;  // in template coordinates, with their count
    for (std::size_t i = 0; i < layout.sheets.size(); ++i) {
        const Sheet& s = layout.sheets[i];
        EXPECT_EQ(s.column, static_cast<int>(i) % layout.columns);
        EXPECT_EQ(s.row, static_cast<int>(i) / layout.columns);
        EXPECT_NEAR(s.view.width(), printableW, 1e-9);
        EXPECT_NEAR(s.view.height(), printableH, 1e-9);
        // A template point goes onto the paper by adding offsetX and offsetY, so the view's left
        // and bottom edges land at sheetMargin.
        EXPECT_NEAR(s.view.left + s.offsetX, sheetMargin, 1e-9);
        EXPECT_NEAR(s.view.bottom + s.offsetY, sheetMargin, 1e-9);
        if (s.column > 0) {
            // A sheet overlaps the sheet to its left (i - 1) by sheetOverlap.
            EXPECT_NEAR(layout.sheets[i - 1].view.right - s.view.left, sheetOverlap, 1e-9);
        }
        if (s.row > 0) {
            // Rows run downward: the sheet above is one row back, and this sheet's top reaches
            // sheetOverlap above that sheet's bottom.
            const Sheet& above = layout.sheets[i - static_cast<std::size_t>(layout.columns)];
            EXPECT_NEAR(s.view.top - above.view.bottom, sheetOverlap, 1e-9);
        }
        // Pages are numbered from 1 in the same row-major order.
        const std::string page = "page " + std::to_string(i + 1) + " / " + std::to_string(layout.sheets.size());
        EXPECT_TRUE(hasText(s.marks, page)) << page;
        for (const TemplateLine& line : s.marks.lines) {
            for (const MmPoint& p : line.points) {
                // Marks are in paper coordinates and must stay on the sheet.
                EXPECT_TRUE(p.x >= 0 && p.x <= layout.width && p.y >= 0 && p.y <= layout.height);
            }
            if (line.points.size() > 2) {  // a mark's ring: its centre back in the template
                double x = 0, y = 0;
                for (const MmPoint& p : line.points) x += p.x, y += p.y;
                const double n = static_cast<double>(line.points.size());
                // The mean of the ring's points, taken as its centre, is brought back by
                // subtracting the sheet's offsets; rounding to a millionth of a millimetre lets
                // the copies from two sheets compare equal despite floating-point noise.
                marks.emplace_back(std::round((x / n - s.offsetX) * 1e6), std::round((y / n - s.offsetY) * 1e6));
            }
        }
    }
    std::sort(marks.begin(), marks.end());
    // A single sheet has no rings, so this check suits only layouts of more than one sheet.
    ASSERT_FALSE(marks.empty());
    // After sorting, equal centres sit together: each must come as exactly one pair, equal to the
    // next and unequal to the one after.
    for (std::size_t i = 0; i < marks.size(); i += 2) {
        ASSERT_LT(i + 1, marks.size());
        EXPECT_EQ(marks[i], marks[i + 1]) << "a mark printed on one sheet only";
        if (i + 2 < marks.size()) {
            EXPECT_NE(marks[i], marks[i + 2]) << "a mark printed on more than two sheets";
        }
    }
}

TEST(ProfileTemplate, A600MillimetreChordTilesOverThreeA4SheetsAcross) {
    const ProfileTemplate tmpl = makeTemplate(naca0012(), "NACA 0012", 600);
    const SheetLayout layout = layoutSheets(tmpl, Paper::a4);
    EXPECT_TRUE(layout.landscape);
    // A4 turned landscape is 297 mm wide and 210 mm high, which lets three columns hold the 600 mm
    // chord.
    EXPECT_EQ(layout.width, 297);
    EXPECT_EQ(layout.height, 210);
    EXPECT_EQ(layout.columns, 3);
    EXPECT_EQ(layout.rows, 1);
    expectTiling(tmpl, layout);
}

TEST(ProfileTemplate, ALargeChordTilesInRowsAndColumns) {
    const ProfileTemplate tmpl = makeTemplate(naca0012(), "NACA 0012", 3000);
    for (const Paper paper : {Paper::a4, Paper::a3, Paper::letter}) {
        const SheetLayout layout = layoutSheets(tmpl, paper);
        EXPECT_GT(layout.rows, 1);
        // The thin profile is far wider than tall, so the grid needs more columns than rows.
        EXPECT_GT(layout.columns, layout.rows);
        expectTiling(tmpl, layout);
    }
}

// A template that fits one sheet lies in the middle of it, across the sheet
// when the template is wider than tall, without tiling marks.
TEST(ProfileTemplate, ASmallTemplateFillsOneSheet) {
    struct Case {
        double chord;
        Paper paper;
        bool landscape;
    };
    // Every case is wider than tall, so each expects landscape.
    for (const Case c : {Case{100, Paper::a4, true}, Case{250, Paper::a4, true}, Case{380, Paper::a3, true},
                         Case{240, Paper::letter, true}}) {
        SCOPED_TRACE(c.chord);
        const ProfileTemplate tmpl = makeTemplate(naca0012(), "NACA 0012", c.chord);
        const SheetLayout layout = layoutSheets(tmpl, c.paper);
        ASSERT_EQ(layout.sheets.size(), 1u);
        EXPECT_EQ(layout.landscape, c.landscape);
        const Sheet& s = layout.sheets.front();
        // Centred: the space left of the box equals the space right of it; e.g. a 297 mm sheet and
        // a 277 mm box leave 10 mm on each side.
        EXPECT_NEAR(tmpl.box.left + s.offsetX, layout.width - (tmpl.box.right + s.offsetX), 1e-9);
        EXPECT_NEAR(tmpl.box.bottom + s.offsetY, layout.height - (tmpl.box.top + s.offsetY), 1e-9);
        // A single sheet has no alignment marks, yet still carries its page label.
        EXPECT_TRUE(s.marks.lines.empty());
        EXPECT_TRUE(hasText(s.marks, "page 1 / 1"));
    }
}

}  // namespace
}  // namespace normaprofil

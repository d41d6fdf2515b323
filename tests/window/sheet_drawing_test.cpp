// One page as the printers draw it: a template's sheet, its share moved to
// the sheet's place, cut to what reaches the sheet, all of the outline on
// some sheet, and the sheet's own marks; a page of a size of its own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line_list.h"
#include "profile_figures.h"
#include "sheet_drawing.h"
#include "template_writers.h"

namespace normaprofil::window {
namespace {

// A CRLF listing: a title line, then seven x y points running from x 1 to 0 with positive y and
// back to 1 with negative y, ending on its first point.
const std::string listing =
    "Profil A\r\n1.00000 0.00000\r\n0.50000 0.05000\r\n0.25000 0.06000\r\n0.00000 0.00000\r\n"
    "0.25000 -0.03000\r\n0.50000 -0.02500\r\n1.00000 0.00000\r\n";

TEST(PageDrawing, MovesTheTemplatesShareToTheSheetAndKeepsItsMarks) {
    const ProfileTemplate tmpl = makeTemplate(readProfile(LineList(listing)), "Profil A", 600);
    // At a 600 mm chord on A4, the template is split into three sheets.
    const SheetLayout layout = layoutSheets(tmpl, Paper::a4);
    ASSERT_EQ(layout.sheets.size(), 3u);
    const std::vector<MmPoint>& outline = tmpl.drawing.lines[tmpl.outline].points;
    // There is one flag per outline point, set once some page draws the segment that starts there.
    std::vector<bool> segmentShown(outline.size(), false);
    const std::vector<PdfPage> pages = templatePages(tmpl, layout);
    ASSERT_EQ(pages.size(), layout.sheets.size());
    for (std::size_t s = 0; s < pages.size(); ++s) {
        const Sheet& sheet = layout.sheets[s];
        SCOPED_TRACE(sheet.column);
        const PageDrawing page = pageDrawing(pages[s], layout.width, layout.height);
        EXPECT_EQ(page.width, layout.width);
        EXPECT_EQ(page.height, layout.height);
        ASSERT_EQ(page.shares.size(), 1u);
        const PageShare& d = page.shares[0];
        // The clip is the sheet less sheetMargin on each of its four sides.
        EXPECT_EQ(d.clip.left, sheetMargin);
        EXPECT_EQ(d.clip.bottom, sheetMargin);
        EXPECT_EQ(d.clip.right, layout.width - sheetMargin);
        EXPECT_EQ(d.clip.top, layout.height - sheetMargin);
        const TemplateDrawing& share = d.drawing;
        ASSERT_EQ(share.texts.size(), tmpl.drawing.texts.size());
        for (std::size_t i = 0; i < share.texts.size(); ++i) {
            // Every text is kept on every page, moved by that sheet's offset, so the counts match
            // the template's.
            EXPECT_EQ(share.texts[i].at, (MmPoint{tmpl.drawing.texts[i].at.x + sheet.offsetX,
                                                  tmpl.drawing.texts[i].at.y + sheet.offsetY}));
            EXPECT_EQ(share.texts[i].text, tmpl.drawing.texts[i].text);
        }
        EXPECT_EQ(page.marks.lines.size(), sheet.marks.lines.size());
        EXPECT_EQ(page.marks.texts.size(), sheet.marks.texts.size());
        // Every part of the outline runs through its points, moved, and
        // reaches into the printable area.
        for (const TemplateLine& part : share.lines) {
            if (part.layer != TemplateLayer::outline) continue;
            for (std::size_t k = 0; k + 1 < part.points.size(); ++k) {
                // Taking the sheet offset back off must land on an outline point within 1e-9,
                // which shows the page moved the outline without reshaping it.
                const MmPoint a{part.points[k].x - sheet.offsetX, part.points[k].y - sheet.offsetY};
                std::size_t i = 0;
                while (i < outline.size() &&
                       !(std::abs(outline[i].x - a.x) < 1e-9 && std::abs(outline[i].y - a.y) < 1e-9))
                    ++i;
                ASSERT_LT(i, outline.size()) << "a point that the outline does not hold";
                segmentShown[i] = true;
                // Each drawn segment must overlap the clip across, with 1 mm of slack, so nothing
                // is drawn that lies wholly beside the sheet.
                const double right = std::max(part.points[k].x, part.points[k + 1].x);
                const double left = std::min(part.points[k].x, part.points[k + 1].x);
                EXPECT_GE(right, d.clip.left - 1);
                EXPECT_LE(left, d.clip.right + 1);
            }
        }
    }
    // The outline closes by itself: its last segment ends at its first point.
    for (std::size_t i = 0; i < outline.size(); ++i) EXPECT_TRUE(segmentShown[i]) << "segment " << i;
}

TEST(PageDrawing, APageOfASizeOfItsOwnKeepsIt) {
    const TemplateDrawing drawing{{{{{0, 0}, {50, 0}}, false, TemplateLayer::outline, 0.3}}, {}};
    // The page carries its own 210 × 297 size, and its single part moves the drawing by 20 across
    // and 30 up.
    PdfPage page{{PdfPart{&drawing, {0, -1, 50, 1}, 20, 30, {10, 10, 200, 287}}}, {}, 210, 297};
    // The page's own size wins over the 297 × 210 passed in, and (0,0)–(50,0) comes out as
    // (20,30)–(70,30).
    const PageDrawing d = pageDrawing(page, 297, 210);
    EXPECT_EQ(d.width, 210);
    EXPECT_EQ(d.height, 297);
    ASSERT_EQ(d.shares.size(), 1u);
    ASSERT_EQ(d.shares[0].drawing.lines.size(), 1u);
    EXPECT_EQ(d.shares[0].drawing.lines[0].points, (std::vector<MmPoint>{{20, 30}, {70, 30}}));
    // With a zero size, the page falls back to the size passed in.
    page.width = page.height = 0;
    EXPECT_EQ(pageDrawing(page, 297, 210).width, 297);
}

}  // namespace
}  // namespace normaprofil::window

// One sheet as the printers draw it: the template's share moved to the
// sheet's place, cut to what reaches the sheet, all of the outline on some
// sheet, and the sheet's own marks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line_list.h"
#include "profile_figures.h"
#include "sheet_drawing.h"

namespace normaprofil::window {
namespace {

const std::string listing =
    "Profil A\r\n1.00000 0.00000\r\n0.50000 0.05000\r\n0.25000 0.06000\r\n0.00000 0.00000\r\n"
    "0.25000 -0.03000\r\n0.50000 -0.02500\r\n1.00000 0.00000\r\n";

TEST(SheetDrawing, MovesTheTemplatesShareToTheSheetAndKeepsItsMarks) {
    const ProfileTemplate tmpl = makeTemplate(readProfile(LineList(listing)), "Profil A", 600);
    const SheetLayout layout = layoutSheets(tmpl, Paper::a4);
    ASSERT_EQ(layout.sheets.size(), 3u);
    const std::vector<MmPoint>& outline = tmpl.drawing.lines[tmpl.outline].points;
    std::vector<bool> segmentShown(outline.size(), false);
    for (const Sheet& sheet : layout.sheets) {
        SCOPED_TRACE(sheet.column);
        const SheetDrawing d = sheetDrawing(tmpl, layout, sheet);
        EXPECT_EQ(d.printable.left, sheetMargin);
        EXPECT_EQ(d.printable.bottom, sheetMargin);
        EXPECT_EQ(d.printable.right, layout.width - sheetMargin);
        EXPECT_EQ(d.printable.top, layout.height - sheetMargin);
        ASSERT_EQ(d.share.texts.size(), tmpl.drawing.texts.size());
        for (std::size_t i = 0; i < d.share.texts.size(); ++i) {
            EXPECT_EQ(d.share.texts[i].at, (MmPoint{tmpl.drawing.texts[i].at.x + sheet.offsetX,
                                                    tmpl.drawing.texts[i].at.y + sheet.offsetY}));
            EXPECT_EQ(d.share.texts[i].text, tmpl.drawing.texts[i].text);
        }
        EXPECT_EQ(d.marks.lines.size(), sheet.marks.lines.size());
        EXPECT_EQ(d.marks.texts.size(), sheet.marks.texts.size());
        // Every part of the outline runs through its points, moved, and
        // reaches into the printable area.
        for (const TemplateLine& part : d.share.lines) {
            if (part.layer != TemplateLayer::outline) continue;
            for (std::size_t k = 0; k + 1 < part.points.size(); ++k) {
                const MmPoint a{part.points[k].x - sheet.offsetX, part.points[k].y - sheet.offsetY};
                std::size_t i = 0;
                while (i < outline.size() &&
                       !(std::abs(outline[i].x - a.x) < 1e-9 && std::abs(outline[i].y - a.y) < 1e-9))
                    ++i;
                ASSERT_LT(i, outline.size()) << "a point that the outline does not hold";
                segmentShown[i] = true;
                const double right = std::max(part.points[k].x, part.points[k + 1].x);
                const double left = std::min(part.points[k].x, part.points[k + 1].x);
                EXPECT_GE(right, d.printable.left - 1);
                EXPECT_LE(left, d.printable.right + 1);
            }
        }
    }
    // The outline closes by itself: its last segment ends at its first point.
    for (std::size_t i = 0; i < outline.size(); ++i) EXPECT_TRUE(segmentShown[i]) << "segment " << i;
}

}  // namespace
}  // namespace normaprofil::window

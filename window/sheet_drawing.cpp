#include "sheet_drawing.h"

namespace normaprofil::window {
namespace {

// How far beyond a sheet's view a line may still show: its width.
constexpr double reach = 1;

MmPoint moved(const MmPoint& p, double dx, double dy) { return {p.x + dx, p.y + dy}; }

}  // namespace

SheetDrawing sheetDrawing(const ProfileTemplate& tmpl, const SheetLayout& layout, const Sheet& sheet) {
    SheetDrawing drawing;
    drawing.printable = {sheetMargin, sheetMargin, layout.width - sheetMargin, layout.height - sheetMargin};
    const MmBox& v = sheet.view;
    const MmBox view{v.left - reach, v.bottom - reach, v.right + reach, v.top + reach};
    for (const TemplateLine& line : tmpl.drawing.lines) {
        for (TemplateLine& part : clippedTo(line, view)) {
            for (MmPoint& p : part.points) p = moved(p, sheet.offsetX, sheet.offsetY);
            drawing.share.lines.push_back(std::move(part));
        }
    }
    for (TemplateText text : tmpl.drawing.texts) {
        text.at = moved(text.at, sheet.offsetX, sheet.offsetY);
        drawing.share.texts.push_back(std::move(text));
    }
    drawing.marks = sheet.marks;
    return drawing;
}

}  // namespace normaprofil::window

/*
 * Builds a PageDrawing from a PdfPage. For each part, the drawing's lines are cut to the part's
 * view widened by reach, and every point and text is moved by the part's offset to its place on
 * the paper. The page's marks are copied without cutting.
 */
#include "sheet_drawing.h"

namespace normaprofil::window {
namespace {

// How far beyond a part's view a line may still show: its width.
constexpr double reach = 1;

MmPoint moved(const MmPoint& p, double dx, double dy) { return {p.x + dx, p.y + dy}; }

}  // namespace

PageDrawing pageDrawing(const PdfPage& page, double width, double height) {
    PageDrawing drawing;
    // A page with both sizes positive keeps its own size; otherwise the document's width and
    // height apply.
    const bool ownSize = page.width > 0 && page.height > 0;
    drawing.width = ownSize ? page.width : width;
    drawing.height = ownSize ? page.height : height;
    for (const PdfPart& part : page.parts) {
        PageShare share{part.clip, {}};
        const MmBox& v = part.view;
        const MmBox view{v.left - reach, v.bottom - reach, v.right + reach, v.top + reach};
        for (const TemplateLine& line : part.drawing->lines) {
            for (TemplateLine& piece : clippedTo(line, view)) {
                for (MmPoint& p : piece.points) p = moved(p, part.offsetX, part.offsetY);
                share.drawing.lines.push_back(std::move(piece));
            }
        }
        // Texts are never cut, only moved.
        for (TemplateText text : part.drawing->texts) {
            text.at = moved(text.at, part.offsetX, part.offsetY);
            share.drawing.texts.push_back(std::move(text));
        }
        drawing.shares.push_back(std::move(share));
    }
    drawing.marks = page.marks;
    return drawing;
}

}  // namespace normaprofil::window

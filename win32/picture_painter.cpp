/*
 * Paints a picture's primitives into an off-screen bitmap the size of the target area, then copies
 * that bitmap onto the target in one BitBlt. paintPicture fills the background and asks
 * placePicture where the profile frame and the caption band go for the font's height. It then
 * hands each primitive to Painter through std::visit. Painter maps listing coordinates to pixels
 * through the frame. Each of its overloads except the caption's creates its own pen or brush,
 * selects it, draws, restores the previous object and deletes its own, so the memory DC leaves
 * each call as it came in.
 */
#include "picture_painter.h"

#include <cmath>
#include <variant>
#include <vector>

#include "area_text.h"
#include "colour.h"
#include "preview_model.h"
#include "wide_text.h"

namespace normaprofil::win32 {
namespace {

// Rounds to the nearest pixel, halves away from zero: 2.5 gives 3, -2.5 gives -3.
int pixel(double at) { return static_cast<int>(std::lround(at)); }

// The canvas points of a run of listing points, less those on the same
// pixel as the one before (the last one stays): a dense listing costs what
// its picture shows.
std::vector<POINT> canvasPoints(const std::vector<ProfilePoint>& points, const drawing::ProfileFrame& frame) {
    std::vector<POINT> canvas;
    canvas.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const POINT at{pixel(frame.x(points[i].x)), pixel(frame.y(points[i].y))};
        // A point is dropped only when it rounds to the same pixel as the last one kept and is not
        // the final point. Canvas points (10.2, 5.1), (10.4, 4.8) and (10.1, 5.3) all round to
        // (10, 5): the first and the last are kept, so the run still ends where the listing ends.
        if (!canvas.empty() && canvas.back().x == at.x && canvas.back().y == at.y && i + 1 < points.size()) continue;
        canvas.push_back(at);
    }
    return canvas;
}

HPEN roundPen(std::string_view hex, double width) {
    LOGBRUSH brush{BS_SOLID, colourOf(hex), 0};
    // Widths under one become one and the others round: 0.4 gives 1 and 2.5 gives 3. The pen is
    // geometric because only geometric pens honour the round end caps and joins.
    const auto thickness = static_cast<DWORD>(width < 1 ? 1 : std::lround(width));
    return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, thickness, &brush, 0, nullptr);
}

// Paints the picture's primitives on `dc`, with `frame` placing the profile.
class Painter {
public:
    Painter(HDC dc, const drawing::ProfileFrame& frame, const RECT& captionBox)
        : dc_(dc), frame_(frame), captionBox_(captionBox) {}

    void operator()(const drawing::Line& line) const {
        HPEN pen = roundPen(line.colour, line.width);
        HGDIOBJ before = SelectObject(dc_, pen);
        MoveToEx(dc_, pixel(frame_.x(line.from.x)), pixel(frame_.y(line.from.y)), nullptr);
        LineTo(dc_, pixel(frame_.x(line.to.x)), pixel(frame_.y(line.to.y)));
        // The previous object goes back before DeleteObject, since a pen still selected in a DC is
        // not freed.
        SelectObject(dc_, before);
        DeleteObject(pen);
    }
    void operator()(const drawing::Polyline& line) const {
        const std::vector<POINT> points = canvasPoints(line.points, frame_);
        HPEN pen = roundPen(line.colour, line.width);
        HGDIOBJ before = SelectObject(dc_, pen);
        Polyline(dc_, points.data(), static_cast<int>(points.size()));
        SelectObject(dc_, before);
        DeleteObject(pen);
    }
    void operator()(const drawing::Dots& dots) const {
        HBRUSH brush = CreateSolidBrush(colourOf(dots.colour));
        HGDIOBJ brushBefore = SelectObject(dc_, brush);
        // The shapes are filled with the brush and have no outline at all, so a dot is the brush
        // colour with no border.
        HGDIOBJ penBefore = SelectObject(dc_, GetStockObject(NULL_PEN));
        const int r = pixel(dots.radius);
        // Centres that fall on the previous centre's pixel are drawn once, through canvasPoints.
        for (const POINT& at : canvasPoints(dots.centres, frame_)) {
            // The +1 makes the box 2r+1 wide and centred on the pixel: radius 2 at x 10 gives a
            // box from 8 to 13.
            Ellipse(dc_, at.x - r, at.y - r, at.x + r + 1, at.y + r + 1);
        }
        SelectObject(dc_, penBefore);
        SelectObject(dc_, brushBefore);
        DeleteObject(brush);
    }
    void operator()(const drawing::Ring& ring) const {
        HPEN pen = roundPen(ring.colour, ring.width);
        HGDIOBJ penBefore = SelectObject(dc_, pen);
        // With the null brush only the pen's outline is drawn, and whatever lies inside the ring
        // stays visible.
        HGDIOBJ brushBefore = SelectObject(dc_, GetStockObject(NULL_BRUSH));
        const int x = pixel(frame_.x(ring.centre.x));
        const int y = pixel(frame_.y(ring.centre.y));
        const int r = pixel(ring.radius);
        Ellipse(dc_, x - r, y - r, x + r + 1, y + r + 1);
        SelectObject(dc_, brushBefore);
        SelectObject(dc_, penBefore);
        DeleteObject(pen);
    }
    // A caption is always centred on a single line in the band placePicture reserved, whatever its
    // position in the list. DT_NOPREFIX keeps an ampersand as it is.
    void operator()(const drawing::Caption& caption) const {
        const std::u16string text = window::fromCp1252(caption.text);
        // DrawTextW takes a non-const rectangle and this method is const, hence the local copy.
        RECT box = captionBox_;
        SetTextColor(dc_, colourOf(caption.colour));
        // The text is drawn without a background box, over what is already painted.
        SetBkMode(dc_, TRANSPARENT);
        DrawTextW(dc_, asWide(text).data(), static_cast<int>(text.size()), &box,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }

private:
    HDC dc_;
    // This is a reference, so the painter must not outlive the placement that holds the frame; in
    // paintPicture both live on the same stack frame.
    const drawing::ProfileFrame& frame_;
    RECT captionBox_;
};

}  // namespace

void paintPicture(HDC target, const RECT& area, const drawing::ProfilePicture& picture, HFONT font) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    HDC dc = CreateCompatibleDC(target);
    HBITMAP canvas = CreateCompatibleBitmap(target, width, height);
    HGDIOBJ canvasBefore = SelectObject(dc, canvas);
    HGDIOBJ fontBefore = SelectObject(dc, font);

    // The memory DC's coordinates start at zero; the area's offset only comes back in the BitBlt.
    const RECT all{0, 0, width, height};
    HBRUSH background = CreateSolidBrush(colourOf(picture.background));
    FillRect(dc, &all, background);
    DeleteObject(background);

    TEXTMETRICW metrics{};
    // This measures the font selected just above, so the caption band placePicture reserves fits
    // that font.
    GetTextMetricsW(dc, &metrics);
    const window::PreviewPlacement placement = window::placePicture(picture.bounds, width, height, metrics.tmHeight);
    const RECT captionBox{0, pixel(placement.captionTop), width, pixel(placement.captionBottom)};
    const Painter painter(dc, placement.frame, captionBox);
    // Primitives paint in list order, each later one over the earlier ones.
    for (const drawing::Primitive& primitive : picture.primitives) std::visit(painter, primitive);

    BitBlt(target, area.left, area.top, width, height, dc, 0, 0, SRCCOPY);
    // The original bitmap and font are selected back before the canvas and the DC are deleted.
    SelectObject(dc, fontBefore);
    SelectObject(dc, canvasBefore);
    DeleteObject(canvas);
    DeleteDC(dc);
}

}  // namespace normaprofil::win32

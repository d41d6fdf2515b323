/*
 * Draws, for each face of a hot-wire core, a true-scale template of the wire's path, and lays the
 * two templates out as one PDF. coreTemplates takes the root and tip paths from the cut's contour
 * range and places marks every markSpacing mm along the root's path. Each mark is stored as a
 * segment index and a share of that segment, and the same marks go to both faces, so each number
 * falls at corresponding points. faceTemplate draws one face and stacks its title, caption and
 * scale bar below everything drawn. coreTemplatesPdf tiles the root's template first, then the
 * tip's.
 */
#include "core_templates.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "cp1252_form.h"
#include "french_texts.h"
#include "pdf_document.h"
#include "template_writers.h"

namespace normaprofil {
namespace {

constexpr double markLength = 3;
constexpr double numberSize = 2.5;
constexpr double titleSize = 5;
constexpr double captionSize = 3;
constexpr double margin = 5;

// A single stroke from a to b; its flag is false, where the outline and the block's rectangle set
// it true.
TemplateLine segment(MmPoint a, MmPoint b, TemplateLayer layer, double width) { return {{a, b}, false, layer, width}; }

// A wide guess of a text's width in Helvetica, as the templates make it.
double textWidth(const TemplateText& text) { return 0.6 * text.size * static_cast<double>(text.text.size()); }

// One face's drawing. `path` is the wire's at that face round the core,
// from the trailing edge back to it; `marks` its points at the marks.
struct Mark {
    // A segment and a share, rather than a distance, let the tip's path, which has as many points
    // as the root's, take its mark at the same share of the matching segment.
    std::size_t move;  // the path's segment from point `move` to the next
    double share;      // along it
};

// Builds one face at scale 1: outline, block rectangle, chord line and numbered marks. It then
// takes bounds over all of them and stacks the title, caption and scale bar below; the template's
// chord is set to the full box width.
ProfileTemplate faceTemplate(const std::vector<MmPoint>& path, const std::vector<Mark>& marks,
                             const std::array<MmPoint, 2>& chordLine, const MmBox& block, const std::string& title) {
    ProfileTemplate t;
    t.scale = 1;
    TemplateDrawing& d = t.drawing;
    t.outline = 0;
    d.lines.push_back({path, true, TemplateLayer::outline, 0.3});
    d.lines.push_back(
        {{{block.left, block.bottom}, {block.right, block.bottom}, {block.right, block.top}, {block.left, block.top}},
         true,
         TemplateLayer::marks,
         0.2});
    d.lines.push_back(segment(chordLine[0], chordLine[1], TemplateLayer::chord, 0.2));
    for (std::size_t k = 0; k < marks.size(); ++k) {
        // The modulo sends the last point's segment back to the first point, where the path
        // closes.
        const MmPoint a = path[marks[k].move], b = path[(marks[k].move + 1) % path.size()];
        const MmPoint at{a.x + marks[k].share * (b.x - a.x), a.y + marks[k].share * (b.y - a.y)};
        // Outwards: the path runs round the core anticlockwise.
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // (dy, -dx) turns the segment's direction a quarter turn clockwise, to the path's right.
        // For an anticlockwise path that side is outside: a segment from (0,0) to (10,0) gives out
        // = (0,-1), a mark pointing down. A zero-length segment points its mark straight up.
        const MmPoint out = length > 0 ? MmPoint{(b.y - a.y) / length, (a.x - b.x) / length} : MmPoint{0, 1};
        const MmPoint end{at.x + markLength * out.x, at.y + markLength * out.y};
        d.lines.push_back(segment(at, end, TemplateLayer::marks, 0.2));
        const std::string number = std::to_string(k);
        // This is the same estimate as textWidth: one digit at size 2.5 takes 1.5 mm.
        const double width = 0.6 * numberSize * static_cast<double>(number.size());
        // The number beyond the mark's end, centred on its line.
        d.texts.push_back(
            {{end.x + out.x * (width / 2 + 1) - width / 2, end.y + out.y * (numberSize / 2 + 1) - numberSize / 3},
             numberSize,
             number});
    }
    // The bounds start from the block and grow over every line point and each text's estimated
    // box, so the title below clears everything drawn.
    double left = block.left, right = block.right, bottom = block.bottom, top = block.top;
    const auto take = [&](MmPoint p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    };
    for (const TemplateLine& line : d.lines) {
        for (const MmPoint& p : line.points) take(p);
    }
    for (const TemplateText& text : d.texts) {
        take(text.at);
        take({text.at.x + textWidth(text), text.at.y + text.size});
    }
    // The title's baseline sits 4 mm plus its own height below the lowest drawn point; the caption
    // follows 6 mm lower, and the bar 8 mm below that.
    double y = bottom - 4 - titleSize;
    d.texts.push_back({{left, y}, titleSize, title});
    y -= captionSize + 3;
    d.texts.push_back({{left, y}, captionSize, std::string(text::cp1252Form<texts::coreTemplateCaption>)});
    y -= 8;
    t.scaleBarStart = {left, y};
    d.lines.push_back(segment({left, y}, {left + scaleBarLength, y}, TemplateLayer::scale, 0.5));
    constexpr double tickWidth = 0.25;
    // Each end tick is inset by half its width, so that its outer edge lies at the bar's end.
    for (const double x : {left + tickWidth / 2, left + scaleBarLength - tickWidth / 2}) {
        d.lines.push_back(segment({x, y}, {x, y + 3}, TemplateLayer::scale, tickWidth));
    }
    d.texts.push_back({{left + scaleBarLength + 3, y - captionSize / 3}, captionSize, "100 mm"});
    // Only the right edge needs widening for the texts added since the bounds were taken. The
    // box's bottom, y less 2, already clears the bar label set 1 mm below the bar.
    for (const TemplateText& text : d.texts) right = std::max(right, text.at.x + textWidth(text));
    t.box = {left - margin, y - 2 - margin, right + margin, top + margin};
    t.chord = t.box.width();
    return t;
}

}  // namespace

// Both paths come from the same index range of the cut, so the root and the tip have equally many
// points, matched by index.
CoreTemplates coreTemplates(const CoreCut& cut, const WingPanel& wing, std::string_view rootName,
                            std::string_view tipName) {
    std::vector<MmPoint> root, tip;
    for (std::size_t i = cut.contourStart; i < cut.contourEnd; ++i) {
        root.push_back(cut.path[i].root);
        tip.push_back(cut.path[i].tip);
    }
    // Every markSpacing mm along the root's path, from the trailing edge.
    std::vector<Mark> marks;
    // along is the distance to segment i's start, and next is the distance of the coming mark;
    // after the loop, next - markSpacing is the last mark's. On a 204 mm path, the mark at 200
    // lies 4 mm from the closing point and is dropped; on 205 mm it stays; on 200 mm it falls on
    // the start and goes.
    double along = 0, next = 0;
    for (std::size_t i = 0; i < root.size(); ++i) {
        const MmPoint a = root[i], b = root[(i + 1) % root.size()];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // A long segment may take several marks; the first lands at share 0 of segment 0. A
        // zero-length segment takes none, so the share never divides by zero.
        while (next <= along + length && length > 0) {
            marks.push_back({i, (next - along) / length});
            next += markSpacing;
        }
        along += length;
    }
    // The last mark would stand on the first, where the path closes.
    if (!marks.empty() && along - (next - markSpacing) < markSpacing / 2) marks.pop_back();

    // Joins the face word, the name and the wing's chord in French millimetres with the
    // catalogue's separator, all in code page 1252.
    const auto title = [](std::string_view face, std::string_view name, double chord) {
        return std::string(face) + std::string(text::cp1252Form<texts::titleNameSeparator>) + std::string(name) +
               std::string(text::cp1252Form<texts::titleNameSeparator>) +
               std::string(text::cp1252Form<texts::chordWord>) + frenchMillimetres(chord) + " mm";
    };
    // Both faces get the root's marks, so the same number marks corresponding points on the two
    // templates.
    return {faceTemplate(root, marks, cut.rootChord, cut.block,
                         title(text::cp1252Form<texts::coreTemplateRoot>, rootName, wing.rootChord)),
            faceTemplate(
                tip, marks, cut.tipChord, cut.block,
                title(text::cp1252Form<texts::coreTemplateTip>, tipName.empty() ? rootName : tipName, wing.tipChord))};
}

std::string coreTemplatesPdf(const CoreTemplates& templates, Paper paper, std::string_view title) {
    const SheetLayout rootLayout = layoutSheets(templates.root, paper);
    const SheetLayout tipLayout = layoutSheets(templates.tip, paper);
    std::vector<PdfPage> pages = templatePages(templates.root, rootLayout);
    for (PdfPage& page : templatePages(templates.tip, tipLayout)) {
        // The document is given the root layout's sheet size, so each tip page carries the tip
        // layout's own size.
        page.width = tipLayout.width;
        page.height = tipLayout.height;
        pages.push_back(std::move(page));
    }
    return pdfDocument(rootLayout.width, rootLayout.height, pages, title);
}

}  // namespace normaprofil

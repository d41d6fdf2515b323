/*
 * Lays out a rib set for print and for the board. For print, each rib becomes a drawing of its
 * cuts, round holes, chord line and captions, and the plan becomes a drawing of edges, rib lines
 * and spar lines. The ribs are packed largest first onto pages of the orientation that needs
 * fewer. Drawings too large for a page, and the plan, are tiled over sheets. Each page gets its
 * scale bar and number once the count is known. For the board, each rib's cuts grow by half the
 * kerf, take a band for the label, are nested by nestParts and placed on boards laid side by side,
 * with the share of board used.
 */
#include "rib_sheets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cp1252_form.h"
#include "french_texts.h"

namespace normaprofil {
namespace {

// Text heights in mm: the rib's number, then captions and page marks.
constexpr double numberSize = 5;
constexpr double captionSize = 3.5;
constexpr int circleSteps = 72;  // a printed round hole's sides

// A wide guess of a text's width in Helvetica, as the template makes it.
double textWidth(const TemplateText& text) { return 0.6 * text.size * static_cast<double>(text.text.size()); }

// A closed ring of circleSteps points starting at angle 0, on the outline layer at the cut
// outlines' 0.3 mm.
TemplateLine circleLine(const RibCircle& c) {
    TemplateLine line{{}, true, TemplateLayer::outline, 0.3};
    for (int i = 0; i < circleSteps; ++i) {
        const double a = 2 * std::numbers::pi * i / circleSteps;
        line.points.push_back({c.centre.x + c.radius * std::cos(a), c.centre.y + c.radius * std::sin(a)});
    }
    return line;
}

std::string mm(double value) { return frenchMillimetres(value); }

// "station 100 mm — corde 180 mm — NAME", code page 1252.
std::string caption(const RibSet& set, const Rib& rib, std::string_view separator) {
    // The French words come in their code page 1252 form, the encoding set.name is already in, so
    // the caption is in one encoding throughout.
    return std::string(text::cp1252Form<texts::ribStationWord>) + mm(rib.station) + " mm" + std::string(separator) +
           std::string(text::cp1252Form<texts::chordWord>) + mm(rib.chord) + " mm" + std::string(separator) + set.name;
}

// While `empty` holds, the box given replaces `box` outright, so a default-made box never joins
// the union; after that the box only grows.
void extend(MmBox& box, const MmBox& other, bool& empty) {
    if (empty) {
        box = other;
        empty = false;
        return;
    }
    box = {std::min(box.left, other.left), std::min(box.bottom, other.bottom), std::max(box.right, other.right),
           std::max(box.top, other.top)};
}

// Needs at least one point, as it starts from the first.
MmBox pointsBox(const std::vector<MmPoint>& points) {
    MmBox box{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const MmPoint& p : points) {
        box = {std::min(box.left, p.x), std::min(box.bottom, p.y), std::max(box.right, p.x), std::max(box.top, p.y)};
    }
    return box;
}

// Grows the box by `margin` on every side; a negative margin shrinks it.
MmBox withMargin(const MmBox& box, double margin) {
    return {box.left - margin, box.bottom - margin, box.right + margin, box.top + margin};
}

// The 100 mm bar with its end ticks, its text, and "page i / n", in page
// coordinates.
TemplateDrawing pageMarks(int index, int count) {
    TemplateDrawing marks;
    // The bar runs along the middle of the scale band, just above the bottom margin.
    const double y = sheetMargin + scaleBand / 2;
    marks.lines.push_back({{{sheetMargin, y}, {sheetMargin + scaleBarLength, y}}, false, TemplateLayer::scale, 0.5});
    constexpr double tickWidth = 0.25;
    // Each tick is inset by half its width, so its outer edge meets the bar's end.
    for (const double x : {sheetMargin + tickWidth / 2, sheetMargin + scaleBarLength - tickWidth / 2}) {
        marks.lines.push_back({{{x, y}, {x, y + 3}}, false, TemplateLayer::scale, tickWidth});
    }
    // The text starts 3 mm past the bar's end, with its baseline a third of its height below the
    // bar, so the letters straddle it.
    marks.texts.push_back({{sheetMargin + scaleBarLength + 3, y - captionSize / 3}, captionSize, "100 mm"});
    // The page number goes 10 mm in from the left, in the bottom margin, about halfway down it.
    marks.texts.push_back(
        {{sheetMargin + 10, sheetMargin / 2 - captionSize / 3},
         captionSize,
         std::string(text::cp1252Form<texts::pageWord>) + std::to_string(index) + " / " + std::to_string(count)});
    return marks;
}

// A page before its marks, which need the page count.
struct Page {
    // Each part points at a drawing and places it on the page by its view box, its offsets and its
    // clip.
    std::vector<PdfPart> parts;
    std::vector<TemplateLine> sheetMarks;  // a tiled drawing's cut and alignment marks
    double width = 0;
    double height = 0;
};

// The drawing tiled over sheets of `paper` above the bar's band.
void tile(const TemplateDrawing& drawing, const MmBox& box, Paper paper, std::vector<Page>& pages) {
    // layoutSheets spreads the box over as many sheets as it needs, keeping scaleBand free on
    // each. Every sheet becomes a page with one part, clipped to the printable area above the
    // band, and keeps that sheet's marks.
    const SheetLayout layout = layoutSheets(box, paper, scaleBand);
    for (const Sheet& sheet : layout.sheets) {
        const MmBox clip{sheetMargin, sheetMargin + scaleBand, layout.width - sheetMargin, layout.height - sheetMargin};
        pages.push_back({{PdfPart{&drawing, sheet.view, sheet.offsetX, sheet.offsetY, clip}},
                         sheet.marks.lines,
                         layout.width,
                         layout.height});
    }
}

struct Packed {
    std::vector<Page> pages;
    std::vector<std::size_t> tiled;  // the drawings too large for a page
};

// The drawings in rows from the top left of each page's printable area, 5 mm
// apart, largest first; a new page when a row does not fit.
Packed pack(const std::vector<TemplateDrawing>& drawings, const std::vector<MmBox>& boxes, double width,
            double height) {
    // Indices sorted by box area, largest first; stable_sort keeps equal areas in their rib order.
    std::vector<std::size_t> order(boxes.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return boxes[a].width() * boxes[a].height() > boxes[b].width() * boxes[b].height();
    });
    // The printable area leaves a margin on each side and the scale band at the bottom.
    const double usableW = width - 2 * sheetMargin, usableH = height - 2 * sheetMargin - scaleBand;
    Packed packed;
    // x runs right from the printable area's left, y runs down from its top; rowHeight is the
    // height of the row's tallest drawing.
    double x = 0, y = 0, rowHeight = 0;
    for (const std::size_t i : order) {
        const MmBox& box = boxes[i];
        // A drawing larger than a page either way goes, by its index, to be tiled, and takes no
        // place in the rows.
        if (box.width() > usableW || box.height() > usableH) {
            packed.tiled.push_back(i);
            continue;
        }
        // A new row starts only after at least one drawing, so the first drawing of a row is
        // always placed; it fits, as wider drawings went to be tiled.
        if (x > 0 && x + box.width() > usableW) {
            x = 0;
            y += rowHeight + printGap;
            rowHeight = 0;
        }
        // A new page is opened when there is none yet or when the drawing would run below the
        // usable height; placing starts again at the top left.
        if (packed.pages.empty() || y + box.height() > usableH) {
            packed.pages.push_back({{}, {}, width, height});
            x = y = rowHeight = 0;
        }
        // The offsets bring the box's top left corner to (left, top). With a 10 mm margin on a 297
        // mm high page at x = y = 0, a box from (-2, -10) to (100, 12) gets left 10 and top 287,
        // so offsets 12 and 275.
        const double left = sheetMargin + x, top = height - sheetMargin - y;
        const MmBox clip{sheetMargin, sheetMargin + scaleBand, width - sheetMargin, height - sheetMargin};
        packed.pages.back().parts.push_back({&drawings[i], box, left - box.left, top - box.top, clip});
        // The next drawing goes printGap to the right, and the row is as high as its tallest
        // drawing.
        x += box.width() + printGap;
        rowHeight = std::max(rowHeight, box.height());
    }
    return packed;
}

// Page marks need the page count, so each page's marks are made here, numbered from 1; a tiled
// sheet's own marks are added after them.
PrintedSet finish(std::vector<Page> pages, std::vector<TemplateDrawing> drawings, double width, double height) {
    PrintedSet printed;
    printed.drawings = std::move(drawings);
    printed.width = width;
    printed.height = height;
    const int count = static_cast<int>(pages.size());
    for (int i = 0; i < count; ++i) {
        Page& page = pages[static_cast<std::size_t>(i)];
        PdfPage pdf{std::move(page.parts), pageMarks(i + 1, count), page.width, page.height};
        pdf.marks.lines.insert(pdf.marks.lines.end(), page.sheetMarks.begin(), page.sheetMarks.end());
        printed.pages.push_back(std::move(pdf));
    }
    return printed;
}

// The parts point into the drawings: a moved vector keeps its elements
// where they are, so the pages are made once the drawings stand.
PrintedSet printed(const RibSet& set, Paper paper, bool withRibs) {
    // Rib drawings come first, in rib order, when asked for; the plan always goes last, where
    // ribCount leaves it out of packing.
    std::vector<TemplateDrawing> drawings;
    if (withRibs) {
        for (const Rib& rib : set.ribs) drawings.push_back(printedRib(set, rib));
    }
    const ProfileTemplate plan = planDrawing(set);
    drawings.push_back(plan.drawing);
    const std::size_t ribCount = drawings.size() - 1;
    std::vector<MmBox> boxes;
    for (std::size_t i = 0; i < ribCount; ++i) boxes.push_back(drawingBox(drawings[i]));

    const PaperSize size = paperSize(paper);
    // The orientation that takes fewer pages; landscape on a tie, as ribs
    // are wider than high.
    const Packed portrait = pack(drawings, boxes, size.width, size.height);
    const Packed landscape = pack(drawings, boxes, size.height, size.width);
    // Pages and drawings left to tile are counted together, each tiled drawing as one whatever the
    // number of its sheets.
    const bool wide = landscape.pages.size() + landscape.tiled.size() <= portrait.pages.size() + portrait.tiled.size();
    Packed chosen = wide ? landscape : portrait;
    // Landscape swaps the paper's sides for the packed pages; tiled pages carry the sizes that
    // layoutSheets gives them.
    const double width = wide ? size.height : size.width, height = wide ? size.width : size.height;
    std::vector<Page> pages = std::move(chosen.pages);
    // Tiled ribs follow the packed pages, and the plan comes last, tiled over its own box with its
    // 5 mm margin rather than over its drawing's box.
    for (const std::size_t i : chosen.tiled) tile(drawings[i], boxes[i], paper, pages);
    tile(drawings.back(), plan.box, paper, pages);
    return finish(std::move(pages), std::move(drawings), width, height);
}

}  // namespace

// The union of the points of every line that has some and of every text's guessed extent: a
// quarter of its size below the baseline, its full size above it, and textWidth across.
MmBox drawingBox(const TemplateDrawing& drawing) {
    MmBox box;
    bool empty = true;
    for (const TemplateLine& line : drawing.lines) {
        if (!line.points.empty()) extend(box, pointsBox(line.points), empty);
    }
    for (const TemplateText& text : drawing.texts) {
        extend(box, {text.at.x, text.at.y - text.size / 4, text.at.x + textWidth(text), text.at.y + text.size}, empty);
    }
    return box;
}

TemplateDrawing printedRib(const RibSet& set, const Rib& rib) {
    TemplateDrawing d;
    const RibCut& cut = rib.cut;
    for (const RibPiece& piece : cut.pieces) {
        d.lines.push_back({piece.outer, true, TemplateLayer::outline, 0.3});
        for (const auto& inner : piece.inners) d.lines.push_back({inner, true, TemplateLayer::outline, 0.3});
    }
    for (const RibCircle& c : cut.circles) d.lines.push_back(circleLine(c));
    // Without pieces the cut's box is not used, and the chord line runs from 0 to the chord.
    const MmBox box = cut.pieces.empty() ? MmBox{0, 0, rib.chord, 0} : cut.box;
    d.lines.push_back({{{box.left, 0}, {box.right, 0}}, false, TemplateLayer::chord, 0.2});
    // The number goes 3 mm plus its own height below whichever is lower, the cut or the chord
    // line, and the caption goes a line further down, so neither text overlaps the rib.
    const double y = std::min(box.bottom, 0.0) - 3 - numberSize;
    d.texts.push_back(
        {{box.left, y}, numberSize, std::string(text::cp1252Form<texts::ribWord>) + std::to_string(rib.number)});
    d.texts.push_back(
        {{box.left, y - captionSize - 2}, captionSize, caption(set, rib, text::cp1252Form<texts::titleNameSeparator>)});
    return d;
}

// Full size, with the span as its length: x is the station and y runs down from the root's leading
// edge, so each rib's line goes from -sweep to -sweep - chord.
ProfileTemplate planDrawing(const RibSet& set) {
    ProfileTemplate plan;
    plan.scale = 1;
    plan.chord = set.wing.span;
    TemplateDrawing& d = plan.drawing;
    TemplateLine leading{{}, false, TemplateLayer::outline, 0.3}, trailing = leading;
    for (const Rib& rib : set.ribs) {
        leading.points.push_back({rib.station, -rib.sweep});
        trailing.points.push_back({rib.station, -rib.sweep - rib.chord});
    }
    // The leading edge's line is pushed first, at index 0, the index given to plan.outline.
    plan.outline = 0;
    d.lines.push_back(leading);
    d.lines.push_back(trailing);
    for (const Rib& rib : set.ribs) {
        d.lines.push_back(
            {{{rib.station, -rib.sweep}, {rib.station, -rib.sweep - rib.chord}}, false, TemplateLayer::outline, 0.25});
        // Each rib's number stands 3 mm ahead of its leading edge, shifted 1.5 mm left to sit
        // about its line.
        d.texts.push_back({{rib.station - 1.5, -rib.sweep + 3}, captionSize, std::to_string(rib.number)});
    }
    for (const Spar& spar : set.wing.spars) {
        // Each spar gets two lines, one per side, half the tube's diameter or half the width from
        // its centre. The centre lies at the spar's percent of each rib's chord behind that rib's
        // leading edge, joined from rib to rib in station order.
        const double half = spar.face == SparFace::tube ? spar.diameter / 2 : spar.width / 2;
        for (const double side : {-half, half}) {
            TemplateLine line{{}, false, TemplateLayer::marks, 0.2};
            for (const Rib& rib : set.ribs) {
                line.points.push_back({rib.station, -rib.sweep - (spar.position * rib.chord / 100 + side)});
            }
            d.lines.push_back(std::move(line));
        }
    }
    // The title goes under the lines' box, by 4 mm plus its height. The box is then taken again
    // with the title and grown by 5 mm, and the scale bar starts at its bottom left.
    const MmBox lines = drawingBox(d);
    d.texts.push_back({{lines.left, lines.bottom - 4 - numberSize},
                       numberSize,
                       set.name + std::string(text::cp1252Form<texts::ribPlanTitle>)});
    plan.box = withMargin(drawingBox(d), 5);
    plan.scaleBarStart = {plan.box.left, plan.box.bottom};
    return plan;
}

PrintedSet printedSet(const RibSet& set, Paper paper) { return printed(set, paper, true); }

PrintedSet printedPlan(const RibSet& set, Paper paper) { return printed(set, paper, false); }

// Each sheet is one board, with boardGap between parts and boardMargin at its edges. Only two
// orientations are offered, as is and a half turn, neither of them mirrored.
NestSettings nestSettings(const WingPanel& wing) {
    NestSettings settings;
    settings.sheetWidth = wing.boardWidth;
    settings.sheetHeight = wing.boardHeight;
    settings.gap = boardGap;
    settings.margin = boardMargin;
    // The grain along the sheet's length and the rib's chord: half turns,
    // quarter turns only where the grain is free; turned over last.
    settings.orientations = {{0, false}, {2, false}};
    return settings;
}

namespace {

// The parts to nest, one per rib and copy, each with its round holes as
// they are cut; and the ribs as they stand in their own frame.
struct RibParts {
    std::vector<NestPart> parts;
    std::vector<NestedRib> ribs;
    std::vector<double> areas;  // of each rib's outer cuts
};

// The round holes as the cutter goes round them: from inside, its path
// shrinks by half the kerf, unless the hole is no wider than the kerf.
std::vector<RibCircle> cutterCircles(const Rib& rib, const WingPanel& wing) {
    // With a 1 mm kerf, a 3 mm radius becomes 2.5 mm, and a radius of 0.5 mm or less is left as it
    // is.
    std::vector<RibCircle> circles = rib.cut.circles;
    for (RibCircle& c : circles) {
        if (c.radius > wing.kerf / 2) c.radius -= wing.kerf / 2;
    }
    return circles;
}

// The rings are the pieces' outlines grown by half the kerf, as cutterPaths buffers them; with no
// kerf they are the outlines themselves.
NestPart partOf(const Rib& rib, const WingPanel& wing) {
    NestPart part;
    part.rings = cutterPaths(rib.cut.pieces, wing.kerf / 2);
    for (const RibCircle& c : cutterCircles(rib, wing)) part.holes.push_back({c.centre, c.radius});
    return part;
}

// The cut's box grown by half the kerf, as the outward cutter paths are.
MmBox cutterBox(const Rib& rib, const WingPanel& wing) { return withMargin(rib.cut.box, wing.kerf / 2); }

// The label under the rib, in its frame.
MmPoint labelPlace(const MmBox& cutBox) { return {cutBox.left, cutBox.bottom - 1.5 * labelSize}; }

// The part as it is nested: the label standing under the rib is nested
// with it, as a band from the rib's left to `right`, no longer than the
// sheet holds.
NestPart nestedPart(const Rib& rib, const WingPanel& wing, double right) {
    NestPart part = partOf(rib, wing);
    const MmBox cutBox = cutterBox(rib, wing);
    // The band's bottom is the label's baseline less a quarter of its size, as drawingBox reckons
    // a text's descent.
    const double bottom = labelPlace(cutBox).y - labelSize / 4;
    // right is kept at least at the box's right, and at most the board's width less both margins
    // from the box's left. With boardWidth 300, boardMargin 10 and a box from 0 to 120, a label
    // ending at 400 is cut back to 280.
    right = std::min(std::max(right, cutBox.right), cutBox.left + wing.boardWidth - 2 * boardMargin);
    // The band goes in as one more ring under the rib, so the nesting keeps room for the label.
    part.rings.push_back(
        {{cutBox.left, bottom}, {right, bottom}, {right, cutBox.bottom}, {cutBox.left, cutBox.bottom}});
    return part;
}

RibParts ribParts(const RibSet& set) {
    const WingPanel& wing = set.wing;
    RibParts out;
    // parts, ribs and areas are filled in step, so their indices match the nesting's placements.
    constexpr int copies = 1;
    for (const Rib& rib : set.ribs) {
        // A rib without pieces gets no part and is not nested.
        if (rib.cut.pieces.empty()) continue;
        NestedRib nested;
        nested.number = rib.number;
        nested.cuts = cutterPaths(rib.cut.pieces, wing.kerf / 2);
        nested.circles = cutterCircles(rib, wing);
        const MmBox cutBox = cutterBox(rib, wing);
        nested.chordLine = {{cutBox.left, 0}, {cutBox.right, 0}};
        nested.label = {labelPlace(cutBox), labelSize,
                        std::string(texts::ribWord) + std::to_string(rib.number) + " - " + caption(set, rib, " - ")};
        // The band reaches the label's guessed end.
        const NestPart part = nestedPart(rib, wing, nested.label.at.x + textWidth(nested.label));
        // The area is that of the part without the label band, so the board use counts the rib's
        // cuts alone.
        const double area = outerArea(partOf(rib, wing));
        for (int copy = 0; copy < copies; ++copy) {
            nested.copy = copy;
            out.parts.push_back(part);
            out.ribs.push_back(nested);
            out.areas.push_back(area);
        }
    }
    return out;
}

// The rib turned and moved as its placement says.
void place(NestedRib& rib, const PartPlacement& placed, const MmBox& board) {
    const auto move = [&](MmPoint& p) {
        // oriented turns or mirrors the point by the placement's orientation; the offset and the
        // board's lower left corner then carry it onto its board.
        const MmPoint q = oriented(p, placed.orientation);
        p = {q.x + placed.offset.x + board.left, q.y + placed.offset.y + board.bottom};
    };
    rib.board = placed.sheet;
    rib.orientation = placed.orientation;
    for (auto& path : rib.cuts) std::for_each(path.begin(), path.end(), move);
    for (RibCircle& c : rib.circles) move(c.centre);
    for (MmPoint& p : rib.chordLine) move(p);
    move(rib.label.at);
    // A mirrored label reads backwards along a baseline turned half round:
    // flipped about the chord is turned by a half turn and flipped end for end.
    const int turns = placed.orientation.quarterTurns + (placed.orientation.mirrored ? 2 : 0);
    // Mirrored with no quarter turn gives 180 degrees; one quarter turn, not mirrored, gives 90.
    rib.labelAngle = 90 * (turns % 4);
    rib.labelMirrored = placed.orientation.mirrored;
}

}  // namespace

bool fitsBoard(const Rib& rib, const WingPanel& wing) {
    // Passing 0 as right sizes the label band to the rib's own width, so a long label alone never
    // makes a rib too large for the board.
    if (rib.cut.pieces.empty()) return true;
    return fitsSheet(nestedPart(rib, wing, 0), nestSettings(wing));
}

Nesting nestRibs(const RibSet& set) {
    const WingPanel& wing = set.wing;
    RibParts parts = ribParts(set);
    const NestSettings settings = nestSettings(wing);
    const NestLayout layout = nestParts(parts.parts, settings);

    Nesting nesting;
    // There is at least one board even when nothing was nested; the boards lie along x, each
    // boardWidth + boardSpacing after the one before.
    for (std::size_t i = 0; i < std::max<std::size_t>(1, layout.sheets); ++i) {
        const double left = static_cast<double>(i) * (wing.boardWidth + boardSpacing);
        nesting.boards.push_back({left, 0, left + wing.boardWidth, wing.boardHeight});
    }
    double area = 0;
    for (std::size_t i = 0; i < parts.ribs.size(); ++i) {
        // placements line up with parts.ribs by index, and each rib is moved onto its board's box.
        place(parts.ribs[i], layout.placements[i], nesting.boards[layout.placements[i].sheet]);
        nesting.ribs.push_back(std::move(parts.ribs[i]));
        area += parts.areas[i];
    }
    // The used area is taken over every board but the last, plus the last board's used length
    // times its height. Two 1000 by 100 boards with 400 used on the last give 100000 + 40000 =
    // 140000 mm²; with no sheet nested the total is 0 and so is used.
    const double sheets = static_cast<double>(nesting.boards.size()) - 1;
    const double last = layout.sheets == 0 ? 0 : layout.lastLength;
    const double total = sheets * wing.boardWidth * wing.boardHeight + last * wing.boardHeight;
    nesting.used = total > 0 ? area / total : 0;

    // The extents cover the boards, every cut path and every circle out to its radius; the labels
    // are not counted.
    bool empty = true;
    for (const MmBox& board : nesting.boards) extend(nesting.extents, board, empty);
    for (const NestedRib& rib : nesting.ribs) {
        for (const auto& path : rib.cuts) extend(nesting.extents, pointsBox(path), empty);
        for (const RibCircle& c : rib.circles)
            extend(nesting.extents, withMargin({c.centre.x, c.centre.y, c.centre.x, c.centre.y}, c.radius), empty);
    }
    return nesting;
}

std::string nestingSummary(const Nesting& nesting, const WingPanel& wing) {
    const std::size_t count = nesting.boards.size();
    // Rounded half up to a whole percent: 0.625 gives 63.
    const auto percent = static_cast<long long>(std::floor(nesting.used * 100 + 0.5));
    // More than one board takes the plural word.
    return std::to_string(count) + (count > 1 ? texts::boardsWord : texts::boardWord) + mm(wing.boardWidth) +
           texts::timesSign + mm(wing.boardHeight) + texts::boardsUsedBefore + std::to_string(percent) +
           texts::boardsUsedAfter;
}

}  // namespace normaprofil

/*
 * Turns a profile's points into a millimetre drawing and spreads such drawings over printable
 * sheets. makeTemplate scales the points so that their x range equals the chord. It then adds the
 * chord line with its ticks, the edge marks, the texts and a scale bar, and computes a box around
 * everything. clippedTo later selects the runs of a line that reach a sheet's view. layoutSheets
 * picks portrait or landscape by sheet count, centres a grid of overlapping printable areas on the
 * box, and gives each sheet its offset and its own marks in sheet coordinates.
 */
#include "profile_template.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "cp1252_form.h"
#include "french_texts.h"

namespace normaprofil {
namespace {

constexpr double boxMargin = 5;      // around everything drawn
constexpr double edgeMarkReach = 3;  // beyond the outline, above and below
constexpr double tickHalf = 1.5;     // a tenth's tick, each side of the chord line
constexpr double middleTickHalf = 2.5;
constexpr double nameSize = 5;
constexpr double textSize = 3.5;
constexpr double markRadius = 2.5;  // alignment marks
constexpr double markArm = 4;
constexpr double cutMarkGap = 1;  // between the printable corner and its cut mark
constexpr double cutMarkLength = 5;

// A wide guess of a text's width in Helvetica: the texts are only left
// aligned, so the guess only widens the box.
double textWidth(const TemplateText& text) { return 0.6 * text.size * static_cast<double>(text.text.size()); }

// Builds an open two-point line.
TemplateLine segment(MmPoint a, MmPoint b, TemplateLayer layer, double width) {
    return TemplateLine{{a, b}, false, layer, width};
}

// Approximates the circle by a closed 24-sided polygon, with one vertex every 15 degrees, starting
// to the right of the centre.
TemplateLine circle(MmPoint centre, double radius, TemplateLayer layer) {
    TemplateLine line{{}, true, layer, 0.2};
    constexpr int steps = 24;
    for (int i = 0; i < steps; ++i) {
        const double a = 2 * std::numbers::pi * i / steps;
        line.points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return line;
}

// A ringed cross at `centre`, which both sheets of an overlap print.
void addAlignmentMark(TemplateDrawing& marks, MmPoint centre) {
    // The ring has a radius of 2.5 mm and each arm reaches 4 mm from the centre, so the cross
    // extends 1.5 mm beyond the ring.
    marks.lines.push_back(circle(centre, markRadius, TemplateLayer::marks));
    marks.lines.push_back(
        segment({centre.x - markArm, centre.y}, {centre.x + markArm, centre.y}, TemplateLayer::marks, 0.2));
    marks.lines.push_back(
        segment({centre.x, centre.y - markArm}, {centre.x, centre.y + markArm}, TemplateLayer::marks, 0.2));
}

// Sheets needed along one side: one when it fits, else steps of (printable
// - overlap) until the far end is reached.
int sheetsAlong(double length, double printable) {
    // For a length of 400 on 190 printable with an overlap of 10: ceil(390 / 180) = 3 sheets.
    // Those sheets span 3 * 180 + 10 = 550 mm, which covers the 400.
    if (length <= printable) return 1;
    return static_cast<int>(std::ceil((length - sheetOverlap) / (printable - sheetOverlap)));
}

}  // namespace

// text breaks out of the switch, so the final return serves it as well as any value outside the
// enum.
std::string_view layerName(TemplateLayer layer) {
    switch (layer) {
    case TemplateLayer::outline: return texts::outlineLayer;
    case TemplateLayer::chord: return texts::chordLayer;
    case TemplateLayer::marks: return texts::marksLayer;
    case TemplateLayer::scale: return texts::scaleLayer;
    case TemplateLayer::text: break;
    }
    return texts::textLayer;
}

// The outline, scale and text layers all fall through to black.
std::string_view layerColour(TemplateLayer layer) {
    switch (layer) {
    case TemplateLayer::chord: return "#808080";
    case TemplateLayer::marks: return "#606060";
    case TemplateLayer::outline:
    case TemplateLayer::scale:
    case TemplateLayer::text: break;
    }
    return "#000000";
}

// Only the first comma becomes a point. A second comma, a sign, an exponent or a space fails the
// character test, and two points fail the full-consumption test. "12,5" gives 12.5, while "0" is
// rejected because minChord is exclusive.
std::optional<double> parseChord(std::string_view text) {
    std::string number(text);
    const std::size_t comma = number.find(',');
    if (comma != std::string::npos) number[comma] = '.';
    if (number.empty() || number.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec != std::errc() || result.ptr != number.data() + number.size()) return std::nullopt;
    // The upper bound is inclusive: 10000 passes, 10000.01 does not.
    if (!(value > minChord && value <= maxChord)) return std::nullopt;
    return value;
}

std::string frenchMillimetres(double mm) {
    char digits[64];
    // Fixed notation with two decimals, then trimmed. 187.5 becomes "187.50", then "187.5", then
    // "187,5". 200 becomes "200.00", then "200.", then "200".
    const auto result = std::to_chars(digits, digits + sizeof digits, mm, std::chars_format::fixed, 2);
    std::string text(digits, result.ptr);
    while (text.ends_with('0')) text.pop_back();
    if (text.ends_with('.')) text.pop_back();
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

ProfileTemplate makeTemplate(const ProfileShape& shape, std::string_view name, double chord) {
    // The negated test also rejects a NaN chord.
    if (!(chord > minChord && chord <= maxChord)) throw TemplateError(texts::chordOutOfRange);
    // minmax_element yields the first point of least x and the last point of greatest x.
    const auto [least, most] =
        std::minmax_element(shape.points.begin(), shape.points.end(),
                            [](const ProfilePoint& a, const ProfilePoint& b) { return a.x < b.x; });
    // The size test runs first, so the iterators are never dereferenced for an empty list. A
    // single x value leaves nothing to scale to.
    if (shape.points.size() < 2 || !(most->x > least->x)) {
        throw TemplateError(texts::noWidthInX);
    }
    ProfileTemplate tmpl;
    tmpl.chord = chord;
    // For x from 0 to 1 and a chord of 200, scale is 200, so the point (0.5, 0.06) lands at (100,
    // 12).
    tmpl.scale = chord / (most->x - least->x);
    const double minX = least->x;
    // Only x is shifted, so that the least x lands at 0; y keeps its zero.
    const auto at = [&](const ProfilePoint& p) { return MmPoint{(p.x - minX) * tmpl.scale, p.y * tmpl.scale}; };
    TemplateDrawing& d = tmpl.drawing;

    TemplateLine outline{{}, false, TemplateLayer::outline, 0.3};
    for (const ProfilePoint& p : shape.points) outline.points.push_back(at(p));
    // An outline is closed when figures are present or when the last point repeats the first.
    outline.closed = shape.figures.has_value() || shape.points.front() == shape.points.back();
    // The repeated point is dropped only when more than two remain, so a closed line keeps at
    // least two points.
    if (outline.closed && outline.points.size() > 2 && outline.points.front() == outline.points.back()) {
        outline.points.pop_back();
    }
    // low and high start at 0, so the box always includes y = 0, even for an outline lying wholly
    // above or below it.
    double low = 0, high = 0;
    for (const MmPoint& p : outline.points) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    // The index is taken before the push, so it is the outline's own position; the DXF writer
    // relies on it.
    tmpl.outline = d.lines.size();
    d.lines.push_back(std::move(outline));

    // The chord line joins the leading edge (the first point of least x) to
    // the point of greatest x, so that it spans the chord and stays within
    // the points' heights whatever their order.
    const MmPoint lead = at(shape.points[shape.leadingEdge]);
    const MmPoint trail = at(*most);
    // The line through lead and trail is extended from x = 0 to x = chord along this slope.
    const double slope = (trail.y - lead.y) / (trail.x - lead.x);
    const auto chordY = [&](double x) { return lead.y + slope * (x - lead.x); };
    d.lines.push_back(segment({0, chordY(0)}, {chord, chordY(chord)}, TemplateLayer::chord, 0.2));
    // There are eleven ticks, for k = 0 to 10. With a chord of 200 they stand at 0, 20, ..., 200,
    // and the one at 100 reaches 2.5 mm each side instead of 1.5.
    for (int k = 0; k <= 10; ++k) {
        const double x = chord * k / 10;
        const double half = k == 5 ? middleTickHalf : tickHalf;
        d.lines.push_back(segment({x, chordY(x) - half}, {x, chordY(x) + half}, TemplateLayer::chord, 0.2));
        // Tick ends widen low and high, so that the edge marks and the box cover them.
        low = std::min(low, chordY(x) - half);
        high = std::max(high, chordY(x) + half);
    }
    // The leading and trailing edges: the least and the greatest x.
    for (const double x : {0.0, chord}) {
        // Both edge marks span everything drawn so far, plus 3 mm above and below.
        d.lines.push_back(segment({x, low - edgeMarkReach}, {x, high + edgeMarkReach}, TemplateLayer::marks, 0.25));
    }
    low -= edgeMarkReach;
    high += edgeMarkReach;

    // The first baseline sits 4 mm plus the name's height below the lowest mark. Each further line
    // is 6.5 mm lower.
    double y = low - 4 - nameSize;
    if (!name.empty()) {
        d.texts.push_back({{0, y}, nameSize, std::string(name)});
        y -= textSize + 3;
    }
    d.texts.push_back({{0, y},
                       textSize,
                       std::string(text::cp1252Form<texts::chordWord>) + frenchMillimetres(chord) +
                           std::string(text::cp1252Form<texts::millimetresThen>) + profileCaption(shape)});
    // The scale bar sits 8 mm below the caption's baseline.
    y -= 8;
    tmpl.scaleBarStart = {0, y};
    d.lines.push_back(segment({0, y}, {scaleBarLength, y}, TemplateLayer::scale, 0.5));
    // End ticks inside the bar's ends, so that its ink spans 100 mm exactly.
    constexpr double tickWidth = 0.25;
    // A 0.25 mm stroke centred 0.125 mm inside each end has its outer edge exactly at 0 and at
    // 100.
    for (const double x : {tickWidth / 2, scaleBarLength - tickWidth / 2}) {
        d.lines.push_back(segment({x, y}, {x, y + 3}, TemplateLayer::scale, tickWidth));
    }
    // The label starts 3 mm after the bar, and its baseline is lowered by textSize / 3, about 1.17
    // mm.
    d.texts.push_back({{scaleBarLength + 3, y - textSize / 3}, textSize, "100 mm"});

    // The box bottom lies 2 mm below the bar. high already includes the edge marks' reach, and
    // left is 0 because every text and the bar start there.
    MmBox box{.left = 0, .bottom = y - 2, .right = chord, .top = high};
    // Only the right side grows with the texts, using the wide width guess.
    for (const TemplateText& text : d.texts) box.right = std::max(box.right, text.at.x + textWidth(text));
    tmpl.box = {.left = box.left - boxMargin,
                .bottom = box.bottom - boxMargin,
                .right = box.right + boxMargin,
                .top = box.top + boxMargin};
    // Points far above or below their x range would take thousands of sheets.
    if (!(tmpl.box.height() <= maxChord)) {
        throw TemplateError(texts::tooHighAtChord);
    }
    return tmpl;
}

std::vector<TemplateLine> clippedTo(const TemplateLine& line, const MmBox& view) {
    const std::size_t n = line.points.size();
    // A closed line has n segments, including the one from the last point to the first. An open
    // line has n - 1, and a line of fewer than two points has none.
    const std::size_t segments = n < 2 ? 0 : line.closed ? n : n - 1;
    // This tests the segment's bounding box against the view. A diagonal segment whose box touches
    // the view is kept even if the segment itself misses it.
    const auto reaches = [&](std::size_t i) {
        const MmPoint a = line.points[i], b = line.points[(i + 1) % n];
        return std::max(a.x, b.x) >= view.left && std::min(a.x, b.x) <= view.right &&
               std::max(a.y, b.y) >= view.bottom && std::min(a.y, b.y) <= view.top;
    };
    std::vector<TemplateLine> parts;
    // whole starts true only when there are segments, so a line with fewer than two points gives
    // an empty result.
    bool whole = segments > 0;
    bool continues = false;  // the segment before was kept
    for (std::size_t i = 0; i < segments; ++i) {
        if (!reaches(i)) {
            whole = false;
            continues = false;
            continue;
        }
        // A new run starts with the segment's first point, and each kept segment adds its end
        // point.
        if (!continues) parts.push_back(TemplateLine{{line.points[i]}, false, line.layer, line.width});
        parts.back().points.push_back(line.points[(i + 1) % n]);
        continues = true;
    }
    // When every segment is kept, the line is returned unchanged and so stays closed. Otherwise, a
    // closed line's run through its last segment and its run through its first are not joined.
    if (whole) return {line};
    return parts;
}

// Portrait sizes in mm. A4 also serves any value outside the enum.
PaperSize paperSize(Paper paper) {
    switch (paper) {
    case Paper::a3: return {297, 420};
    case Paper::letter: return {215.9, 279.4};
    case Paper::a4: break;
    }
    return {210, 297};
}

std::optional<Paper> parsePaper(std::string_view text) {
    std::string lower(text);
    // Only ASCII letters are lowered.
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "a4") return Paper::a4;
    if (lower == "a3") return Paper::a3;
    if (lower == "letter") return Paper::letter;
    return std::nullopt;
}

// A template reserves no band, so the whole printable height is used.
SheetLayout layoutSheets(const ProfileTemplate& tmpl, Paper paper) { return layoutSheets(tmpl.box, paper, 0); }

SheetLayout layoutSheets(const MmBox& box, Paper paper, double reserved) {
    const PaperSize size = paperSize(paper);
    const auto count = [&](double w, double h) {
        return std::pair{sheetsAlong(box.width(), w - 2 * sheetMargin),
                         sheetsAlong(box.height(), h - 2 * sheetMargin - reserved)};
    };
    // For A4 and a 400 x 150 box, portrait (190 x 277 printable) needs 3 columns and 1 row.
    // Landscape (277 x 190) needs ceil(390 / 267) = 2 columns and 1 row, so landscape wins.
    const auto [portraitColumns, portraitRows] = count(size.width, size.height);
    const auto [landscapeColumns, landscapeRows] = count(size.height, size.width);
    const int portrait = portraitColumns * portraitRows;
    const int landscape = landscapeColumns * landscapeRows;

    SheetLayout layout;
    layout.landscape = landscape < portrait || (landscape == portrait && box.width() > box.height());
    layout.width = layout.landscape ? size.height : size.width;
    layout.height = layout.landscape ? size.width : size.height;
    layout.columns = layout.landscape ? landscapeColumns : portraitColumns;
    layout.rows = layout.landscape ? landscapeRows : portraitRows;

    // The grid of printable areas above the reserved band, centred on the
    // drawing.
    const double printableW = layout.width - 2 * sheetMargin;
    const double printableH = layout.height - 2 * sheetMargin - reserved;
    const double bottom = sheetMargin + reserved;
    const double stepX = printableW - sheetOverlap;
    const double stepY = printableH - sheetOverlap;
    // The grid spans columns * step plus one overlap. For 2 landscape A4 columns that is 2 * 267 +
    // 10 = 544 mm, so a 400 mm box starts 72 mm inside the grid's left edge.
    const double gridW = layout.columns * stepX + sheetOverlap;
    const double gridH = layout.rows * stepY + sheetOverlap;
    const double gridLeft = box.left - (gridW - box.width()) / 2;
    // Row 0 is the top row, so rows step downwards from gridTop.
    const double gridTop = box.top + (gridH - box.height()) / 2;
    const int n = layout.columns * layout.rows;

    for (int row = 0; row < layout.rows; ++row) {
        for (int column = 0; column < layout.columns; ++column) {
            Sheet sheet;
            sheet.column = column;
            sheet.row = row;
            sheet.view.left = gridLeft + column * stepX;
            sheet.view.right = sheet.view.left + printableW;
            sheet.view.top = gridTop - row * stepY;
            sheet.view.bottom = sheet.view.top - printableH;
            // The offsets map the view's bottom left corner to (sheetMargin, sheetMargin +
            // reserved).
            sheet.offsetX = sheetMargin - sheet.view.left;
            sheet.offsetY = bottom - sheet.view.bottom;
            const auto onSheet = [&sheet](MmPoint p) { return MmPoint{p.x + sheet.offsetX, p.y + sheet.offsetY}; };
            TemplateDrawing& marks = sheet.marks;
            // A single sheet gets neither alignment nor cut marks, only its page text.
            if (n > 1) {
                // Alignment marks in the middle of every overlap, at a quarter
                // and three quarters of its length.
                const MmBox& v = sheet.view;
                const double half = sheetOverlap / 2;
                for (const double f : {0.25, 0.75}) {
                    const double alongY = v.bottom + f * printableH;
                    const double alongX = v.left + f * printableW;
                    // Each mark sits 5 mm inside the view's edge, in the middle of the overlap.
                    // The neighbour's view starts printableW - sheetOverlap further along and
                    // shares the same rows or columns, so its mark falls on the same template
                    // point.
                    if (column > 0) addAlignmentMark(marks, onSheet({v.left + half, alongY}));
                    if (column + 1 < layout.columns) addAlignmentMark(marks, onSheet({v.right - half, alongY}));
                    if (row > 0) addAlignmentMark(marks, onSheet({alongX, v.top - half}));
                    if (row + 1 < layout.rows) addAlignmentMark(marks, onSheet({alongX, v.bottom + half}));
                }
                // Cut marks outside the printable area's corners.
                for (const double x : {sheetMargin, sheetMargin + printableW}) {
                    for (const double y : {bottom, bottom + printableH}) {
                        // dx and dy point away from the printable area, so each corner's two arms
                        // extend outwards.
                        const double dx = x == sheetMargin ? -1 : 1;
                        const double dy = y == bottom ? -1 : 1;
                        // Each arm starts 1 mm beyond the corner and is 5 mm long.
                        marks.lines.push_back(segment({x + dx * cutMarkGap, y},
                                                      {x + dx * (cutMarkGap + cutMarkLength), y}, TemplateLayer::marks,
                                                      0.2));
                        marks.lines.push_back(segment({x, y + dy * cutMarkGap},
                                                      {x, y + dy * (cutMarkGap + cutMarkLength)}, TemplateLayer::marks,
                                                      0.2));
                    }
                }
            }
            // Pages are numbered from 1, row by row from the top left.
            const int index = row * layout.columns + column + 1;
            // In the bottom margin, clear of the corner's cut mark.
            marks.texts.push_back(
                {{sheetMargin + 2 * cutMarkLength, sheetMargin / 2 - textSize / 3},
                 textSize,
                 std::string(text::cp1252Form<texts::pageWord>) + std::to_string(index) + " / " + std::to_string(n)});
            layout.sheets.push_back(std::move(sheet));
        }
    }
    return layout;
}

}  // namespace normaprofil

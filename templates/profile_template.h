#pragma once
// A profile's template at true scale, for printing, cutting and CAD: the
// points scaled so that the chord (the x range of the points, as the
// figures take it) measures a given length, with the chord line, marks at
// the leading and trailing edges and every tenth of the chord, the name, the
// chord and the figures' caption, and a 100 mm bar to check a printer's
// scale. Everything is in millimetres, y upwards; the writers (SVG, DXF,
// PDF) and the printer draw the same primitives.
//
// A template larger than a sheet is tiled: sheets of equal step overlap by
// the same width, each with cut marks at its printable area's corners,
// alignment marks in its overlaps (they print on both sheets at the same
// place of the template) and "page i / n".

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "profile_figures.h"

namespace normaprofil {

// A template cannot be drawn (its points have no x range, or it would be
// too high); the message is French, in UTF-8.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MmPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const MmPoint&, const MmPoint&) = default;
};

// In the order of every box of the system: left, bottom, right, top.
struct MmBox {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
    double width() const { return right - left; }
    double height() const { return top - bottom; }
};

// What a line is; the DXF writer puts each on a layer of its own.
enum class TemplateLayer { outline, chord, marks, scale, text };
// The layer's name in a DXF file ("PROFIL", "CORDE", "REPERES", "ECHELLE",
// "TEXTE") and its colour as "#rrggbb": the outline and the scale bar
// black, the chord line and the marks grey.
std::string_view layerName(TemplateLayer layer);
std::string_view layerColour(TemplateLayer layer);

struct TemplateLine {
    std::vector<MmPoint> points;
    bool closed = false;
    TemplateLayer layer = TemplateLayer::marks;
    double width = 0.25;  // stroke width in mm
};

// One line of text, its baseline starting at `at`; `size` is the font's
// height in mm; `text` is code page 1252.
struct TemplateText {
    MmPoint at;
    double size = 3.5;
    std::string text;
};

struct TemplateDrawing {
    std::vector<TemplateLine> lines;
    std::vector<TemplateText> texts;
};

struct ProfileTemplate {
    double chord = 0;  // mm
    double scale = 0;  // mm per listing unit
    TemplateDrawing drawing;
    MmBox box;                // everything drawn, with a margin
    std::size_t outline = 0;  // index in drawing.lines of the profile's outline
    MmPoint scaleBarStart;    // the 100 mm bar, from here to x + 100
};

inline constexpr double scaleBarLength = 100;
inline constexpr double minChord = 0;       // exclusive
inline constexpr double maxChord = 10'000;  // 10 m, a few hundred A4 sheets

// The chord in millimetres from the command line or the dialog: a positive
// decimal number with a point or a comma, at most maxChord.
std::optional<double> parseChord(std::string_view text);

// A length in mm the French way: at most two decimals, no trailing zeros
// ("200", "187,5").
std::string frenchMillimetres(double mm);

// The template of `shape` at `chord` mm, named `name` (code page 1252, such
// as line 0 of the listing). Throws TemplateError when the points have no x
// range, or when the template would be more than maxChord high. A closed outline whose last point repeats its first
// leaves that point out: the polyline closes by itself.
ProfileTemplate makeTemplate(const ProfileShape& shape, std::string_view name, double chord);

// The parts of `line` that may show within `view`: the runs of its
// segments that reach into it, as open lines, or the line as it is when
// every segment does. A sheet thus carries only its share of a long outline.
std::vector<TemplateLine> clippedTo(const TemplateLine& line, const MmBox& view);

enum class Paper { a4, a3, letter };
struct PaperSize {
    double width;  // mm, portrait
    double height;
};
PaperSize paperSize(Paper paper);
// "A4", "A3" or "letter" (also in other cases), as the converter and the
// dialog name them.
std::optional<Paper> parsePaper(std::string_view text);

inline constexpr double sheetMargin = 10;   // unprinted edge of every sheet, mm
inline constexpr double sheetOverlap = 10;  // what neighbouring sheets both show, mm

// One sheet: the part of the template it shows, and where.
struct Sheet {
    int column = 0;  // from the left
    int row = 0;     // from the top
    MmBox view;      // the template's region printed on this sheet
    // Sheet coordinates (mm from the paper's bottom left corner, y up) of
    // template point p: p - view's bottom left + (sheetMargin, sheetMargin + the
    // reserved band).
    double offsetX = 0;
    double offsetY = 0;
    TemplateDrawing marks;  // cut and alignment marks and "page i / n", in sheet coordinates
};

struct SheetLayout {
    double width = 0;  // mm, of the paper as it lies
    double height = 0;
    bool landscape = false;
    int columns = 0;
    int rows = 0;
    std::vector<Sheet> sheets;  // row by row from the top left
};

// The sheets of `paper` that hold `tmpl` at 1:1: one when it fits, in the
// orientation where it does; otherwise the orientation that needs fewer
// sheets. On a tie, landscape for a template wider than tall.
SheetLayout layoutSheets(const ProfileTemplate& tmpl, Paper paper);
// The same for any drawing's box, with `reserved` mm at the bottom of each
// sheet's printable area left free (for a scale bar): the sheet's view and
// its cut marks stand above it.
SheetLayout layoutSheets(const MmBox& box, Paper paper, double reserved);

}  // namespace normaprofil

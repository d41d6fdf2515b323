#pragma once
// What the rib set's files show, as drawings in mm: each rib as printed
// (its cuts, its chord line, its number, station, chord and profile); the
// printed pages, ribs packed in rows largest first and the plan tiled, the
// 100 mm bar on every page; the ribs nested on stock sheets for the cutter;
// the plan, the panel seen from above at 1:1.

#include <string>
#include <vector>

#include "nesting.h"
#include "pdf_document.h"
#include "profile_template.h"
#include "rib_set.h"

namespace normaprofil {

inline constexpr double printGap = 5;       // between printed ribs, mm
inline constexpr double scaleBand = 10;     // at the bottom of every printed page, for the bar
inline constexpr double boardMargin = 5;    // inside a stock sheet's edge
inline constexpr double boardGap = 3;       // between nested ribs
inline constexpr double boardSpacing = 20;  // between stock sheets, side by side
inline constexpr double labelSize = 3;      // the engraved label under each nested rib

// A rib as printed, in its own frame: the cut outlines (without the kerf),
// the round holes, the chord line and the texts under it.
TemplateDrawing printedRib(const RibSet& set, const Rib& rib);

// The box of a drawing's lines, with the texts' widths guessed wide.
MmBox drawingBox(const TemplateDrawing& drawing);

// The plan: x along the span from the root rib, y backwards from the root's
// leading edge turned upwards (y = -distance behind it); the leading and
// trailing edges, each rib as a line with its number, each spar as its two
// sides. The outline is the leading edge.
ProfileTemplate planDrawing(const RibSet& set);

// The printed pages of the set on `paper` (ribs first, then the plan), or
// of the plan alone. The pages point into `drawings`, which the struct
// keeps: it may be moved, not copied.
struct PrintedSet {
    std::vector<TemplateDrawing> drawings;
    double width = 0;  // of the first pages' paper as it lies
    double height = 0;
    std::vector<PdfPage> pages;

    PrintedSet() = default;
    PrintedSet(PrintedSet&&) = default;
    PrintedSet& operator=(PrintedSet&&) = default;
};
PrintedSet printedSet(const RibSet& set, Paper paper);
PrintedSet printedPlan(const RibSet& set, Paper paper);

// One rib on a stock sheet: the cutter's paths (moved outwards by half the
// kerf) and round holes, the engraved chord line and label, all in sheet
// layout coordinates. The rib is its own shape turned by `orientation`
// (mirrored: seen from its other face) and moved onto its board.
struct NestedRib {
    int number = 0;
    int copy = 0;  // from 0 to the copies asked less one
    std::size_t board = 0;
    Orientation orientation;
    std::vector<std::vector<MmPoint>> cuts;
    std::vector<RibCircle> circles;
    std::vector<MmPoint> chordLine;  // two points
    TemplateText label;              // code page 1252, in characters that CAD fonts hold
    // The label's baseline turned anticlockwise by this many degrees from
    // the sheet's x, a multiple of 90; mirrored, its characters run
    // backwards along it, read from the sheet's other face.
    int labelAngle = 0;
    bool labelMirrored = false;
};

struct Nesting {
    std::vector<MmBox> boards;  // side by side from x = 0, bottom at y = 0
    std::vector<NestedRib> ribs;
    MmBox extents;  // everything, boards included
    // The ribs' outer area over the boards' area, the last board counted
    // from its left edge to its last rib's end plus the margin.
    double used = 0;
};

// How the set's ribs are nested: the sheet, the gap and margin, the
// orientations that the grain allows, the search's tries.
NestSettings nestSettings(const WingPanel& wing);
Nesting nestRibs(const RibSet& set);

// "2 planches de 1000 × 100 mm, 54 % utilisés", UTF-8.
std::string nestingSummary(const Nesting& nesting, const WingPanel& wing);

// Whether a rib, kerf included, fits a stock sheet in an orientation that
// the grain allows.
bool fitsBoard(const Rib& rib, const WingPanel& wing);

}  // namespace normaprofil

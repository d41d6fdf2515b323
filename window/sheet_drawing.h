#pragma once
// One sheet of a template as a printer draws it at 1:1, for every front
// end, as the PDF writer lays out its pages: the template's share of the
// sheet, cut to the printable area, and the sheet's own marks over it, all
// in millimetres from the paper's bottom left corner, y up.

#include "profile_template.h"

namespace normaprofil::window {

struct SheetDrawing {
    // The printable area, inside the sheet's margin: `share` is cut to it.
    MmBox printable;
    // The template's lines that reach into the sheet (a line is cut to the
    // sheet's view widened by its reach) and its texts.
    TemplateDrawing share;
    // The cut and alignment marks and the page number, not cut.
    TemplateDrawing marks;
};

SheetDrawing sheetDrawing(const ProfileTemplate& tmpl, const SheetLayout& layout, const Sheet& sheet);

}  // namespace normaprofil::window

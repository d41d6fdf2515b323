#pragma once
// One printed page as a printer draws it at 1:1, for every front end, as
// the PDF writer lays it out: each part of a drawing that the page shows,
// moved to its place and cut to its area, and the page's own marks over
// them, all in millimetres from the paper's bottom left corner, y up. The
// template's sheets and the rib sets' pages both print so.

#include <string_view>
#include <vector>

#include "pdf_document.h"
#include "profile_template.h"

namespace normaprofil::window {

// A drawing's share of a page: its lines that reach into the part's view
// (a line is cut to the view widened by its reach) and its texts, moved;
// they show within `clip` alone.
struct PageShare {
    MmBox clip;
    TemplateDrawing drawing;
};

struct PageDrawing {
    double width = 0;  // of the paper as it lies, mm
    double height = 0;
    std::vector<PageShare> shares;
    TemplateDrawing marks;  // not cut
};

// What "Imprimer…" asks of the front end: the system's print dialog and
// the printing itself.
class SheetPrinter {
public:
    virtual ~SheetPrinter() = default;
    // Runs the print dialog, opened on `paper` in the pages' orientation,
    // for the document `name` (code page 1252); true when the user asked to
    // print. The print keeps that paper and orientation whatever the dialog
    // shows, so that the pages are those of the saved PDF.
    virtual bool choosePrinter(Paper paper, bool landscape, std::string_view name) = 0;
    // Prints every page at 1:1 on the printer chosen, each `width` ×
    // `height` mm as it lies unless it has a size of its own; throws
    // CommandError when the printer fails.
    virtual void printPages(const std::vector<PdfPage>& pages, double width, double height) = 0;
};

// `page` of a document whose pages are `width` × `height` mm unless a page
// says otherwise.
PageDrawing pageDrawing(const PdfPage& page, double width, double height);

}  // namespace normaprofil::window

#pragma once
// A PDF file of pages at 1:1, all of one paper size: vector lines, texts in
// the standard Helvetica font with WinAnsi encoding (code page 1252). Each
// page shows parts of drawings, each moved to its place and clipped to its
// area, and its own marks. The template and the rib sets share it.

#include <string>
#include <string_view>
#include <vector>

#include "profile_template.h"

namespace normaprofil {

// A drawing's region on a page: its lines that reach into `view` (in the
// drawing's coordinates) and its texts, moved by the offset to page
// coordinates (mm from the paper's bottom left corner, y up), clipped to
// `clip` (page coordinates).
struct PdfPart {
    const TemplateDrawing* drawing = nullptr;
    MmBox view;
    double offsetX = 0;
    double offsetY = 0;
    MmBox clip;
};

struct PdfPage {
    std::vector<PdfPart> parts;
    TemplateDrawing marks;  // in page coordinates, unclipped
    // The paper as it lies, in mm, when it is not the document's.
    double width = 0;
    double height = 0;
};

// `width` and `height` in mm, of the paper as it lies on most pages;
// `title` (code page 1252) in the file's information.
std::string pdfDocument(double width, double height, const std::vector<PdfPage>& pages, std::string_view title);

}  // namespace normaprofil

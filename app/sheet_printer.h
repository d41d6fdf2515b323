#pragma once
// "Imprimer…" on Qt's print support, for the template and the rib sets: the
// desktop's print dialog, then the pages at 1:1, on the sheets of the saved
// PDF.

#include <QPrinter>
#include <string_view>
#include <vector>

#include "desktop.h"
#include "pdf_document.h"
#include "sheet_drawing.h"

class QPainter;
class QWidget;

namespace normaprofil {

// Paints one page at 1:1 on a painter whose device shows `dotsPerMm` dots
// a millimetre, its origin at the paper's top left corner.
void paintPage(QPainter& painter, const window::PageDrawing& page, double dotsPerMm);

// Prints every page on `printer`, on `paper` in each page's orientation,
// the whole page addressable; false when the printer cannot start.
bool printPages(QPrinter& printer, const std::vector<PdfPage>& pages, double width, double height, Paper paper);

class QtSheetPrinter final : public window::SheetPrinter {
public:
    // `desktop` runs the print dialog over `owner`.
    QtSheetPrinter(Desktop& desktop, QWidget* owner) : desktop_(desktop), owner_(owner) {}

    bool choosePrinter(Paper paper, bool landscape, std::string_view name) override;
    void printPages(const std::vector<PdfPage>& pages, double width, double height) override;

private:
    Desktop& desktop_;
    QWidget* owner_;
    QPrinter printer_{QPrinter::HighResolution};
    Paper paper_ = Paper::a4;
};

}  // namespace normaprofil

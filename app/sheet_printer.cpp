/*
 * Prints pages through Qt's painter. printPages turns each PdfPage into a window::PageDrawing,
 * sets the paper, the first page's orientation, a full page and zero margins, and then hands each
 * drawing to paintPage. paintPage maps page millimetres to device dots, paints each share clipped
 * to its box, and paints the marks unclipped. QtSheetPrinter keeps one QPrinter between its two
 * calls: choosePrinter stores the paper and runs the dialog, and printPages then prints with that
 * printer and paper. A printer that cannot start or finish raises CommandError.
 */
#include "sheet_printer.h"

#include <QPageSize>
#include <QPainter>
#include <algorithm>

#include "command_run.h"
#include "french_texts.h"
#include "memo_text.h"

namespace normaprofil {
namespace {

// The a4 case, and any value outside the listed cases, falls through to A4.
QPageSize pageSize(Paper paper) {
    switch (paper) {
    case Paper::a3: return QPageSize(QPageSize::A3);
    case Paper::letter: return QPageSize(QPageSize::Letter);
    case Paper::a4: break;
    }
    return QPageSize(QPageSize::A4);
}

// A square page (width equal to height) counts as portrait.
QPageLayout::Orientation orientation(double width, double height) {
    return width > height ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QColor colour(std::string_view hex) { return QColor(QLatin1String(hex.data(), static_cast<qsizetype>(hex.size()))); }

void paintLines(QPainter& painter, const TemplateDrawing& d, const QTransform& toDevice, double dotsPerMm) {
    for (const TemplateLine& line : d.lines) {
        QPolygonF polygon;
        for (const MmPoint& p : line.points) polygon << toDevice.map(QPointF(p.x, p.y));
        // The pen width in millimetres becomes dots, so 0.25 mm at 600 dpi (23.6 dots a mm) gives
        // a pen of about 5.9 dots. Flat caps keep open lines from reaching past their end points.
        QPen pen(colour(layerColour(line.layer)), line.width * dotsPerMm, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        if (line.closed) {
            painter.drawPolygon(polygon);
        } else {
            painter.drawPolyline(polygon);
        }
    }
    for (const TemplateText& text : d.texts) {
        // Helvetica's stand-in on the system, its em as high as the text's size.
        QFont font(QStringLiteral("Helvetica"));
        // A size that rounds to zero dots still gets a one-pixel font: for example, 0.02 mm at
        // 23.6 dots a mm is 0.47, which rounds to 0 and is raised to 1.
        font.setPixelSize(std::max(1, qRound(text.size * dotsPerMm)));
        painter.setFont(font);
        painter.setPen(colour(layerColour(TemplateLayer::text)));
        painter.drawText(toDevice.map(QPointF(text.at.x, text.at.y)), fromCp1252(text.text));
    }
}

}  // namespace

void paintPage(QPainter& painter, const window::PageDrawing& page, double dotsPerMm) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Page millimetres, y up from the bottom left, to the device's dots.
    const QTransform pageToDevice(dotsPerMm, 0, 0, -dotsPerMm, 0, page.height * dotsPerMm);
    for (const window::PageShare& share : page.shares) {
        const MmBox& c = share.clip;
        // mapRect returns the bounding rectangle of the flipped box, so the clip stays a proper
        // rectangle.
        painter.setClipRect(pageToDevice.mapRect(QRectF(c.left, c.bottom, c.width(), c.height())));
        paintLines(painter, share.drawing, pageToDevice, dotsPerMm);
    }
    painter.setClipping(false);
    // The marks are painted over the whole page, outside every share's clip.
    paintLines(painter, page.marks, pageToDevice, dotsPerMm);
    painter.restore();
}

bool printPages(QPrinter& printer, const std::vector<PdfPage>& pages, double width, double height, Paper paper) {
    std::vector<window::PageDrawing> drawings;
    for (const PdfPage& page : pages) drawings.push_back(window::pageDrawing(page, width, height));
    printer.setPageSize(pageSize(paper));
    // The orientation of the first page is set before begin(), which starts that first page. With
    // no pages, the printer keeps its orientation.
    if (!drawings.empty()) printer.setPageOrientation(orientation(drawings[0].width, drawings[0].height));
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // resolution() is in dots per inch, and there are 25.4 mm to the inch.
    const double dotsPerMm = printer.resolution() / 25.4;
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        if (i > 0) {
            // A page of its own orientation, such as a tiled plan's.
            printer.setPageOrientation(orientation(drawings[i].width, drawings[i].height));
            printer.newPage();
        }
        paintPage(painter, drawings[i], dotsPerMm);
    }
    return painter.end();
}

bool QtSheetPrinter::choosePrinter(Paper paper, bool landscape, std::string_view name) {
    paper_ = paper;
    // The name is in code page 1252.
    printer_.setDocName(fromCp1252(name));
    // The dialog opens on the pages' paper; the print keeps it.
    printer_.setPageSize(pageSize(paper));
    printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return desktop_.runPrintDialog(owner_, printer_);
}

void QtSheetPrinter::printPages(const std::vector<PdfPage>& pages, double width, double height) {
    // The call is qualified because, inside this member, an unqualified printPages would find the
    // member itself and not the free function.
    if (!normaprofil::printPages(printer_, pages, width, height, paper_))
        throw window::CommandError(texts::printFailed);
}

}  // namespace normaprofil

#include "template_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "french_texts.h"
#include "memo_text.h"

namespace normaprofil {
namespace {

const QString dialogTitle = QString::fromUtf8(texts::templateTitle);

struct PaperChoice {
    Paper paper;
    const char* label;
};
constexpr PaperChoice papers[] = {{Paper::a4, "A4"}, {Paper::a3, "A3"}, {Paper::letter, "Letter"}};

QPageSize pageSize(Paper paper) {
    switch (paper) {
    case Paper::a3: return QPageSize(QPageSize::A3);
    case Paper::letter: return QPageSize(QPageSize::Letter);
    case Paper::a4: break;
    }
    return QPageSize(QPageSize::A4);
}

QColor colour(std::string_view hex) { return QColor(QLatin1String(hex.data(), static_cast<qsizetype>(hex.size()))); }

void paintLines(QPainter& painter, const TemplateDrawing& d, const QTransform& toDevice, const MmBox& view,
                double dotsPerMm) {
    for (const TemplateLine& line : d.lines) {
        for (const TemplateLine& part : clippedTo(line, view)) {
            QPolygonF polygon;
            for (const MmPoint& p : part.points) polygon << toDevice.map(QPointF(p.x, p.y));
            QPen pen(colour(layerColour(part.layer)), part.width * dotsPerMm, Qt::SolidLine, Qt::FlatCap,
                     Qt::RoundJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            if (part.closed) {
                painter.drawPolygon(polygon);
            } else {
                painter.drawPolyline(polygon);
            }
        }
    }
    for (const TemplateText& text : d.texts) {
        // Helvetica's stand-in on the system, its em as high as the text's size.
        QFont font(QStringLiteral("Helvetica"));
        font.setPixelSize(std::max(1, qRound(text.size * dotsPerMm)));
        painter.setFont(font);
        painter.setPen(colour(layerColour(TemplateLayer::text)));
        painter.drawText(toDevice.map(QPointF(text.at.x, text.at.y)), fromCp1252(text.text));
    }
}

}  // namespace

void paintSheet(QPainter& painter, const ProfileTemplate& tmpl, const SheetLayout& layout, const Sheet& sheet,
                double dotsPerMm) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Sheet millimetres, y up from the bottom left, to the device's dots.
    const QTransform sheetToDevice(dotsPerMm, 0, 0, -dotsPerMm, 0, layout.height * dotsPerMm);
    const QTransform templateToDevice = QTransform::fromTranslate(sheet.offsetX, sheet.offsetY) * sheetToDevice;
    painter.setClipRect(sheetToDevice.mapRect(
        QRectF(sheetMargin, sheetMargin, layout.width - 2 * sheetMargin, layout.height - 2 * sheetMargin)));
    constexpr double reach = 1;
    const MmBox& v = sheet.view;
    paintLines(painter, tmpl.drawing, templateToDevice,
               {v.left - reach, v.bottom - reach, v.right + reach, v.top + reach}, dotsPerMm);
    painter.setClipping(false);
    paintLines(painter, sheet.marks, sheetToDevice, {0, 0, layout.width, layout.height}, dotsPerMm);
    painter.restore();
}

void printSheets(QPrinter& printer, const ProfileTemplate& tmpl, const SheetLayout& layout, Paper paper) {
    printer.setPageSize(pageSize(paper));
    printer.setPageOrientation(layout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&printer);
    const double dotsPerMm = printer.resolution() / 25.4;
    for (std::size_t i = 0; i < layout.sheets.size(); ++i) {
        if (i > 0) printer.newPage();
        paintSheet(painter, tmpl, layout, layout.sheets[i], dotsPerMm);
    }
}

TemplateDialog::TemplateDialog(TemplateAccess access, ProfileShape shape, std::string name, QWidget* parent)
    : QDialog(parent), access_(access), shape_(std::move(shape)), name_(std::move(name)) {
    setWindowTitle(dialogTitle);
    const window::TemplateSettings& settings = access_.commands.settings;
    chord_ = new QLineEdit(QString::fromStdString(frenchMillimetres(settings.chord)), this);
    paper_ = new QComboBox(this);
    for (const PaperChoice& choice : papers) paper_->addItem(QString::fromLatin1(choice.label));
    for (std::size_t i = 0; i < std::size(papers); ++i) {
        if (papers[i].paper == settings.paper) paper_->setCurrentIndex(static_cast<int>(i));
    }
    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8(texts::chordLabel), chord_);
    form->addRow(QString::fromUtf8(texts::paperLabel), paper_);
    auto* buttons = new QDialogButtonBox(this);
    save_ = buttons->addButton(QString::fromUtf8(texts::templateSaveButton), QDialogButtonBox::ActionRole);
    print_ = buttons->addButton(QString::fromUtf8(texts::templatePrintButton), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QString::fromUtf8(texts::closeButton), QDialogButtonBox::RejectRole);
    connect(save_, &QPushButton::clicked, this, &TemplateDialog::save);
    connect(print_, &QPushButton::clicked, this, &TemplateDialog::print);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

std::string TemplateDialog::chordText() const { return chord_->text().trimmed().toStdString(); }

Paper TemplateDialog::paper() const { return papers[std::max(0, paper_->currentIndex())].paper; }

void TemplateDialog::save() { access_.commands.saveClick(shape_, name_, chordText(), paper()); }

void TemplateDialog::print() {
    const auto request = access_.commands.printClick(shape_, name_, chordText(), paper());
    if (!request) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(fromCp1252(name_));
    // The dialog opens on the sheets' paper; the print keeps it, so that the
    // tiling is the one of the saved PDF.
    printer.setPageSize(pageSize(paper()));
    printer.setPageOrientation(request->layout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!access_.desktop.runPrintDialog(this, printer)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    printSheets(printer, request->tmpl, request->layout, paper());
    QApplication::restoreOverrideCursor();
}

}  // namespace normaprofil

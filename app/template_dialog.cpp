#include "template_dialog.h"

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
#include "sheet_drawing.h"

namespace normaprofil {
namespace {

const QString dialogTitle = QString::fromUtf8(texts::templateTitle);

QPageSize pageSize(Paper paper) {
    switch (paper) {
    case Paper::a3: return QPageSize(QPageSize::A3);
    case Paper::letter: return QPageSize(QPageSize::Letter);
    case Paper::a4: break;
    }
    return QPageSize(QPageSize::A4);
}

QColor colour(std::string_view hex) { return QColor(QLatin1String(hex.data(), static_cast<qsizetype>(hex.size()))); }

void paintLines(QPainter& painter, const TemplateDrawing& d, const QTransform& toDevice, double dotsPerMm) {
    for (const TemplateLine& line : d.lines) {
        QPolygonF polygon;
        for (const MmPoint& p : line.points) polygon << toDevice.map(QPointF(p.x, p.y));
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
        font.setPixelSize(std::max(1, qRound(text.size * dotsPerMm)));
        painter.setFont(font);
        painter.setPen(colour(layerColour(TemplateLayer::text)));
        painter.drawText(toDevice.map(QPointF(text.at.x, text.at.y)), fromCp1252(text.text));
    }
}

}  // namespace

void paintSheet(QPainter& painter, const ProfileTemplate& tmpl, const SheetLayout& layout, const Sheet& sheet,
                double dotsPerMm) {
    const window::SheetDrawing drawing = window::sheetDrawing(tmpl, layout, sheet);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Sheet millimetres, y up from the bottom left, to the device's dots.
    const QTransform sheetToDevice(dotsPerMm, 0, 0, -dotsPerMm, 0, layout.height * dotsPerMm);
    const MmBox& p = drawing.printable;
    painter.setClipRect(sheetToDevice.mapRect(QRectF(p.left, p.bottom, p.width(), p.height())));
    paintLines(painter, drawing.share, sheetToDevice, dotsPerMm);
    painter.setClipping(false);
    paintLines(painter, drawing.marks, sheetToDevice, dotsPerMm);
    painter.restore();
}

bool printSheets(QPrinter& printer, const ProfileTemplate& tmpl, const SheetLayout& layout, Paper paper) {
    printer.setPageSize(pageSize(paper));
    printer.setPageOrientation(layout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const double dotsPerMm = printer.resolution() / 25.4;
    for (std::size_t i = 0; i < layout.sheets.size(); ++i) {
        if (i > 0) printer.newPage();
        paintSheet(painter, tmpl, layout, layout.sheets[i], dotsPerMm);
    }
    return painter.end();
}

namespace {

// "Imprimer…" on Qt's print support: the print dialog of the desktop, then
// the sheets on the printer it set up.
class QtSheetPrinter final : public window::SheetPrinter {
public:
    QtSheetPrinter(Desktop& desktop, QWidget* owner) : desktop_(desktop), owner_(owner) {}

    bool choosePrinter(Paper paper, bool landscape, std::string_view name) override {
        paper_ = paper;
        printer_.setDocName(fromCp1252(name));
        // The dialog opens on the sheets' paper; the print keeps it.
        printer_.setPageSize(pageSize(paper));
        printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        return desktop_.runPrintDialog(owner_, printer_);
    }
    void printSheets(const ProfileTemplate& tmpl, const SheetLayout& layout) override {
        if (!normaprofil::printSheets(printer_, tmpl, layout, paper_)) throw window::CommandError(texts::printFailed);
    }

private:
    Desktop& desktop_;
    QWidget* owner_;
    QPrinter printer_{QPrinter::HighResolution};
    Paper paper_ = Paper::a4;
};

}  // namespace

TemplateDialog::TemplateDialog(TemplateAccess access, ProfileShape shape, std::string name, QWidget* parent)
    : QDialog(parent), access_(access), shape_(std::move(shape)), name_(std::move(name)) {
    setWindowTitle(dialogTitle);
    const window::TemplateSettings& settings = access_.commands.settings;
    chord_ = new QLineEdit(QString::fromStdString(frenchMillimetres(settings.chord)), this);
    paper_ = new QComboBox(this);
    for (const window::PaperChoice& choice : window::paperChoices) paper_->addItem(QString::fromLatin1(choice.label));
    paper_->setCurrentIndex(static_cast<int>(window::paperIndex(settings.paper)));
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

std::string TemplateDialog::chordText() const { return chord_->text().toStdString(); }

Paper TemplateDialog::paper() const {
    return window::paperChoices[static_cast<std::size_t>(std::max(0, paper_->currentIndex()))].paper;
}

void TemplateDialog::save() { access_.commands.saveClick(shape_, name_, chordText(), paper()); }

void TemplateDialog::print() {
    QtSheetPrinter printer(access_.desktop, this);
    access_.commands.printClick(shape_, name_, chordText(), paper(), printer);
}

}  // namespace normaprofil

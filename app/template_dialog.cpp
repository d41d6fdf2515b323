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

#include "busy_cursor.h"
#include "error_report.h"
#include "file_io.h"
#include "memo_text.h"
#include "template_writers.h"

namespace normaprofil {
namespace {

const QString dialogTitle = QStringLiteral("Gabarit");
const QString badChord =
    QStringLiteral("La corde doit \u00EAtre un nombre positif de millim\u00E8tres, au plus 10000 : ");
const QString badExtension = QStringLiteral("Le nom du gabarit doit finir par .pdf, .svg ou .dxf : ");
const FileDialogSettings templateDialogSettings{FileDialogSettings::Kind::Save,
                                                QStringLiteral("Gabarit PDF, SVG ou DXF"),
                                                QStringLiteral("*.pdf;*.svg;*.dxf"), QStringLiteral("pdf")};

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
            QPen pen(colour(layerColour(part.layer)), part.width * dotsPerMm, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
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
    painter.setClipRect(sheetToDevice.mapRect(QRectF(sheetMargin, sheetMargin, layout.width - 2 * sheetMargin,
                                                     layout.height - 2 * sheetMargin)));
    constexpr double reach = 1;
    const MmBox& v = sheet.view;
    paintLines(painter, tmpl.drawing, templateToDevice, {v.left - reach, v.bottom - reach, v.right + reach, v.top + reach},
               dotsPerMm);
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

TemplateDialog::TemplateDialog(Desktop& desktop, ProfileShape shape, std::string name, TemplateSettings& settings,
                               QWidget* parent)
    : QDialog(parent), desktop_(desktop), shape_(std::move(shape)), name_(std::move(name)), settings_(settings),
      saveDialog_(templateDialogSettings) {
    setWindowTitle(dialogTitle);
    chord_ = new QLineEdit(QString::fromStdString(frenchMillimetres(settings_.chord)), this);
    paper_ = new QComboBox(this);
    for (const PaperChoice& choice : papers) paper_->addItem(QString::fromLatin1(choice.label));
    for (std::size_t i = 0; i < std::size(papers); ++i) {
        if (papers[i].paper == settings_.paper) paper_->setCurrentIndex(static_cast<int>(i));
    }
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Corde (mm) :"), chord_);
    form->addRow(QStringLiteral("Papier :"), paper_);
    auto* buttons = new QDialogButtonBox(this);
    save_ = buttons->addButton(QStringLiteral("Enregistrer\u2026"), QDialogButtonBox::ActionRole);
    print_ = buttons->addButton(QStringLiteral("Imprimer\u2026"), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QStringLiteral("Fermer"), QDialogButtonBox::RejectRole);
    connect(save_, &QPushButton::clicked, this, &TemplateDialog::save);
    connect(print_, &QPushButton::clicked, this, &TemplateDialog::print);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

ProfileTemplate TemplateDialog::currentTemplate() {
    const QString typed = chord_->text().trimmed();
    const std::optional<double> chord = parseChord(typed.toStdString());
    if (!chord) throw CommandError(badChord + typed);
    settings_.chord = *chord;
    settings_.paper = papers[std::max(0, paper_->currentIndex())].paper;
    try {
        return makeTemplate(shape_, name_, *chord);
    } catch (const TemplateError& error) {
        throw CommandError(QString::fromUtf8(error.what()));
    }
}

void TemplateDialog::save() {
    runCommand(desktop_, this, [this] {
        const ProfileTemplate tmpl = currentTemplate();
        if (!saveDialog_.execute(desktop_, this)) return;
        const std::string path = filePath(saveDialog_.fileName());
        const std::optional<TemplateFormat> format = templateFormatOf(saveDialog_.fileName().toStdString());
        if (!format) throw CommandError(badExtension + saveDialog_.fileName());
        const BusyCursor busy;
        files::saveFile(path, templateFile(tmpl, *format, settings_.paper, name_));
    });
}

void TemplateDialog::print() {
    runCommand(desktop_, this, [this] {
        const ProfileTemplate tmpl = currentTemplate();
        const SheetLayout layout = layoutSheets(tmpl, settings_.paper);
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(fromCp1252(name_));
        // The dialog opens on the sheets' paper; the print keeps it, so the
        // tiling is the one of the saved PDF.
        printer.setPageSize(pageSize(settings_.paper));
        printer.setPageOrientation(layout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        if (!desktop_.runPrintDialog(this, printer)) return;
        const BusyCursor busy;
        printSheets(printer, tmpl, layout, settings_.paper);
    });
}

}  // namespace normaprofil

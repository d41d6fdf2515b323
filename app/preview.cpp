#include "preview.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPolygonF>
#include <QPushButton>
#include <cmath>
#include <memory>

#include "memo_text.h"
#include "profile_drawing.h"

namespace normaprofil {
namespace {

const QString previewEntry = QStringLiteral("Aper\u00E7u du profil");
const QString titleWord = QStringLiteral("Aper\u00E7u");
const QString templateEntry = QStringLiteral("Gabarit\u2026");
constexpr QSize initialSize(720, 300);
constexpr double captionGap = 8;

QColor colour(std::string_view hex) { return QColor(QLatin1String(hex.data(), static_cast<qsizetype>(hex.size()))); }

// Close enough to the last point drawn not to show apart from it.
bool overlaps(const QPointF& a, const QPointF& b) { return std::abs(a.x() - b.x()) < 0.5 && std::abs(a.y() - b.y()) < 0.5; }

// Points first to first + count - 1 on the canvas, less those within half a
// pixel of the one before: a dense listing costs what its picture shows.
QPolygonF canvasPoints(const ProfileShape& shape, const drawing::ProfileFrame& frame, std::size_t first,
                       std::size_t count) {
    QPolygonF line;
    for (std::size_t i = first; i < first + count; ++i) {
        const QPointF at(frame.x(shape.points[i].x), frame.y(shape.points[i].y));
        if (!line.isEmpty() && overlaps(at, line.back()) && i + 1 < first + count) continue;
        line << at;
    }
    return line;
}

}  // namespace

QString previewTitle(const QString& name) {
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? titleWord : titleWord + QStringLiteral(" \u2014 ") + trimmed;
}

ProfilePreview::ProfilePreview(QPlainTextEdit& memo, QWidget& owner, Desktop* desktop)
    : QWidget(&owner, Qt::Window), memo_(memo), desktop_(desktop) {
    resize(initialSize);
    if (desktop_ != nullptr) {
        templateButton_ = new QPushButton(templateEntry, this);
        templateButton_->setFocusPolicy(Qt::NoFocus);  // the main window keeps the keyboard
        connect(templateButton_, &QPushButton::clicked, this, [this] { openTemplateDialog(); });
    }
    // The main window keeps the keyboard: the picture follows its typing.
    setAttribute(Qt::WA_ShowWithoutActivating);
    follow_.setSingleShot(true);
    follow_.setInterval(followDelayMs);
    connect(&follow_, &QTimer::timeout, this, &ProfilePreview::refresh);
    connect(&memo_, &QPlainTextEdit::textChanged, this, &ProfilePreview::textChanged);
    // The text is read when the window is shown.
}

void ProfilePreview::textChanged() {
    // A hidden window reads the text when it is shown again.
    if (isVisible()) follow_.start();
}

void ProfilePreview::refresh() {
    follow_.stop();
    const LineList lines = memoLines(memo_);
    shape_ = readProfile(lines);
    name_ = std::string(lines.view(0));
    caption_ = fromCp1252(profileCaption(shape_));
    setWindowTitle(previewTitle(fromCp1252(lines.view(0))));
    update();
}

void ProfilePreview::showEvent(QShowEvent* event) {
    refresh();
    QWidget::showEvent(event);
}

void ProfilePreview::paintEvent(QPaintEvent*) {
    using namespace drawing;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), colour(backgroundColour));

    const double captionHeight = fontMetrics().height();
    const ProfileFrame frame = fitProfile(profileBounds(shape_), margin, margin, width() - 2 * margin,
                                          height() - 2 * margin - captionGap - captionHeight);

    painter.setPen(QPen(colour(chordColour), 1));
    painter.drawLine(QPointF(frame.x(0), frame.y(0)), QPointF(frame.x(1), frame.y(0)));

    const QPen upperPen(colour(upperColour), lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen lowerPen(colour(lowerColour), lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (shape_.upperCount() >= 2) {
        painter.setPen(upperPen);
        painter.drawPolyline(canvasPoints(shape_, frame, 0, shape_.upperCount()));
    }
    if (shape_.lowerCount() >= 2) {
        painter.setPen(lowerPen);
        painter.drawPolyline(canvasPoints(shape_, frame, shape_.leadingEdge, shape_.lowerCount()));
    }

    if (!shape_.points.empty()) {
        // All the dots as one path, one fill.
        QPainterPath dots;
        for (const QPointF& at : canvasPoints(shape_, frame, 0, shape_.points.size())) {
            dots.addEllipse(at, pointRadius, pointRadius);
        }
        painter.fillPath(dots, colour(pointColour));
        const ProfilePoint& first = shape_.points.front();
        painter.setPen(QPen(colour(firstPointColour), firstPointLineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(frame.x(first.x), frame.y(first.y)), firstPointRadius, firstPointRadius);
    }

    painter.setPen(colour(captionColour));
    const QRectF captionBox(0, height() - margin - captionHeight, width(), captionHeight);
    painter.drawText(captionBox, Qt::AlignCenter, caption_);
}

void ProfilePreview::resizeEvent(QResizeEvent* event) {
    // "Gabarit…" in the top right corner, over the margin.
    if (templateButton_ != nullptr) {
        templateButton_->adjustSize();
        templateButton_->move(width() - templateButton_->width() - 4, 4);
    }
    QWidget::resizeEvent(event);
}

TemplateDialog& ProfilePreview::openTemplateDialog() {
    refresh();
    auto* dialog = new TemplateDialog(*desktop_, shape_, name_, templateSettings_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return *dialog;
}

ProfilePreview& openPreview(QPlainTextEdit& memo, QWidget& owner, Desktop* desktop) {
    auto* preview = owner.findChild<ProfilePreview*>(QString(), Qt::FindDirectChildrenOnly);
    if (preview == nullptr) preview = new ProfilePreview(memo, owner, desktop);
    preview->show();
    preview->raise();
    return *preview;
}

QMenu* dataAreaMenu(QPlainTextEdit& memo, QWidget& owner, const QPoint& pos, Desktop* desktop) {
    QMenu* menu = memo.createStandardContextMenu(pos);
    auto* entry = new QAction(previewEntry, menu);
    QObject::connect(entry, &QAction::triggered, &owner, [&memo, &owner, desktop] { openPreview(memo, owner, desktop); });
    QAction* const first = menu->actions().value(0);
    menu->insertAction(first, entry);
    if (first != nullptr) menu->insertSeparator(first);
    return menu;
}

void addPreviewEntry(QPlainTextEdit& memo, QWidget& owner, Desktop* desktop) {
    memo.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&memo, &QWidget::customContextMenuRequested, &owner, [&memo, &owner, desktop](const QPoint& pos) {
        const std::unique_ptr<QMenu> menu(dataAreaMenu(memo, owner, pos, desktop));
        menu->exec(memo.viewport()->mapToGlobal(pos));
    });
}

}  // namespace normaprofil

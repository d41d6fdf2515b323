#include "preview.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPolygonF>
#include <QPushButton>
#include <cmath>
#include <memory>
#include <variant>

#include "french_texts.h"
#include "memo_text.h"
#include "profile_drawing.h"

namespace normaprofil {
namespace {

const QString previewEntry = QString::fromUtf8(texts::previewEntry);
const QString cleanEntry = QString::fromUtf8(texts::cleanEntry);
const QString templateEntry = QString::fromUtf8(texts::templateEntry);

QColor colour(std::string_view hex) { return QColor(QLatin1String(hex.data(), static_cast<qsizetype>(hex.size()))); }

// Close enough to the last point drawn not to show apart from it.
bool overlaps(const QPointF& a, const QPointF& b) {
    return std::abs(a.x() - b.x()) < 0.5 && std::abs(a.y() - b.y()) < 0.5;
}

// The points on the canvas, less those within half a pixel of the one
// before (the last is always kept): a dense listing costs what its picture
// shows.
QPolygonF canvasPoints(const std::vector<ProfilePoint>& points, const drawing::ProfileFrame& frame) {
    QPolygonF line;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF at(frame.x(points[i].x), frame.y(points[i].y));
        if (!line.isEmpty() && overlaps(at, line.back()) && i + 1 < points.size()) continue;
        line << at;
    }
    return line;
}

// One visitor from several lambdas.
template <class... Painters>
struct Overloaded : Painters... {
    using Painters::operator()...;
};
template <class... Painters>
Overloaded(Painters...) -> Overloaded<Painters...>;

}  // namespace

ProfilePreview::ProfilePreview(QPlainTextEdit& memo, QWidget& owner, std::optional<TemplateAccess> templates)
    : QWidget(&owner, Qt::Window), memo_(memo), templates_(templates) {
    resize(window::previewWidth, window::previewHeight);
    if (templates_) {
        templateButton_ = new QPushButton(templateEntry, this);
        templateButton_->setFocusPolicy(Qt::NoFocus);  // the main window keeps the keyboard
        connect(templateButton_, &QPushButton::clicked, this, [this] { openTemplateDialog(); });
    }
    // The main window keeps the keyboard: the picture follows its typing.
    setAttribute(Qt::WA_ShowWithoutActivating);
    follow_.setSingleShot(true);
    connect(&follow_, &QTimer::timeout, this, &ProfilePreview::refresh);
    connect(&memo_, &QPlainTextEdit::textChanged, this, [this] { model_.dataChanged(); });
    // The text is read when the window is shown.
}

QString ProfilePreview::caption() const { return fromCp1252(profileCaption(model_.shape())); }

std::string ProfilePreview::previewData() { return memoText(memo_); }

void ProfilePreview::startFollowTimer(unsigned ms) { follow_.start(static_cast<int>(ms)); }

void ProfilePreview::showPicture(std::string_view title) {
    setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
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
    const ProfilePicture& picture = model_.picture();
    painter.fillRect(rect(), colour(picture.background));

    const window::PreviewPlacement placement =
        window::placePicture(picture.bounds, width(), height(), fontMetrics().height());
    const ProfileFrame& frame = placement.frame;
    const auto at = [&frame](const ProfilePoint& p) { return QPointF(frame.x(p.x), frame.y(p.y)); };
    const auto paint = Overloaded{
        [&](const Line& line) {
            painter.setPen(QPen(colour(line.colour), line.width));
            painter.drawLine(at(line.from), at(line.to));
        },
        [&](const Polyline& line) {
            painter.setPen(QPen(colour(line.colour), line.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(canvasPoints(line.points, frame));
        },
        [&](const Dots& dots) {
            // All the dots as one path, one fill.
            QPainterPath path;
            for (const QPointF& centre : canvasPoints(dots.centres, frame))
                path.addEllipse(centre, dots.radius, dots.radius);
            painter.fillPath(path, colour(dots.colour));
        },
        [&](const Ring& ring) {
            painter.setPen(QPen(colour(ring.colour), ring.width));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(at(ring.centre), ring.radius, ring.radius);
        },
        [&](const Caption& caption) {
            painter.setPen(colour(caption.colour));
            const QRectF captionBox(0, placement.captionTop, width(), placement.captionBottom - placement.captionTop);
            painter.drawText(captionBox, Qt::AlignCenter, fromCp1252(caption.text));
        },
    };
    for (const Primitive& primitive : picture.primitives) std::visit(paint, primitive);
}

void ProfilePreview::resizeEvent(QResizeEvent* event) {
    // "Gabarit…" in the top right corner, over the margin.
    if (templateButton_ != nullptr) {
        templateButton_->adjustSize();
        templateButton_->move(width() - templateButton_->width() - window::previewButtonInset,
                              window::previewButtonInset);
    }
    QWidget::resizeEvent(event);
}

TemplateDialog& ProfilePreview::openTemplateDialog() {
    refresh();
    auto* dialog = new TemplateDialog(*templates_, model_.shape(), model_.name(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return *dialog;
}

ProfilePreview& openPreview(QPlainTextEdit& memo, QWidget& owner, std::optional<TemplateAccess> templates) {
    auto* preview = owner.findChild<ProfilePreview*>(QString(), Qt::FindDirectChildrenOnly);
    if (preview == nullptr) preview = new ProfilePreview(memo, owner, templates);
    preview->show();
    preview->raise();
    return *preview;
}

QMenu* dataAreaMenu(QPlainTextEdit& memo, QWidget& owner, const QPoint& pos, std::optional<TemplateAccess> templates,
                    std::function<void()> clean) {
    QMenu* menu = memo.createStandardContextMenu(pos);
    auto* entry = new QAction(previewEntry, menu);
    QObject::connect(entry, &QAction::triggered, &owner,
                     [&memo, &owner, templates] { openPreview(memo, owner, templates); });
    QAction* const first = menu->actions().value(0);
    menu->insertAction(first, entry);
    if (clean) {
        auto* cleaning = new QAction(cleanEntry, menu);
        QObject::connect(cleaning, &QAction::triggered, &owner, std::move(clean));
        menu->insertAction(first, cleaning);
    }
    if (first != nullptr) menu->insertSeparator(first);
    return menu;
}

void addPreviewEntry(QPlainTextEdit& memo, QWidget& owner, std::optional<TemplateAccess> templates,
                     std::function<void()> clean) {
    memo.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&memo, &QWidget::customContextMenuRequested, &owner,
                     [&memo, &owner, templates, clean](const QPoint& pos) {
                         const std::unique_ptr<QMenu> menu(dataAreaMenu(memo, owner, pos, templates, clean));
                         menu->exec(memo.viewport()->mapToGlobal(pos));
                     });
}

}  // namespace normaprofil

/*
 * Implements the preview window and the data area's context menu. ProfilePreview is the Qt side of
 * window::PreviewModel. Through the PreviewPort overrides, the model gets the text area's bytes
 * and learns whether the window is visible. It also uses the port to start or stop the single-shot
 * follow timer and to ask for a repaint under a new title. The timer's timeout calls refresh.
 * Every edit in the text area notifies the model, and showing the window rereads the text. The
 * "Gabarit…" and "Nervures…" buttons exist only when dialogs are given.
 */
#include "preview.h"

#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "french_texts.h"
#include "memo_text.h"
#include "picture_painter.h"

namespace normaprofil {
namespace {

// Built once, during static initialisation, from the UTF-8 texts.
const QString previewEntry = QString::fromUtf8(texts::previewMenuEntry);
const QString cleanEntry = QString::fromUtf8(texts::cleanMenuEntry);

// The text area's own entries with the texts and letters of the Win32
// window's, which has no "Rétablir": one menu in both windows.
void useOwnEditEntries(QMenu& menu) {
    // Matched by the object names Qt gives the actions of a text area's standard context menu. An
    // action whose name is not listed keeps Qt's text.
    const std::pair<const char*, const char*> entries[] = {
        {"edit-undo", texts::undoEntry},   {"edit-cut", texts::cutEntry},       {"edit-copy", texts::copyEntry},
        {"edit-paste", texts::pasteEntry}, {"edit-delete", texts::deleteEntry}, {"select-all", texts::selectAllEntry},
    };
    for (QAction* action : menu.actions()) {
        // Removing an action while looping is allowed here, because menu.actions() returned a copy
        // of the list.
        if (action->objectName() == QLatin1String("edit-redo")) {
            menu.removeAction(action);
            continue;
        }
        for (const auto& [name, text] : entries) {
            if (action->objectName() == QLatin1String(name)) action->setText(QString::fromUtf8(text));
        }
    }
}
const QString templateEntry = QString::fromUtf8(texts::templateEntry);
const QString ribsEntry = QString::fromUtf8(texts::ribsEntry);

}  // namespace

ProfilePreview::ProfilePreview(QPlainTextEdit& memo, QWidget& owner, std::optional<PreviewDialogs> dialogs)
    : QWidget(&owner, Qt::Window), memo_(memo), dialogs_(dialogs) {
    resize(window::previewWidth, window::previewHeight);
    if (dialogs_) {
        // The main window keeps the keyboard.
        ribsButton_ = new QPushButton(ribsEntry, this);
        ribsButton_->setFocusPolicy(Qt::NoFocus);
        connect(ribsButton_, &QPushButton::clicked, this, [this] { openRibDialog(); });
        templateButton_ = new QPushButton(templateEntry, this);
        templateButton_->setFocusPolicy(Qt::NoFocus);
        connect(templateButton_, &QPushButton::clicked, this, [this] { openTemplateDialog(); });
    }
    // The main window keeps the keyboard: the picture follows its typing.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Starting a running single-shot timer restarts it, so the refresh comes ms after the latest
    // start.
    follow_.setSingleShot(true);
    connect(&follow_, &QTimer::timeout, this, &ProfilePreview::refresh);
    // A change only notifies the model. Whether and when the text is reread is up to the model,
    // through the port's timer methods.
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
    // Refreshed before the base handler runs, so the first paint already shows the current text.
    refresh();
    QWidget::showEvent(event);
}

void ProfilePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The font height sets the caption band's height inside the placement.
    paintPicture(painter, model_.picture(), rect(), fontMetrics().height());
}

void ProfilePreview::resizeEvent(QResizeEvent* event) {
    // "Gabarit…" in the top right corner, over the margin, "Nervures…" beside it.
    if (templateButton_ != nullptr) {
        templateButton_->adjustSize();
        ribsButton_->adjustSize();
        // Buttons are placed right to left. With a width of 600, an inset of 8 and a template
        // button 80 wide, that button goes at x 512, and the ribs button ends 8 pixels left of it.
        // Both buttons are created together, so one null check covers both.
        const int right = width() - window::previewButtonInset;
        templateButton_->move(right - templateButton_->width(), window::previewButtonInset);
        ribsButton_->move(templateButton_->x() - window::previewButtonInset - ribsButton_->width(),
                          window::previewButtonInset);
    }
    QWidget::resizeEvent(event);
}

TemplateDialog& ProfilePreview::openTemplateDialog() {
    // Needs dialogs_ to hold a value, which is the case whenever the button exists. The reread
    // hands the dialog the shape and name of the text as it is now.
    refresh();
    auto* dialog =
        new TemplateDialog(TemplateAccess{dialogs_->templates, dialogs_->desktop}, model_.shape(), model_.name(), this);
    // With WA_DeleteOnClose the dialog deletes itself when closed, so the returned reference holds
    // only until then.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return *dialog;
}

RibDialog& ProfilePreview::openRibDialog() {
    // The root is the data area's profile, which the dialog reads itself.
    auto* dialog = new RibDialog(RibAccess{dialogs_->ribs, dialogs_->desktop}, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return *dialog;
}

ProfilePreview& openPreview(QPlainTextEdit& memo, QWidget& owner, std::optional<PreviewDialogs> dialogs) {
    // Reuses a ProfilePreview already among owner's direct children, so repeated calls show the
    // same window; memo and dialogs only count on the first call.
    auto* preview = owner.findChild<ProfilePreview*>(QString(), Qt::FindDirectChildrenOnly);
    if (preview == nullptr) preview = new ProfilePreview(memo, owner, dialogs);
    preview->show();
    preview->raise();
    return *preview;
}

QMenu* dataAreaMenu(QPlainTextEdit& memo, QWidget& owner, const QPoint& pos, std::optional<PreviewDialogs> dialogs,
                    std::function<void()> clean) {
    QMenu* menu = memo.createStandardContextMenu(pos);
    useOwnEditEntries(*menu);
    auto* entry = new QAction(previewEntry, menu);
    // Owner is the connection's context, so the slot dies with it. Memo and owner are captured by
    // reference and must outlive the menu.
    QObject::connect(entry, &QAction::triggered, &owner,
                     [&memo, &owner, dialogs] { openPreview(memo, owner, dialogs); });
    // The first standard entry, or null on an empty menu. Inserting before null appends, so the
    // order is preview, clean, then the standard entries.
    QAction* const first = menu->actions().value(0);
    menu->insertAction(first, entry);
    if (clean) {
        auto* cleaning = new QAction(cleanEntry, menu);
        QObject::connect(cleaning, &QAction::triggered, &owner, std::move(clean));
        menu->insertAction(first, cleaning);
    }
    // No separator when the menu had no standard entries to separate from.
    if (first != nullptr) menu->insertSeparator(first);
    return menu;
}

void addPreviewEntry(QPlainTextEdit& memo, QWidget& owner, std::optional<PreviewDialogs> dialogs,
                     std::function<void()> clean) {
    // With CustomContextMenu the widget emits customContextMenuRequested instead of showing its
    // own menu.
    memo.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&memo, &QWidget::customContextMenuRequested, &owner,
                     [&memo, &owner, dialogs, clean](const QPoint& pos) {
                         // exec blocks until the menu closes; the unique_ptr then deletes the
                         // menu, together with the actions it parents.
                         const std::unique_ptr<QMenu> menu(dataAreaMenu(memo, owner, pos, dialogs, clean));
                         menu->exec(memo.viewport()->mapToGlobal(pos));
                     });
}

}  // namespace normaprofil

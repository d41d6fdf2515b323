#include "file_drop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace normaprofil {
namespace {

// The file is read, never moved: a source that offers only a move (and
// would then delete its file) is refused.
std::optional<Qt::DropAction> readingAction(Qt::DropActions offered) {
    if (offered & Qt::CopyAction) return Qt::CopyAction;
    if (offered & Qt::LinkAction) return Qt::LinkAction;
    return std::nullopt;
}

}  // namespace

std::optional<QString> draggedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return std::nullopt;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) return url.toLocalFile();
    }
    return std::nullopt;
}

FileDrop::FileDrop(QWidget& window, std::function<void(const QString&)> open)
    : QObject(&window), open_(std::move(open)) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    for (QWidget* child : window.findChildren<QWidget*>()) child->installEventFilter(this);
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return QObject::eventFilter(watched, event);
    }
    auto* drop = static_cast<QDropEvent*>(event);
    const std::optional<QString> file = draggedFile(drop->mimeData());
    if (!file) return false;
    const std::optional<Qt::DropAction> action = readingAction(drop->possibleActions());
    if (!action) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(*action);
    drop->accept();
    if (type == QEvent::Drop) {
        // After the drop, so that the source is not kept waiting while the
        // file loads or a failure's message box is open.
        QTimer::singleShot(0, this, [open = open_, path = *file] { open(path); });
    }
    return true;
}

}  // namespace normaprofil

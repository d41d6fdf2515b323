#pragma once
// Files dropped on a window: anywhere on it, a dropped file opens once the
// drop is over; a drag of anything else (text, a web address) is left to
// the widget under the pointer, so text areas take dropped text as usual.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QMimeData;
class QWidget;

namespace normaprofil {

// The local file that dragged data carries (the first of several), or
// nothing.
std::optional<QString> draggedFile(const QMimeData* data);

class FileDrop final : public QObject {
public:
    // Takes the file drops on `window` and on the widgets it holds now;
    // `open` gets the file's path from the event loop, after the drop.
    FileDrop(QWidget& window, std::function<void(const QString&)> open);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> open_;
};

}  // namespace normaprofil

#pragma once
// The "Aperçu" window: a picture of the profile that the data area holds,
// which follows the area's text, and the entry of the data area's context
// menu that opens it.

#include <QString>
#include <QTimer>
#include <QWidget>

#include "profile_figures.h"
#include "profile_picture.h"

class QMenu;
class QPlainTextEdit;

namespace normaprofil {

class ProfilePreview : public QWidget {
    Q_OBJECT

public:
    // How long typing must pause before the picture follows the text.
    static constexpr int followDelayMs = 250;

    // A window of its own, showing `memo`'s profile; `owner` (the main
    // window) owns it, and `memo` must outlive it.
    ProfilePreview(QPlainTextEdit& memo, QWidget& owner);

    const ProfileShape& shape() const { return shape_; }
    const QString& caption() const { return caption_; }
    // Reads the data area again now.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void textChanged();

    QPlainTextEdit& memo_;
    QTimer follow_;
    ProfileShape shape_;
    drawing::ProfilePicture picture_;
    QString caption_;
};

// The title for the data area's line 0: "Aperçu — NAME", NAME trimmed, or
// "Aperçu" alone for an empty name.
QString previewTitle(const QString& name);

// The preview window of `owner` over `memo`, opened or, when it is open
// already, raised.
ProfilePreview& openPreview(QPlainTextEdit& memo, QWidget& owner);

// The data area's context menu at `pos` (in its viewport): "Aperçu du
// profil", a separator, then the text area's own entries. The caller owns it.
QMenu* dataAreaMenu(QPlainTextEdit& memo, QWidget& owner, const QPoint& pos);

// Gives `memo` that context menu.
void addPreviewEntry(QPlainTextEdit& memo, QWidget& owner);

}  // namespace normaprofil

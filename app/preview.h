#pragma once
// The "Aperçu" window: a picture of the profile that the data area holds,
// which follows the area's text, and the entry of the data area's context
// menu that opens it.

#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "profile_figures.h"
#include "profile_picture.h"
#include "template_dialog.h"

class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace normaprofil {

class ProfilePreview : public QWidget {
    Q_OBJECT

public:
    // How long typing must pause before the picture follows the text.
    static constexpr int followDelayMs = 250;

    // A window of its own, showing `memo`'s profile; `owner` (the main
    // window) owns it, and `memo` must outlive it. With the main window's
    // template commands, its "Gabarit…" button opens the template dialog.
    ProfilePreview(QPlainTextEdit& memo, QWidget& owner, std::optional<TemplateAccess> templates = std::nullopt);

    const ProfileShape& shape() const { return shape_; }
    const QString& caption() const { return caption_; }
    // Reads the data area again now.
    void refresh();

    // "Gabarit…", or null without template commands.
    QPushButton* templateButton() const { return templateButton_; }
    // Opens the template dialog (window-modal) on the profile shown.
    TemplateDialog& openTemplateDialog();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void textChanged();

    QPlainTextEdit& memo_;
    QTimer follow_;
    ProfileShape shape_;
    drawing::ProfilePicture picture_;
    std::string name_;  // the data area's line 0
    QString caption_;
    std::optional<TemplateAccess> templates_;
    QPushButton* templateButton_ = nullptr;
};

// The title for the data area's line 0: "Aperçu — NAME", NAME trimmed, or
// "Aperçu" alone for an empty name.
QString previewTitle(const QString& name);

// The preview window of `owner` over `memo`, opened or, when it is open
// already, raised.
ProfilePreview& openPreview(QPlainTextEdit& memo, QWidget& owner,
                            std::optional<TemplateAccess> templates = std::nullopt);

// The data area's context menu at `pos` (in its viewport): "Aperçu du
// profil", "Nettoyer" when `clean` is given, a separator, then the text
// area's own entries. The caller owns it.
QMenu* dataAreaMenu(QPlainTextEdit& memo, QWidget& owner, const QPoint& pos,
                    std::optional<TemplateAccess> templates = std::nullopt, std::function<void()> clean = {});

// Gives `memo` that context menu.
void addPreviewEntry(QPlainTextEdit& memo, QWidget& owner, std::optional<TemplateAccess> templates = std::nullopt,
                     std::function<void()> clean = {});

}  // namespace normaprofil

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
#include <string_view>

#include "preview_model.h"
#include "profile_figures.h"
#include "rib_dialog.h"
#include "template_dialog.h"

class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace normaprofil {

// What the preview's dialogs need of the main window: its template and rib
// commands, and the desktop for the print dialog. All outlive the window.
struct PreviewDialogs {
    window::TemplateCommands& templates;
    window::RibCommands& ribs;
    Desktop& desktop;
};

class ProfilePreview : public QWidget, private window::PreviewPort {
    Q_OBJECT

public:
    // A window of its own, showing `memo`'s profile; `owner` (the main
    // window) owns it, and `memo` must outlive it. With the main window's
    // template commands, its "Gabarit…" button opens the template dialog.
    ProfilePreview(QPlainTextEdit& memo, QWidget& owner, std::optional<PreviewDialogs> dialogs = std::nullopt);

    const ProfileShape& shape() const { return model_.shape(); }
    // The caption under the picture.
    QString caption() const;
    // Reads the data area again now.
    void refresh() { model_.refresh(); }

    // "Gabarit…" and "Nervures…", or null without the dialogs.
    QPushButton* templateButton() const { return templateButton_; }
    QPushButton* ribsButton() const { return ribsButton_; }
    // Opens the template dialog or the rib dialog (window-modal) on the
    // profile shown.
    TemplateDialog& openTemplateDialog();
    RibDialog& openRibDialog();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The model's port.
    std::string previewData() override;
    bool previewShown() override { return isVisible(); }
    void startFollowTimer(unsigned ms) override;
    void stopFollowTimer() override { follow_.stop(); }
    void showPicture(std::string_view title) override;

    QPlainTextEdit& memo_;
    QTimer follow_;
    window::PreviewModel model_{*this};
    std::optional<PreviewDialogs> dialogs_;
    QPushButton* templateButton_ = nullptr;
    QPushButton* ribsButton_ = nullptr;
};

// The preview window of `owner` over `memo`, opened or, when it is open
// already, raised.
ProfilePreview& openPreview(QPlainTextEdit& memo, QWidget& owner, std::optional<PreviewDialogs> dialogs = std::nullopt);

// The data area's context menu at `pos` (in its viewport): "Aperçu du
// profil", "Nettoyer" when `clean` is given, a separator, then the text
// area's own entries. The caller owns it.
QMenu* dataAreaMenu(QPlainTextEdit& memo, QWidget& owner, const QPoint& pos,
                    std::optional<PreviewDialogs> dialogs = std::nullopt, std::function<void()> clean = {});

// Gives `memo` that context menu.
void addPreviewEntry(QPlainTextEdit& memo, QWidget& owner, std::optional<PreviewDialogs> dialogs = std::nullopt,
                     std::function<void()> clean = {});

}  // namespace normaprofil

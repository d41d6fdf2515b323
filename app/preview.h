#pragma once
// The "Aperçu" window: a picture of the profile that the data area holds,
// which follows the area's text, and the entry of the data area's context
// menu that opens it.

#include <QString>
#include <QTimer>
#include <QWidget>

#include "profile_figures.h"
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
    // window) owns it, and `memo` must outlive it. With a desktop, its
    // "Gabarit…" button opens the template dialog.
    ProfilePreview(QPlainTextEdit& memo, QWidget& owner, Desktop* desktop = nullptr);

    const ProfileShape& shape() const { return shape_; }
    const QString& caption() const { return caption_; }
    // Reads the data area again now.
    void refresh();

    // "Gabarit…", or null without a desktop.
    QPushButton* templateButton() const { return templateButton_; }
    // Opens the template dialog (window-modal) on the profile shown.
    TemplateDialog& openTemplateDialog();
    const TemplateSettings& templateSettings() const { return templateSettings_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void textChanged();

    QPlainTextEdit& memo_;
    QTimer follow_;
    ProfileShape shape_;
    std::string name_;  // the data area's line 0
    QString caption_;
    Desktop* desktop_;
    QPushButton* templateButton_ = nullptr;
    TemplateSettings templateSettings_;  // kept while the program runs, as the preview is
};

// The title for the data area's line 0: "Aperçu — NAME", NAME trimmed, or
// "Aperçu" alone for an empty name.
QString previewTitle(const QString& name);

// The preview window of `owner` over `memo`, opened or, when it is open
// already, raised.
ProfilePreview& openPreview(QPlainTextEdit& memo, QWidget& owner, Desktop* desktop = nullptr);

// The data area's context menu at `pos` (in its viewport): "Aperçu du
// profil", a separator, then the text area's own entries. The caller owns it.
QMenu* dataAreaMenu(QPlainTextEdit& memo, QWidget& owner, const QPoint& pos, Desktop* desktop = nullptr);

// Gives `memo` that context menu.
void addPreviewEntry(QPlainTextEdit& memo, QWidget& owner, Desktop* desktop = nullptr);

}  // namespace normaprofil

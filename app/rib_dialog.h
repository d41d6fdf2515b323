#pragma once
// "Nervures…": the preview window's dialog for a wing panel, the Qt front
// end of the rib commands. Its controls are made from the layout's table;
// each change the user makes goes to the commands, and the view that they
// give back (window/rib_view.h) is applied to the controls, nothing more.

#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <array>
#include <vector>

#include "desktop.h"
#include "rib_commands.h"
#include "rib_dialog_layout.h"
#include "rib_view.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace normaprofil {

// What "Nervures…" needs of the main window: its rib commands, and the
// desktop for the print dialog. Both outlive the window.
struct RibAccess {
    window::RibCommands& commands;
    Desktop& desktop;
};

// One of the dialog's pictures, painted as the preview paints its profile.
class RibPictureView : public QWidget {
public:
    RibPictureView(const window::RibCommands& commands, window::RibPicture which, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const window::RibCommands& commands_;
    window::RibPicture which_;
};

// A text that never widens its column: on one line elided in the middle,
// or wrapped on up to `lines` lines and elided at the end of the last; the
// whole text in its tooltip when it is cut.
class FittedLabel : public QLabel {
public:
    FittedLabel(int lines, QWidget* parent);
    void setFullText(const QString& text);
    const QString& fullText() const { return full_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    int lines_;
    QString full_;
};

class RibDialog : public QDialog {
    Q_OBJECT

public:
    // Opened on the commands' settings, the root being the data area's profile.
    RibDialog(RibAccess access, QWidget* parent);

    // The controls of ribControls(), in its order.
    QWidget& control(std::size_t index) const { return *controls_[index]; }
    QLineEdit& field(window::RibField field) const;
    QCheckBox& section(window::RibSwitch section) const;
    QCheckBox& sameTipBox() const;
    QListWidget& sparList() const;
    QComboBox& faceBox() const;
    QLineEdit& sparField(window::SparField field) const;
    QComboBox& paperBox() const;
    QPushButton& button(window::RibButton button) const;
    RibPictureView& picture(window::RibPicture which) const { return *pictures_[static_cast<std::size_t>(which)]; }
    QPlainTextEdit& findings() const;
    // The line under a group that says what is wrong in it.
    FittedLabel& groupError(window::RibGroup group) const { return *errors_[static_cast<std::size_t>(group)]; }
    FittedLabel& rootLabel() const { return *root_; }
    FittedLabel& tipLabel() const { return *tip_; }
    // The view last applied.
    const window::RibView& view() const { return view_; }

private:
    QWidget* makeControl(const window::RibControlDesign& design);
    // Applies what a command changed: the view at once, the pictures
    // repainted, the checks once they are painted.
    void showUpdate(const window::RibUpdate& update);
    void apply(const window::RibView& view);
    void clicked(window::RibButton button);
    void finishChecks();
    // Opens at the size that shows everything whole, within the screen.
    void fitScreen();

    RibAccess access_;
    std::vector<QWidget*> controls_;
    std::array<RibPictureView*, 3> pictures_{};
    std::array<FittedLabel*, window::ribGroupCount> errors_{};
    FittedLabel* root_ = nullptr;
    FittedLabel* tip_ = nullptr;
    QTimer checks_;
    window::RibView view_;
    bool applying_ = false;  // the controls are being set, not changed by the user
};

}  // namespace normaprofil

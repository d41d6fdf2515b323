#pragma once
// "Nervures…": the preview window's dialog for a wing panel, the Qt front
// end of the rib commands: every setting of the wing file in its group, the
// root and tip ribs and the plan drawn as each change is typed, the checks'
// warnings, and the buttons that open and save the wing file, save the set
// or its plan and print it.

#include <QDialog>
#include <QTimer>
#include <array>
#include <vector>

#include "desktop.h"
#include "rib_commands.h"
#include "rib_dialog_layout.h"

class QCheckBox;
class QComboBox;
class QLabel;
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
    QPlainTextEdit& findings() const { return *findings_; }
    // The line under a group that says what is wrong in it.
    QLabel& groupError(window::RibGroup group) const { return *errors_[static_cast<std::size_t>(group)]; }
    QLabel& rootLabel() const { return *root_; }
    QLabel& tipLabel() const { return *tip_; }

private:
    QWidget* makeControl(const window::RibControlDesign& design);
    // Shows what a command changed: the fields anew after a wing file, the
    // errors, the pictures at once, the checks once they are painted.
    void showUpdate(const window::RibUpdate& update);
    void fill();
    void fillSpar();
    void showState();
    void clicked(window::RibButton button);
    void finishChecks();

    RibAccess access_;
    std::vector<QWidget*> controls_;
    std::vector<bool> wrong_;  // each control shown as wrong
    std::array<RibPictureView*, 3> pictures_{};
    std::array<QLabel*, window::ribGroupCount> errors_{};
    QPlainTextEdit* findings_ = nullptr;
    QLabel* root_ = nullptr;
    QLabel* tip_ = nullptr;
    QTimer checks_;
    bool filling_ = false;  // the controls are being set, not typed in
};

}  // namespace normaprofil

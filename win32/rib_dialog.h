#pragma once
// "Nervures…": the preview window's dialog for a wing panel, the Win32
// front end of the rib commands: every setting of the wing file in its
// group, the root and tip ribs and the plan painted with GDI as each change
// is typed, the checks' warnings, and the buttons that open and save the
// wing file, save the set or its plan and print it.

#include <windows.h>

#include <cstddef>
#include <vector>

#include "modal_dialog.h"
#include "rib_commands.h"
#include "rib_dialog_layout.h"

namespace normaprofil::win32 {

class Desktop;

// What "Nervures…" needs of the main window: its rib commands, and the
// desktop for the print dialog. Both outlive the window.
struct RibAccess {
    window::RibCommands& commands;
    Desktop& desktop;
};

class RibDialog final : public ModalDialog {
public:
    // The items besides the table's controls.
    enum Item : int {
        rootName = 1201,
        tipName,
        findingsEdit,
        rootPicture,
        tipPicture,
        planPicture,
        firstGroupBox = 1301,  // one a group, in RibGroup's order
        firstGroupError = 1401,
    };

    explicit RibDialog(RibAccess access) : access_(access) {}

    // Opens the dialog over the preview window `owner`, on the commands'
    // settings, the root being the data area's profile.
    bool open(HINSTANCE instance, HWND owner);

    // The id of the control at `index` of ribControls(); "Fermer" is Cancel.
    static int controlId(std::size_t index);
    HWND control(std::size_t index) const { return item(controlId(index)); }
    HWND field(window::RibField field) const;
    HWND section(window::RibSwitch section) const;
    HWND sparField(window::SparField field) const;
    HWND button(window::RibButton button) const;
    HWND control(window::RibControlKind kind) const;
    HWND picture(window::RibPicture which) const { return item(rootPicture + static_cast<int>(which)); }
    HWND groupError(window::RibGroup group) const { return item(firstGroupError + static_cast<int>(group)); }
    // Whether the edit shows a wrong value.
    bool shownWrong(HWND edit) const;

private:
    void opened() override;
    void command(int id, int notification) override;
    bool message(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

    // Shows what a command changed: the fields anew after a wing file, the
    // errors, the pictures at once, the checks once they are painted.
    void showUpdate(const window::RibUpdate& update);
    void fill();
    void fillSpar();
    void showState();
    void control(std::size_t index, int notification);
    void clicked(window::RibButton which);
    std::size_t indexOf(int id) const;

    RibAccess access_;
    std::vector<bool> wrong_;  // of each control of the table
    HBRUSH wrongBrush_ = nullptr;
    bool filling_ = false;  // the controls are being set, not typed in
};

}  // namespace normaprofil::win32

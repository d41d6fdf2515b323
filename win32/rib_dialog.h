#pragma once
// "Nervures…": the preview window's dialog for a wing panel, the Win32
// front end of the rib commands. Its controls are made from the layout's
// table, in dialog units; each change the user makes goes to the commands,
// and the view that they give back (window/rib_view.h) is applied to the
// controls, nothing more. The pictures are painted with GDI.

#include <windows.h>

#include <cstddef>
#include <vector>

#include "modal_dialog.h"
#include "rib_commands.h"
#include "rib_dialog_layout.h"
#include "rib_view.h"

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
    HWND findings() const { return control(window::RibControlKind::findings); }
    // Whether the edit shows a wrong value.
    bool shownWrong(HWND edit) const;
    // The view last applied.
    const window::RibView& view() const { return view_; }

private:
    void opened() override;
    void command(int id, int notification) override;
    bool message(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

    // Applies what a command changed: the view at once, the pictures
    // repainted, the checks once they are painted.
    void showUpdate(const window::RibUpdate& update);
    void apply(const window::RibView& view);
    void finishChecks();
    void control(std::size_t index, int notification);
    void clicked(window::RibButton which);
    std::size_t indexOf(int id) const;

    RibAccess access_;
    window::RibView view_;
    HBRUSH wrongBrush_ = nullptr;
    bool applying_ = false;  // the controls are being set, not changed by the user
};

}  // namespace normaprofil::win32

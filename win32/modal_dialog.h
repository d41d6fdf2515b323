#pragma once
// The program's own dialog boxes ("Gabarit…", "Nervures…"),
// described by their controls in dialog units, built in memory and run
// window-modal: the window that opens one and the windows that own it take
// no input until it closes, while the message loop hands it its keys (Tab
// between its controls, Enter for its default button, Escape to close).

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace normaprofil::win32 {

// The identifier of a control that nothing addresses, such as a label.
inline constexpr int unnamedItem = 0xFFFF;

struct DialogItem {
    int id;
    const wchar_t* windowClass;  // L"BUTTON", L"EDIT", L"STATIC", L"COMBOBOX"...
    std::string text;            // UTF-8
    DWORD style;                 // besides WS_CHILD | WS_VISIBLE
    short x, y, width, height;   // dialog units
};

struct DialogDesign {
    std::string title;  // UTF-8
    short width, height;
    std::vector<DialogItem> items;  // in tab order
};

// The bytes of an in-memory dialog template (DLGTEMPLATEEX) for `design`,
// in the shell's dialog font.
std::vector<WORD> dialogTemplate(const DialogDesign& design);

class ModalDialog {
public:
    ModalDialog() = default;
    virtual ~ModalDialog();
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    // Opens the dialog over `owner`, which with every window that owns it
    // takes no input until the dialog closes; false when it cannot be made.
    bool open(HINSTANCE instance, HWND owner, const DialogDesign& design);
    // Closes it and gives the owners their input back.
    void close();

    HWND handle() const { return dialog_; }
    HWND item(int id) const { return dialog_ == nullptr ? nullptr : GetDlgItem(dialog_, id); }
    std::string itemText(int id) const;  // UTF-8

protected:
    // Once the controls exist, before the dialog shows.
    virtual void opened() {}
    // A control's notification (WM_COMMAND); Cancel (Escape, the close
    // box) closes the dialog before it comes here.
    virtual void command(int id, int notification) = 0;
    // Any other message, as a dialog procedure takes it: true when handled,
    // `result` then its answer (a brush for WM_CTLCOLOR..., TRUE for most).
    virtual bool message(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);

private:
    static INT_PTR CALLBACK procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    HWND dialog_ = nullptr;
    std::vector<HWND> disabled_;  // the owners it disabled, enabled again when it closes
};

// Whether `window` is a dialog box, to which the message loop hands its keys.
bool isDialogBox(HWND window);

}  // namespace normaprofil::win32

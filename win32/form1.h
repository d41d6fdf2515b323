#pragma once
// The main window on the Win32 API: the controls of the designed layout,
// the port through which the shared commands reach them, and the messages
// that start the commands.

// First: the other Windows headers build on it.
#include <windows.h>

#include <shellapi.h>

#include <array>
#include <memory>
#include <string>

#include "desktop.h"
#include "form1_layout.h"
#include "form_commands.h"
#include "port.h"
#include "rib_commands.h"
#include "template_commands.h"

namespace normaprofil::win32 {

using window::ControlDesign;
using window::FormControl;

// The controls' identifiers, which their notifications carry: from 101 on,
// in the table's order.
enum ControlId : int { Btquit = 101, Btpaste, Btlec, Btenr, Btverif, Memo1, Memo2 };
constexpr ControlId controlId(FormControl control) {
    return static_cast<ControlId>(Btquit + static_cast<int>(control));
}
static_assert(controlId(FormControl::Memo2) == Memo2 && controlId(FormControl::Btenr) == Btenr);

class ProfilePreview;

// Sent to the window to open a file named at start, once it is on screen.
inline constexpr UINT openStartFileMessage = WM_APP + 1;

class TForm1 final : public window::Port {
public:
    // `desktop` must outlive the window; `programPath` (UTF-8) gives the
    // application title.
    TForm1(HINSTANCE instance, Desktop& desktop, const std::string& programPath);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Creates the window at its designed placement and shows it.
    HWND create(int showCommand);
    HWND handle() const { return window_; }
    HWND control(ControlId id) const;
    window::FormCommands& commands() { return commands_; }
    // What the preview's "Gabarit…" and "Nervures…" dialogs do.
    window::TemplateCommands& templateCommands() { return templates_; }
    window::RibCommands& ribCommands() { return ribs_; }
    // The preview window, once "Aperçu du profil" has opened it.
    ProfilePreview* preview() const { return preview_.get(); }
    void openPreview();
    // Opens `path` when the message loop next runs, as Lecture opens a file.
    void openStartFile(const std::wstring& path);

    // The port.
    std::string memoText(window::Memo memo) override;
    void setMemoText(window::Memo memo, std::string_view text) override;
    void scrollMemoToTop(window::Memo memo) override;
    void showMemoLine(window::Memo memo, std::size_t line) override;
    void setSaveEnabled(bool enabled) override;
    bool saveEnabled() override;
    std::optional<std::string> runFileDialog(const window::FileDialogSettings& settings,
                                             const std::string& offered) override;
    void showMessage(std::string_view caption, std::string_view text, window::MessageIcon icon) override;
    window::Answer askQuestion(std::string_view caption, std::string_view text) override;
    std::optional<std::string> clipboardText() override;
    void setBusy(bool busy) override;
    void closeWindow() override;

private:
    friend void registerWindowClasses(HINSTANCE instance);
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls();
    void layOut();
    void paintPanels();
    bool command(int id, int notification);
    void moveFocus(WPARAM wParam, LPARAM lParam);
    void showDataMenu(LPARAM at);
    void dropFiles(HDROP drop);
    void dataChanged();
    int scaled(int designPixels) const;
    HWND memoWindow(window::Memo memo) const;
    // The window over which a dialog or a message box opens: the one the
    // user works in (the main window or one of its dialogs), so that it
    // takes no input while the box is open.
    HWND dialogOwner() const;

    HINSTANCE instance_;
    Desktop& desktop_;
    window::FormCommands commands_;
    window::TemplateCommands templates_;
    window::RibCommands ribs_;
    HWND window_ = nullptr;
    int dpi_ = window::designDpi;
    std::array<HFONT, window::fontDesigns.size()> fonts_{};
    HBRUSH diagnosticsBrush_ = nullptr;
    HCURSOR cursorBeforeBusy_ = nullptr;
    HWND focusWhileInactive_ = nullptr;
    bool busy_ = false;
    std::wstring startFile_;
    std::unique_ptr<ProfilePreview> preview_;
};

// Registers the window classes of the program; once, before any window.
void registerWindowClasses(HINSTANCE instance);

// Hands one message to the window's keyboard handling (Tab between the
// controls, Enter on a button) or to its control. The message loop and the
// tests use it alike.
void dispatchMessage(HWND window, MSG& message);

// Runs the message loop until the window closes; the program's exit code.
int runMessageLoop(HWND window);

}  // namespace normaprofil::win32

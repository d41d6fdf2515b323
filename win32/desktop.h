#pragma once
// What the Win32 window asks of the desktop: the common file dialogs, the
// message box, the clipboard and the print dialog. The program uses the real ones
// (Win32Desktop); tests put a scripted one in their place so that nothing
// blocks.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "port.h"
#include "profile_template.h"
#include "sheet_printer.h"

namespace normaprofil::win32 {

class Desktop {
public:
    virtual ~Desktop() = default;
    // Runs a file dialog modally over `owner`, offering `offered` (UTF-8,
    // empty the first time). The chosen file's full path, or nothing.
    virtual std::optional<std::string> runFileDialog(HWND owner, const window::FileDialogSettings& settings,
                                                     const std::string& offered) = 0;
    // A modal box with one OK button; texts in UTF-8.
    virtual void showMessage(HWND owner, std::string_view caption, std::string_view text, window::MessageIcon icon) = 0;
    // The clipboard's text (CF_UNICODETEXT), or nothing when it holds none.
    // A modal box asking `text` with Yes, No and Cancel (in the language
    // of Windows: "Oui", "Non", "Annuler" on a French one), Yes the default.
    virtual window::Answer askQuestion(HWND owner, std::string_view caption, std::string_view text) = 0;
    virtual std::optional<std::wstring> clipboardText(HWND owner) = 0;
    // Runs the print dialog over `owner`, opened on `paper` in the given
    // orientation; the printer chosen, set to that paper and orientation,
    // or nothing when the user did not ask to print.
    virtual std::optional<PrintTarget> runPrintDialog(HWND owner, Paper paper, bool landscape) = 0;
};

class Win32Desktop final : public Desktop {
public:
    std::optional<std::string> runFileDialog(HWND owner, const window::FileDialogSettings& settings,
                                             const std::string& offered) override;
    void showMessage(HWND owner, std::string_view caption, std::string_view text, window::MessageIcon icon) override;
    window::Answer askQuestion(HWND owner, std::string_view caption, std::string_view text) override;
    std::optional<std::wstring> clipboardText(HWND owner) override;
    std::optional<PrintTarget> runPrintDialog(HWND owner, Paper paper, bool landscape) override;
};

// The filter of a file dialog as the common dialogs take it: description,
// NUL, patterns, NUL, and a second NUL to end the list.
std::wstring dialogFilter(const window::FileDialogSettings& settings);

// The flags of a file dialog: the read-only check box hidden, any name
// accepted (also of a file that does not exist), no question before a file
// is replaced; the dialog may be resized.
DWORD dialogFlags(const window::FileDialogSettings& settings);

}  // namespace normaprofil::win32

/*
 * Carries out the desktop's requests with the real Win32 dialogs and clipboard. File names come in
 * as UTF-8, are widened into a fixed zero-filled buffer for the common dialogs, and go back out as
 * UTF-8. The clipboard is opened with a few retries and read only as Unicode text, up to its NUL.
 * The print dialog is run twice: first silently, to get the default printer's settings and set
 * them to the sheets' paper, then shown to the user. The device name and settings chosen then go
 * to openPrinter.
 */
#include "desktop.h"

// The print dialog's declarations need the COM interfaces first.
#include <objbase.h>

#include <commdlg.h>

#include <vector>

#include "wide_text.h"

namespace normaprofil::win32 {
namespace {

// Room for the longest path that the system takes.
constexpr DWORD pathRoom = 32768;

}  // namespace

// The NULs appended to the std::wstring count in its length, so c_str() ends the list with the
// needed double NUL plus its own terminator.
std::wstring dialogFilter(const window::FileDialogSettings& settings) {
    std::wstring filter = wideText(settings.filterDescription);
    filter += L'\0';
    filter += wideText(settings.filterPatterns);
    filter += L'\0';
    filter += L'\0';
    return filter;
}

// Every dialog gets the Explorer look, a hidden read-only box, resizing and an unchanged current
// directory; the overwrite prompt is added only when confirmOverwrite is set.
DWORD dialogFlags(const window::FileDialogSettings& settings) {
    const DWORD overwrite = settings.confirmOverwrite ? DWORD{OFN_OVERWRITEPROMPT} : 0;
    return OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR | overwrite;
}

std::optional<std::string> Win32Desktop::runFileDialog(HWND owner, const window::FileDialogSettings& settings,
                                                       const std::string& offered) {
    const std::wstring filter = dialogFilter(settings);
    const std::wstring extension = wideText(settings.defaultExtension);
    std::vector<wchar_t> file(pathRoom, L'\0');
    const std::wstring offeredWide = wideText(offered);
    // The buffer is already zero-filled, so the copied name ends with a NUL; a name of pathRoom
    // characters or more is not copied, and the dialog opens with no name.
    if (offeredWide.size() < pathRoom) offeredWide.copy(file.data(), offeredWide.size());

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    // Filter indices count from 1, so this picks the one description and pattern pair.
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = pathRoom;
    // A null default extension means a typed name without one is taken as it is.
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    dialog.Flags = dialogFlags(settings);
    const BOOL chosen =
        settings.kind == window::FileDialogSettings::Kind::Open ? GetOpenFileNameW(&dialog) : GetSaveFileNameW(&dialog);
    // Cancel and dialog errors alike give nothing; otherwise the path is read from the buffer up
    // to its NUL.
    if (!chosen) return std::nullopt;
    return utf8Text(file.data());
}

void Win32Desktop::showMessage(HWND owner, std::string_view caption, std::string_view text, window::MessageIcon icon) {
    // Only Stop shows an icon; any other MessageIcon gives a plain box.
    const UINT style = MB_OK | (icon == window::MessageIcon::Stop ? MB_ICONSTOP : 0u);
    MessageBoxW(owner, wideText(text).c_str(), wideText(caption).c_str(), style);
}

window::Answer Win32Desktop::askQuestion(HWND owner, std::string_view caption, std::string_view text) {
    switch (MessageBoxW(owner, wideText(text).c_str(), wideText(caption).c_str(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: return window::Answer::yes;
    case IDNO: return window::Answer::no;
    // Any other result, such as IDCANCEL from Cancel or Escape, or 0 from a failed box, counts as
    // cancel.
    default: break;
    }
    return window::Answer::cancel;
}

std::optional<std::wstring> Win32Desktop::clipboardText(HWND owner) {
    // Another program may hold the clipboard for a moment.
    bool open = false;
    // At most ten tries, with a 20 ms pause after each failure, before giving up with nothing.
    for (int attempt = 0; attempt < 10 && !(open = OpenClipboard(owner) != 0); ++attempt) Sleep(20);
    if (!open) return std::nullopt;
    std::optional<std::wstring> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        // No Unicode text on the clipboard, or a block that cannot be locked, gives nothing; the
        // clipboard is still closed below.
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The text ends at its NUL, and never beyond the block.
            const std::size_t room = GlobalSize(data) / sizeof(wchar_t);
            std::size_t length = 0;
            while (length < room && chars[length] != L'\0') ++length;
            text.emplace(chars, length);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

namespace {

// A print dialog's handles, freed at the end.
struct PrintDialogHandles {
    HGLOBAL devMode = nullptr;
    HGLOBAL devNames = nullptr;
    PrintDialogHandles() = default;
    PrintDialogHandles(const PrintDialogHandles&) = delete;
    PrintDialogHandles& operator=(const PrintDialogHandles&) = delete;
    // Frees whatever handles the struct holds when runPrintDialog returns, whichever way it
    // returns.
    ~PrintDialogHandles() {
        if (devMode != nullptr) GlobalFree(devMode);
        if (devNames != nullptr) GlobalFree(devNames);
    }
};

// The settings both calls share: no page range, selection or current-page choices, copies and
// collation kept in the DEVMODE, and the General page first. Callers add their own flags.
PRINTDLGEXW printDialog(HWND owner, DWORD flags) {
    PRINTDLGEXW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.Flags = flags | PD_NOPAGENUMS | PD_NOSELECTION | PD_NOCURRENTPAGE | PD_USEDEVMODECOPIESANDCOLLATE;
    dialog.nStartPage = START_PAGE_GENERAL;
    return dialog;
}

}  // namespace

std::optional<PrintTarget> Win32Desktop::runPrintDialog(HWND owner, Paper paper, bool landscape) {
    PrintDialogHandles handles;
    // The default printer's settings, on the sheets' paper, for the dialog
    // to open on; without a default printer it opens on its own.
    PRINTDLGEXW defaults = printDialog(owner, PD_RETURNDEFAULT | PD_NOWARNING);
    // PD_RETURNDEFAULT shows no dialog. The returned handles become owned by handles, and the
    // paper and orientation are written into the DEVMODE before the visible dialog reads it.
    if (PrintDlgExW(&defaults) == S_OK && defaults.hDevMode != nullptr) {
        handles.devMode = defaults.hDevMode;
        handles.devNames = defaults.hDevNames;
        if (auto* mode = static_cast<DEVMODEW*>(GlobalLock(handles.devMode))) {
            setPaper(*mode, paper, landscape);
            GlobalUnlock(handles.devMode);
        }
    } else {
        // On failure handles owns nothing, so any handle the call still returned is freed here.
        if (defaults.hDevMode != nullptr) GlobalFree(defaults.hDevMode);
        if (defaults.hDevNames != nullptr) GlobalFree(defaults.hDevNames);
    }

    PRINTDLGEXW dialog = printDialog(owner, 0);
    dialog.hDevMode = handles.devMode;
    dialog.hDevNames = handles.devNames;
    const HRESULT result = PrintDlgExW(&dialog);
    // The dialog may have replaced the handles it was given.
    handles.devMode = dialog.hDevMode;
    handles.devNames = dialog.hDevNames;
    // Cancel, Apply without printing, an error, or no device names all end without a printer;
    // handles still frees what the dialog left.
    if (result != S_OK || dialog.dwResultAction != PD_RESULT_PRINT || handles.devNames == nullptr) return std::nullopt;

    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(handles.devNames));
    if (names == nullptr) return std::nullopt;
    // wDeviceOffset counts wide characters from the start of the block, so the name is copied out
    // before the block is unlocked.
    const std::wstring device = reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset;
    GlobalUnlock(handles.devNames);
    // The settings stay locked while openPrinter reads them; a null pointer is passed when the
    // dialog returned none.
    const auto* mode = handles.devMode != nullptr ? static_cast<const DEVMODEW*>(GlobalLock(handles.devMode)) : nullptr;
    // "FILE:" has the system ask for the name of the file to print to.
    std::optional<PrintTarget> target =
        openPrinter(device, mode, paper, landscape, (dialog.Flags & PD_PRINTTOFILE) != 0 ? L"FILE:" : L"");
    if (mode != nullptr) GlobalUnlock(handles.devMode);
    return target;
}

}  // namespace normaprofil::win32

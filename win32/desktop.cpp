#include "desktop.h"

#include <commdlg.h>

#include <vector>

#include "wide_text.h"

namespace normaprofil::win32 {
namespace {

// Room for the longest path that the system takes.
constexpr DWORD pathRoom = 32768;

}  // namespace

std::wstring dialogFilter(const window::FileDialogSettings& settings) {
    std::wstring filter = wideText(settings.filterDescription);
    filter += L'\0';
    filter += wideText(settings.filterPatterns);
    filter += L'\0';
    filter += L'\0';
    return filter;
}

DWORD dialogFlags(const window::FileDialogSettings&) {
    return OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
}

std::optional<std::string> Win32Desktop::runFileDialog(HWND owner, const window::FileDialogSettings& settings,
                                                       const std::string& offered) {
    const std::wstring filter = dialogFilter(settings);
    const std::wstring extension = wideText(settings.defaultExtension);
    std::vector<wchar_t> file(pathRoom, L'\0');
    const std::wstring offeredWide = wideText(offered);
    if (offeredWide.size() < pathRoom) offeredWide.copy(file.data(), offeredWide.size());

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = pathRoom;
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    dialog.Flags = dialogFlags(settings);
    const BOOL chosen =
        settings.kind == window::FileDialogSettings::Kind::Open ? GetOpenFileNameW(&dialog) : GetSaveFileNameW(&dialog);
    if (!chosen) return std::nullopt;
    return utf8Text(file.data());
}

void Win32Desktop::showMessage(HWND owner, std::string_view caption, std::string_view text, window::MessageIcon icon) {
    const UINT style = MB_OK | (icon == window::MessageIcon::Stop ? MB_ICONSTOP : 0u);
    MessageBoxW(owner, wideText(text).c_str(), wideText(caption).c_str(), style);
}

std::optional<std::wstring> Win32Desktop::clipboardText(HWND owner) {
    // Another program may hold the clipboard for a moment.
    bool open = false;
    for (int attempt = 0; attempt < 10 && !(open = OpenClipboard(owner) != 0); ++attempt) Sleep(20);
    if (!open) return std::nullopt;
    std::optional<std::wstring> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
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

}  // namespace normaprofil::win32

// normaprofil.exe: the window that turns an airfoil coordinate listing into
// a normalised ".dat" file, on the Win32 API.

// First: the other Windows headers build on it.
#include <windows.h>

#include <shellapi.h>

#include <string>

#include "desktop.h"
#include "file_io.h"
#include "form1.h"
#include "wide_text.h"

namespace {

std::wstring programPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// The file named first on the command line, as a full path, or nothing.
// Further arguments are ignored.
std::wstring startFile() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr) return {};
    std::wstring named = count >= 2 ? arguments[1] : L"";
    LocalFree(arguments);
    if (named.empty()) return named;
    const DWORD room = GetFullPathNameW(named.c_str(), 0, nullptr, nullptr);
    std::wstring full(room, L'\0');
    const DWORD length = GetFullPathNameW(named.c_str(), room, full.data(), nullptr);
    if (length == 0 || length >= room) return named;
    full.resize(length);
    return full;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    normaprofil::files::holdStandardStreams();
    using namespace normaprofil::win32;
    registerWindowClasses(instance);
    Win32Desktop desktop;
    // The main window: the form TForm1 of form1_layout.h, with the data area Memo1.
    TForm1 Form1(instance, desktop, utf8Text(programPath()));
    HWND window = Form1.create(showCommand);
    if (window == nullptr) return 1;
    const std::wstring file = startFile();
    if (!file.empty()) Form1.openStartFile(file);
    return runMessageLoop(window) == 0 ? 0 : 1;
}

// Standard error on Windows.

#include <windows.h>

#include <algorithm>
#include <string>

#include "console.h"
#include "file_io.h"

namespace normaprofil::cli {

// UTF-8 bytes to a file or a pipe; to a console, the same text in UTF-16,
// which it shows whatever its code page.
void writeStandardError(std::string_view bytes) {
    const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE || bytes.empty()) return;
    DWORD mode = 0;
    if (::GetConsoleMode(error, &mode)) {
        const int size = static_cast<int>(std::min<std::size_t>(bytes.size(), INT32_MAX));
        const int length = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, nullptr, 0);
        if (length <= 0) return;
        std::wstring text(static_cast<std::size_t>(length), L'\0');
        ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, text.data(), length);
        std::wstring_view rest = text;
        while (!rest.empty()) {
            DWORD written = 0;
            const auto chunk = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 16 * 1024));
            if (!::WriteConsoleW(error, rest.data(), chunk, &written, nullptr) || written == 0) return;
            rest.remove_prefix(written);
        }
        return;
    }
    // A failure here cannot be reported anywhere.
    static_cast<void>(files::writeStandardErrorBytes(bytes));
}

}  // namespace normaprofil::cli

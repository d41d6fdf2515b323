// Standard error on Windows.

#include <windows.h>

#include <algorithm>
#include <string>

#include "console.h"
#include "file_io.h"
#include "utf8.h"

namespace normaprofil::cli {

// UTF-8 bytes to a file or a pipe; to a console, the same text in UTF-16,
// which it shows whatever its code page.
void writeStandardError(std::string_view bytes) {
    const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE || bytes.empty()) return;
    DWORD mode = 0;
    if (::GetConsoleMode(error, &mode)) {
        // Messages are made valid UTF-8 before they come here; a stray byte
        // would show as U+FFFD.
        const std::wstring wide = *text::wideOf(bytes, text::InvalidUtf8::replace);
        std::wstring_view rest = wide;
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

#pragma once
// What the Windows platform files share. Paths are UTF-8 in the layer and
// UTF-16 towards the system, so that any file name works whatever the
// user's code page.

#include <windows.h>

#include <optional>
#include <string>
#include <utility>

#include "path_parts.h"
#include "platform.h"
#include "utf8.h"

namespace normaprofil::files::platform::win32 {

// Windows has no code of its own for "this is a folder" when a file was
// expected; this one ("not supported on a directory") says it.
inline constexpr DWORD isFolderCode = 336;

// Larger single reads and writes can fail on some consoles and pipes.
inline constexpr DWORD maxWrite = 64 * 1024;
inline constexpr DWORD maxRead = 1u << 30;

inline HANDLE handleOf(Handle file) { return reinterpret_cast<HANDLE>(file); }
inline Handle fromHandle(HANDLE file) { return reinterpret_cast<Handle>(file); }

inline ErrorCode lastError() {
    const DWORD code = ::GetLastError();
    // A failure without a code still is a failure.
    return code == 0 ? static_cast<ErrorCode>(ERROR_GEN_FAILURE) : static_cast<ErrorCode>(code);
}

// A path that is not valid UTF-8 names no file: refused, not guessed at.
inline ErrorCode toWide(const std::string& utf8, std::wstring& wide) {
    std::optional<std::wstring> converted = text::wideOf(utf8, text::InvalidUtf8::refuse);
    if (!converted) return ERROR_NO_UNICODE_TRANSLATION;
    wide = std::move(*converted);
    return 0;
}

// A lone surrogate in a name from the system becomes U+FFFD.
inline std::string toUtf8(const std::wstring& wide) { return text::utf8Of(wide); }

// The path of the file `name` in the target's folder.
inline std::string beside(const Target& target, const std::string& name) {
    return std::string(text::folderPart(target.path)) + name;
}

}  // namespace normaprofil::files::platform::win32

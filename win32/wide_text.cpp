/*
 * Converts UTF-8 to UTF-16 and back with two calls to the system each: one to size the result, one
 * to fill it. An empty input gives an empty result without calling the system.
 */
#include "wide_text.h"

#include <windows.h>

#include <climits>
#include <stdexcept>

namespace normaprofil::win32 {
namespace {

int apiLength(std::size_t size) {
    // The Win32 calls take an int length, so longer texts throw instead of being cut off.
    if (size > static_cast<std::size_t>(INT_MAX)) throw std::length_error("text too long for the Win32 API");
    return static_cast<int>(size);
}

}  // namespace

std::wstring wideText(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int length = apiLength(utf8.size());
    // If the call fails, needed is 0 and the result is an empty string.
    const int needed = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(needed), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), needed);
    return wide;
}

std::string utf8Text(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int length = apiLength(wide.size());
    const int needed = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), needed, nullptr, nullptr);
    return utf8;
}

}  // namespace normaprofil::win32

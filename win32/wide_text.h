#pragma once
// UTF-8 to the UTF-16 of the Win32 API and back, for paths and the texts
// that the program shows.

#include <string>
#include <string_view>

namespace normaprofil::win32 {

std::wstring wideText(std::string_view utf8);
std::string utf8Text(std::wstring_view wide);

// A text area's UTF-16 as the shared conversions take it, and back.
inline std::u16string_view asU16(std::wstring_view wide) {
    return {reinterpret_cast<const char16_t*>(wide.data()), wide.size()};
}
inline std::wstring_view asWide(std::u16string_view text) {
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

}  // namespace normaprofil::win32

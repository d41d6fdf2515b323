#pragma once
// UTF-8 to the UTF-16 of the Win32 API and back, for paths and the texts
// that the window shows: what it shows must show, so bytes that are not
// UTF-8 become U+FFFD, and so does a lone surrogate on the way back.

#include <string>
#include <string_view>

#include "utf8.h"

namespace normaprofil::win32 {

inline std::wstring wideText(std::string_view utf8) { return *text::wideOf(utf8, text::InvalidUtf8::replace); }
inline std::string utf8Text(std::wstring_view wide) { return text::utf8Of(wide); }

// A text area's UTF-16 as the shared conversions take it, and back.
inline std::u16string_view asU16(std::wstring_view wide) {
    return {reinterpret_cast<const char16_t*>(wide.data()), wide.size()};
}
inline std::wstring_view asWide(std::u16string_view text) {
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

}  // namespace normaprofil::win32

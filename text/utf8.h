#pragma once
// UTF-8 one character at a time, and UTF-8 to UTF-16 and back, as the
// Windows API takes text. Strict: a sequence that is cut, overlong, a
// surrogate or past U+10FFFF is no character.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace normaprofil::text {

inline constexpr char32_t replacementCharacter = 0xFFFD;

struct Utf8Character {
    std::size_t length;  // its bytes; 0 when none starts there
    char32_t value;      // 0 when length is 0
};

// The valid UTF-8 sequence at the start of `s`, or length 0.
constexpr Utf8Character utf8Character(std::string_view s) {
    if (s.empty()) return {0, 0};
    const auto byte = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned lead = byte(0);
    if (lead < 0x80) return {1, lead};
    std::size_t length = 0;
    char32_t min = 0;
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, min = 0x80, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, min = 0x800, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, min = 0x10000, c = lead & 0x07;
    } else {
        return {0, 0};
    }
    if (s.size() < length) return {0, 0};
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return {0, 0};
        c = (c << 6) | (byte(k) & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
    return {length, c};
}

// Appends the UTF-8 of `c`, a code point that is no surrogate.
inline void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// What a conversion to UTF-16 does with bytes that are not valid UTF-8: a
// path must name exactly what was given, a text to show had better show.
enum class InvalidUtf8 {
    refuse,   // no result
    replace,  // each byte that starts no character becomes U+FFFD
};

namespace detail {

template <class Unit>
std::optional<std::basic_string<Unit>> utf16Of(std::string_view utf8, InvalidUtf8 invalid) {
    static_assert(sizeof(Unit) == 2);
    std::basic_string<Unit> out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        Utf8Character c = utf8Character(utf8);
        if (c.length == 0) {
            if (invalid == InvalidUtf8::refuse) return std::nullopt;
            c = {1, replacementCharacter};
        }
        if (c.value < 0x10000) {
            out += static_cast<Unit>(c.value);
        } else {
            out += static_cast<Unit>(0xD800 + ((c.value - 0x10000) >> 10));
            out += static_cast<Unit>(0xDC00 + ((c.value - 0x10000) & 0x3FF));
        }
        utf8.remove_prefix(c.length);
    }
    return out;
}

template <class Unit>
std::string utf8Of(std::basic_string_view<Unit> utf16) {
    static_assert(sizeof(Unit) == 2);
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = static_cast<char16_t>(utf16[i]);
        if (c >= 0xD800 && c <= 0xDFFF) {
            const char32_t next = i + 1 < utf16.size() ? static_cast<char16_t>(utf16[i + 1]) : 0;
            if (c < 0xDC00 && next >= 0xDC00 && next <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
                ++i;
            } else {
                c = replacementCharacter;
            }
        }
        appendUtf8(out, c);
    }
    return out;
}

}  // namespace detail

// The UTF-16 of UTF-8 text; nothing only when `invalid` refuses.
inline std::optional<std::u16string> utf16Of(std::string_view utf8, InvalidUtf8 invalid) {
    return detail::utf16Of<char16_t>(utf8, invalid);
}
// The UTF-8 of UTF-16 text; a lone surrogate, which UTF-8 cannot hold,
// becomes U+FFFD.
inline std::string utf8Of(std::u16string_view utf16) { return detail::utf8Of(utf16); }

#ifdef _WIN32
// The same in the wchar_t of the Windows API, which is UTF-16 there.
inline std::optional<std::wstring> wideOf(std::string_view utf8, InvalidUtf8 invalid) {
    return detail::utf16Of<wchar_t>(utf8, invalid);
}
inline std::string utf8Of(std::wstring_view wide) { return detail::utf8Of(wide); }
#endif

}  // namespace normaprofil::text

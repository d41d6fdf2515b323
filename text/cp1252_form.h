#pragma once
// Code page 1252, the text of the data area and of the listings, and the
// code-page form of a UTF-8 text made at compile time, so that the run
// writes its messages as fast as if they were spelt in bytes.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "utf8.h"

namespace normaprofil::text {

// The characters of the bytes 0x80 to 0x9F; the rest of the code page is
// Latin-1. The five bytes that the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) stand for the C1 control characters of the same number,
// as Windows maps them.
inline constexpr std::array<char32_t, 32> cp1252HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char32_t cp1252Character(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? cp1252HighControls[byte - 0x80u] : char32_t{byte};
}

// The byte of a character, or nothing when the code page cannot hold it.
constexpr std::optional<unsigned char> cp1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < cp1252HighControls.size(); ++i) {
        if (cp1252HighControls[i] == c) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

namespace detail {

// At most `capacity` bytes of code page 1252; `complete` is false when a
// character of the UTF-8 was not valid or has no byte in the code page.
template <std::size_t capacity>
struct Cp1252Bytes {
    std::array<char, capacity == 0 ? 1 : capacity> bytes{};
    std::size_t size = 0;
    bool complete = true;
};

template <std::size_t capacity>
constexpr Cp1252Bytes<capacity> cp1252Bytes(std::string_view utf8) {
    Cp1252Bytes<capacity> out;
    while (!utf8.empty()) {
        const Utf8Character c = utf8Character(utf8);
        const std::optional<unsigned char> byte = c.length == 0 ? std::nullopt : cp1252Byte(c.value);
        if (!byte) {
            out.complete = false;
            return out;
        }
        out.bytes[out.size++] = static_cast<char>(*byte);
        utf8.remove_prefix(c.length);
    }
    return out;
}

template <const auto& utf8>
struct Cp1252Form {
    static constexpr std::string_view source{utf8};
    static constexpr Cp1252Bytes<source.size()> converted = cp1252Bytes<source.size()>(source);
    static_assert(converted.complete, "a text meant for the data area has a character outside code page 1252");
    static constexpr std::string_view value{converted.bytes.data(), converted.size};
};

}  // namespace detail

// The code page 1252 bytes of a UTF-8 text constant (a character array or
// a string view), made at compile time.
template <const auto& utf8>
inline constexpr std::string_view cp1252Form = detail::Cp1252Form<utf8>::value;

}  // namespace normaprofil::text

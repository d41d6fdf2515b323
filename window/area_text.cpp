/*
 * Converts between code page 1252 bytes and a text area's UTF-16. Bytes go through a 256-entry
 * table; when breaks are not crLf, CR and CRLF both become a single LF. Going back, U+2028 and
 * U+2029 become CRLF, NUL and characters without a byte become '?', and surrogate pairs count as
 * one character.
 */
#include "area_text.h"

#include <array>
#include <optional>

#include "cp1252.h"

namespace normaprofil::window {
namespace {

constexpr char unholdable = '?';
constexpr char16_t paragraphSeparator = u'\u2029';
constexpr char16_t lineSeparator = u'\u2028';

// Every code page 1252 character lies in the Basic Multilingual Plane.
const std::array<char16_t, 256>& byteToUtf16() {
    // Built once, on first use.
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (unsigned b = 0; b < 256; ++b)
            t[b] = static_cast<char16_t>(cp1252::toUnicode(static_cast<unsigned char>(b)));
        return t;
    }();
    return table;
}

char byteOf(char32_t c) {
    const std::optional<unsigned char> byte = cp1252::fromUnicode(c);
    return byte ? static_cast<char>(*byte) : unholdable;
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Calls out(c) for each character of text, a surrogate pair being one.
template <class Out>
void forEachCharacter(std::u16string_view text, Out&& out) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t u = text[i];
        if (isHighSurrogate(u) && i + 1 < n && isLowSurrogate(text[i + 1])) {
            // For example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            out(0x10000 + ((char32_t{u} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00));
            ++i;
        } else {
            out(char32_t{u});
        }
    }
}

}  // namespace

// `out` needs room for bytes.size() characters: one byte never gives more than one character.
char16_t* writeAreaCharacters(char16_t* out, std::string_view bytes, AreaBreaks breaks) {
    const auto& table = byteToUtf16();
    if (breaks == AreaBreaks::crLf) {
        for (const char b : bytes) *out++ = table[static_cast<unsigned char>(b)];
        return out;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r') {
            // CRLF becomes one LF, and a lone CR becomes LF as well.
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            *out++ = u'\n';
        } else {
            *out++ = table[b];
        }
    }
    return out;
}

std::u16string areaString(std::string_view bytes, AreaBreaks breaks) {
    std::u16string out(bytes.size(), u'\0');
    // Shrinks the buffer to the characters written, fewer than the bytes when CRLF collapsed.
    out.resize(static_cast<std::size_t>(writeAreaCharacters(out.data(), bytes, breaks) - out.data()));
    return out;
}

std::string areaBytes(std::u16string_view text) {
    std::string out;
    // The extra sixteenth leaves room for line breaks that grow from one character to two bytes.
    out.reserve(text.size() + text.size() / 16);
    forEachCharacter(text, [&out](char32_t c) {
        if (c == paragraphSeparator || c == lineSeparator) {
            out += "\r\n";
        } else if (c == 0) {
            out += unholdable;  // a text area holds no NUL
        } else {
            out += byteOf(c);
        }
    });
    return out;
}

std::string cp1252Bytes(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    forEachCharacter(text, [&out](char32_t c) { out += byteOf(c); });
    return out;
}

// crLf keeps every byte, CR and LF included, as its own character.
std::u16string fromCp1252(std::string_view bytes) { return areaString(bytes, AreaBreaks::crLf); }

}  // namespace normaprofil::window

/*
 * Maps code page 1252 bytes to Unicode code points and back, and turns such byte text into UTF-8.
 * Only bytes 0x80 to 0x9F go through the 32-entry table; every other byte is its own code point.
 * appendUtf8 does the encoding, and toUtf8 wraps it around a fresh string.
 */
#include "cp1252.h"

#include <array>

namespace normaprofil::cp1252 {
namespace {

// 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char32_t, 32> highControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char32_t toUnicode(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? highControls[byte - 0x80u] : char32_t{byte};
}

std::optional<unsigned char> fromUnicode(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    // Code points 0x80 to 0x9F come here too, so a C1 control that the table keeps, such as 0x81,
    // still finds its byte.
    for (std::size_t i = 0; i < highControls.size(); ++i) {
        if (highControls[i] == c) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

std::string toUtf8(std::string_view bytes) {
    std::string out;
    // Only a lower bound: each byte from 0x80 up grows to two or three UTF-8 bytes.
    out.reserve(bytes.size());
    appendUtf8(out, bytes);
    return out;
}

void appendUtf8(std::string& out, std::string_view bytes) {
    while (!bytes.empty()) {
        // Plain ASCII goes over as it is, a whole run at a time.
        std::size_t ascii = 0;
        while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
        out.append(bytes.data(), ascii);
        if (ascii == bytes.size()) return;
        const char32_t c = toUnicode(static_cast<unsigned char>(bytes[ascii]));
        bytes.remove_prefix(ascii + 1);
        // Every table value is below 0x10000, so three bytes are always enough; for example, 0xE9
        // becomes C3 A9.
        if (c < 0x800) {
            const char pair[] = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
            out.append(pair, 2);
        } else {
            const char triple[] = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                                   static_cast<char>(0x80 | (c & 0x3F))};
            out.append(triple, 3);
        }
    }
}

}  // namespace normaprofil::cp1252

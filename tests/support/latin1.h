#pragma once
// Test texts are written in UTF-8; the program's texts are code page 1252.
// For the characters U+0000 to U+00FF outside 0x80-0x9F the two agree with
// Latin-1, which is all that the messages use.

#include <stdexcept>
#include <string>
#include <string_view>

namespace normaprofil::test {

inline std::string cp1252(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            const auto code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
            if (code < 0xA0 || code > 0xFF) throw std::invalid_argument("not a Latin-1 letter");
            out += static_cast<char>(code);
        } else {
            throw std::invalid_argument("not a Latin-1 letter");
        }
    }
    return out;
}

}  // namespace normaprofil::test

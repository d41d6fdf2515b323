#pragma once
// Code page 1252, the single-byte text of the listings, to and from Unicode.
// Lossless for every byte: the five bytes that the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 control
// characters of the same number, as Windows maps them.

#include <optional>
#include <string>
#include <string_view>

namespace normaprofil::cp1252 {

char32_t toUnicode(unsigned char byte);
// The byte of a character, or nothing when the code page cannot hold it.
std::optional<unsigned char> fromUnicode(char32_t c);
// The bytes as UTF-8 text.
std::string toUtf8(std::string_view bytes);
// The same, appended to `out`.
void appendUtf8(std::string& out, std::string_view bytes);

}  // namespace normaprofil::cp1252

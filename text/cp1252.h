#pragma once
// Code page 1252, the single-byte text of the listings, to and from Unicode.
// Lossless for every byte: the five bytes that the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 control
// characters of the same number, as Windows maps them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace normaprofil::cp1252 {

char32_t toUnicode(unsigned char byte);
// The byte of a character, or nothing when the code page cannot hold it.
std::optional<unsigned char> fromUnicode(char32_t c);
// The bytes as UTF-8 text.
std::string toUtf8(std::string_view bytes);
// The most bytes of UTF-8 that `size` bytes of the code page can give.
constexpr std::size_t maxUtf8Length(std::size_t size) { return 3 * size; }
// The same written at `out`, which has room for maxUtf8Length(bytes.size())
// bytes; returns the end of what was written.
char* writeUtf8(char* out, std::string_view bytes);

}  // namespace normaprofil::cp1252

#pragma once
// A text area's text between code page 1252 bytes (CR LF line breaks) and
// the UTF-16 that the toolkits' text areas hold, for every front end.
//
// Every byte from 0x01 to 0xFF stands for one character and comes back
// unchanged. A character that code page 1252 cannot hold reads back as '?',
// and so does a NUL, which a text area does not hold.

#include <cstddef>
#include <string>
#include <string_view>

namespace normaprofil::window {

// How a text area breaks its lines.
enum class AreaBreaks {
    // One block per line, '\n' between them when the text is set; its raw
    // text separates blocks by U+2029 (Qt).
    lineFeed,
    // CR LF inside the text, as the bytes have it (the Win32 edit control).
    crLf,
};

// Writes the bytes as an area's text at `out`, which has room for
// bytes.size() units, and returns the end. With lineFeed, CR LF and a CR
// outside a pair each become one '\n'; with crLf every byte stays one unit.
char16_t* writeAreaCharacters(char16_t* out, std::string_view bytes, AreaBreaks breaks);
std::u16string areaString(std::string_view bytes, AreaBreaks breaks);

// The bytes of an area's raw text: U+2029 (between blocks) and U+2028 (a
// line break typed with Shift) give CR LF, a surrogate pair is one character.
std::string areaBytes(std::u16string_view text);

// Text such as the clipboard's as bytes: every character that the code page
// cannot hold becomes '?'; line breaks and NUL stay as they are.
std::string cp1252Bytes(std::u16string_view text);

// Bytes to UTF-16, one unit per byte.
std::u16string fromCp1252(std::string_view bytes);

}  // namespace normaprofil::window

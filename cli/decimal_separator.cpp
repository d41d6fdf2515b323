/*
 * Maps a decoded separator character to its code page 1252 byte: '.' for none, '?' when it has no
 * byte.
 */
#include "decimal_separator.h"

#include "cp1252.h"

namespace normaprofil::cli {

char separatorByte(char32_t first) {
    if (first == 0) return '.';
    const auto byte = cp1252::fromUnicode(first);
    return byte ? static_cast<char>(*byte) : '?';
}

}  // namespace normaprofil::cli

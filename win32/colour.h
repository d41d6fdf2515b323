#pragma once
// A drawing's colour, written "#rrggbb", as GDI takes it.

#include <windows.h>

#include <string_view>

namespace normaprofil::win32 {

inline COLORREF colourOf(std::string_view hex) {
    unsigned value = 0;
    for (std::size_t i = 1; i < hex.size() && i <= 6; ++i) {
        const char c = hex[i];
        value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

}  // namespace normaprofil::win32

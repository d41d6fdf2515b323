// The decimal separator from the C library's numeric locale.

#include "decimal_separator.h"

#include <clocale>
#include <cstring>
#include <cwchar>
#include <string>

#ifndef __STDC_ISO_10646__
#error "wchar_t must hold Unicode code points"
#endif

namespace normaprofil::cli {
namespace {

// Decodes the first character of `text` in the character set of the locale
// called `localeName`, which need not be that of LC_CTYPE: LC_CTYPE is set
// to it for the decoding and then put back.
bool firstCharacter(const char* text, const char* localeName, char32_t& character) {
    const std::string ctype = std::setlocale(LC_CTYPE, nullptr);
    const bool switched = ctype != localeName;
    if (switched && std::setlocale(LC_CTYPE, localeName) == nullptr) return false;
    wchar_t wide = 0;
    std::mbstate_t state{};
    const std::size_t used = std::mbrtowc(&wide, text, std::strlen(text), &state);
    if (switched) std::setlocale(LC_CTYPE, ctype.c_str());
    if (used == 0 || used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2)) return false;
    character = static_cast<char32_t>(wide);
    return true;
}

}  // namespace

char localeDecimalSeparator() {
    const char* point = std::localeconv()->decimal_point;
    if (point == nullptr || point[0] == '\0') return separatorByte(0);
    if (static_cast<unsigned char>(point[0]) < 0x80) return point[0];
    // The name is copied: the setlocale calls below may overwrite it.
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    if (numeric == nullptr) return '?';
    const std::string pointText = point;
    char32_t character = 0;
    if (!firstCharacter(pointText.c_str(), std::string(numeric).c_str(), character)) return '?';
    return separatorByte(character);
}

}  // namespace normaprofil::cli

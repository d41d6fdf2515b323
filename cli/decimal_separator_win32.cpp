// The decimal separator from the user's locale settings (Control Panel,
// Region), which the user may have changed from the locale's own.

#include <windows.h>

#include "decimal_separator.h"

namespace normaprofil::cli {

char localeDecimalSeparator() {
    // The settings allow at most three characters.
    wchar_t text[16] = {};
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, text, 16);
    if (length <= 1) return separatorByte(0);
    const auto unit = static_cast<char32_t>(text[0]);
    if (unit < 0xD800 || unit > 0xDFFF) return separatorByte(unit);
    // A character beyond the first 65536, in two units, or a broken pair.
    const auto low = static_cast<char32_t>(text[1]);
    if (unit >= 0xDC00 || low < 0xDC00 || low > 0xDFFF) return '?';
    return separatorByte(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
}

}  // namespace normaprofil::cli

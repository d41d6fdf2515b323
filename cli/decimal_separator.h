#pragma once
// The decimal separator of the user's regional settings: on POSIX systems
// the C library's numeric locale, on Windows the user's locale settings.

namespace normaprofil::cli {

// The first character of the settings' decimal separator as a code page
// 1252 byte: '?' when that character has no such byte, '.' when the settings
// give none. On POSIX systems, call after setlocale(LC_ALL, "").
char localeDecimalSeparator();

// The rule above for a character already decoded; 0 stands for none.
char separatorByte(char32_t first);

}  // namespace normaprofil::cli

#pragma once
// The decimal separator of the user's regional settings, here the C
// library's numeric locale.

namespace normaprofil::cli {

// The first character of the numeric locale's decimal point as a code page
// 1252 byte: '?' when that character has no such byte, '.' when the locale
// gives none. Call after setlocale(LC_ALL, "").
char localeDecimalSeparator();

}  // namespace normaprofil::cli

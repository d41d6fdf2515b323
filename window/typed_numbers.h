#pragma once
// Numbers as the window's dialogs read them typed and show them, for every
// front end: a decimal point or a comma, the white space around ignored
// (ASCII, and the no-break space that French typing puts beside numbers).
// Texts are UTF-8.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace normaprofil::window {

// The text without the white space around it.
std::string_view trimmedText(std::string_view text);

// A decimal number with an optional minus sign, a point or a comma, digits
// on at least one side of it; no exponent, no separator of thousands.
std::optional<double> typedNumber(std::string_view text);

// Numbers separated by semicolons or white space ("10 ; 80", "10,5 80");
// an empty text is an empty list.
std::optional<std::vector<double>> typedNumbers(std::string_view text);

// The shortest decimal, with a comma, that typedNumber reads back as the
// same double: "187,5", "-2", "0,30000000000000004".
std::string shownNumber(double value);
// Numbers shown one after the other, "; " between them.
std::string shownNumbers(const std::vector<double>& values);

}  // namespace normaprofil::window

#pragma once
// The number form "0.00000": a coordinate value written with at least one
// integer digit, the decimal separator and exactly five decimals.

#include <cstddef>
#include <string>

#include "coord.h"

namespace normaprofil {

// Writes v in the number form with the given decimal separator. The value is
// first taken to 18 significant digits (ties to even), then to five decimals
// (half away from zero); magnitudes of 10^18 and more take the exponent form
// such as "1.5E20". Exact for every finite double, not only coordinate values.
std::string formatCoord(double v, char decimalSeparator);

// The same, appended to `out`, for callers that build a line.
void appendCoord(std::string& out, double v, char decimalSeparator);

// The longest text that formatCoord gives: a sign, 19 integer digits, the
// separator and five decimals, or the exponent form, which is shorter.
inline constexpr std::size_t maxCoordFormLength = 26;
// The same, written at `out`, which has room for maxCoordFormLength
// characters; returns the end of what was written.
char* writeCoord(char* out, double v, char decimalSeparator);

namespace detail {
// The general way, through the 18 significant digits; appendCoord takes a
// shortcut for coordinate values and agrees with this for every double.
void appendCoordByDigits(std::string& out, double v, char decimalSeparator);
}  // namespace detail

}  // namespace normaprofil

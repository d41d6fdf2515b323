#pragma once
// Coordinate values and the number reader of the listings.
//
// A coordinate value is a real number of the six-byte format: an exponent
// byte biased by 129, a 39-bit fraction below a hidden leading 1 and a sign
// bit. Every such value is exactly a double, so a double holds it; only
// doubles for which `isCoordValue` holds are coordinate values.

#include <array>
#include <cstdint>
#include <string_view>

#include "working_precision.h"

namespace normaprofil {

using Coord = double;
using CoordBytes = std::array<std::uint8_t, 6>;

// The value nearest to -9999.99 (bytes 8E 8F C2 F5 3F 9C), which StrToCoord
// returns for a text that is not a valid coordinate. Compare with ==.
inline constexpr Coord CoordError = -9999.98999999463558197021484375;

// Reads one coordinate field: an optional sign, an integer part whose digits
// may be grouped by threes with spaces, and a fraction after '.' or ','.
// Only the first 16 characters are read. A blank text gives zero, an invalid
// one gives CoordError.
Coord StrToCoord(std::int32_t maxDecimals, std::string_view text);

// True when v is exactly a value of the six-byte format.
bool isCoordValue(double v);

// The six bytes of a coordinate value, byte 0 (the exponent) first.
CoordBytes coordBytes(Coord v);
// The coordinate value of six bytes (an exponent byte of 0 gives zero).
Coord coordFromBytes(const CoordBytes& bytes);

// Conversions between a coordinate value and its unsigned magnitude in the
// working-precision module's stored form.
Coord toCoord(wp::Stored magnitude, bool negative = false);
wp::Stored magnitudeOf(Coord v);

}  // namespace normaprofil

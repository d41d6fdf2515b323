// The number reader on arbitrary texts and maxDecimals values.
//
// Input: one byte for maxDecimals, then the text. A first byte other than
// 0xFF gives maxDecimals = that byte as a signed char, minus '0' (so a text
// that starts with "6" is read with maxDecimals 6); 0xFF takes the next four
// bytes as a little-endian int32, for the extremes.
//
// Checks: the integer working precision gives the same bits as the 80-bit
// long double reading; every result is a coordinate value that survives its
// six bytes; and on plain texts (sign, digits, one separator, digits, no
// group spaces) the acceptance follows maxDecimals and the value lies within
// 2^-35 (relative) of the decimal that was written.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "coord.h"
#include "fuzz_check.h"
#include "support/long_double_reference.h"

#ifndef NORMAPROFIL_HAVE_LONG_DOUBLE_REFERENCE
#error "The number reader's fuzz target needs the 80-bit long double of x86-64."
#endif

namespace normaprofil {
namespace {

using fuzz::fail;
using fuzz::shown;

std::uint64_t bitsOf(double v) { return std::bit_cast<std::uint64_t>(v); }

std::string describe(std::int32_t maxDecimals, std::string_view text, double got, double expected) {
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "maxDecimals %d: got %.17g (%016llx), expected %.17g (%016llx)",
                  static_cast<int>(maxDecimals), got, static_cast<unsigned long long>(bitsOf(got)), expected,
                  static_cast<unsigned long long>(bitsOf(expected)));
    return "text " + shown(text) + "\n" + numbers;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A text of the plain kind, as it stands after the cut and the trim: its
// value written with '.', and how many fraction characters are counted.
struct PlainText {
    std::string decimal;
    std::size_t fractionLength = 0;
};

bool readPlain(std::string_view s, PlainText& plain) {
    std::size_t k = 0;
    if (k < s.size() && (s[k] == '-' || s[k] == '+')) ++k;
    const std::size_t integerStart = k;
    while (k < s.size() && isDigit(s[k])) ++k;
    plain.decimal =
        std::string(s.substr(0, integerStart)) + "0" + std::string(s.substr(integerStart, k - integerStart));
    if (k == s.size()) return true;
    if (s[k] != '.' && s[k] != ',') return false;
    // Only the first six fraction characters count; what follows is not read.
    const std::string_view fraction = s.substr(k + 1, 6);
    for (const char c : fraction) {
        if (!isDigit(c)) return false;
    }
    plain.decimal += '.';
    plain.decimal += fraction;
    plain.fractionLength = fraction.size();
    return true;
}

void checkPlain(std::int32_t maxDecimals, std::string_view text, Coord got) {
    std::string_view s = text.substr(0, 16);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    PlainText plain;
    if (!readPlain(s, plain)) return;

    const bool rejected =
        maxDecimals > 6 || (!s.empty() && static_cast<std::int64_t>(plain.fractionLength) > maxDecimals);
    if (rejected) {
        if (got != CoordError)
            fail("a plain text past maxDecimals was accepted", describe(maxDecimals, text, got, CoordError));
        return;
    }
    const double nearest = std::strtod(plain.decimal.c_str(), nullptr);
    if (nearest == 0.0) {
        if (bitsOf(got) != 0) fail("a plain zero did not read as zero", describe(maxDecimals, text, got, 0.0));
        return;
    }
    // Every product and sum is rounded to 40 bits, some thirty of them at
    // most, all on terms no larger than the result; random texts stay within
    // three units of the last place, and 2^-35 relative allows about thirty.
    const bool close = std::fabs(got - nearest) <= std::ldexp(std::fabs(nearest), -35);
    if (!close) fail("a plain text read far from its decimal", describe(maxDecimals, text, got, nearest));
}

}  // namespace
}  // namespace normaprofil

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace normaprofil;
    if (size == 0) return 0;
    std::int32_t maxDecimals = 0;
    std::size_t textStart = 1;
    if (data[0] == 0xFF && size >= 5) {
        const std::uint32_t raw = std::uint32_t{data[1]} | std::uint32_t{data[2]} << 8 | std::uint32_t{data[3]} << 16 |
                                  std::uint32_t{data[4]} << 24;
        maxDecimals = std::bit_cast<std::int32_t>(raw);
        textStart = 5;
    } else {
        maxDecimals = static_cast<signed char>(data[0]) - '0';
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + textStart, size - textStart);

    const Coord got = StrToCoord(maxDecimals, text);
    const Coord expected = reference::StrToCoord(maxDecimals, text);
    if (bitsOf(got) != bitsOf(expected)) {
        fuzz::fail("StrToCoord differs from the long double reading", describe(maxDecimals, text, got, expected));
    }
    if (!isCoordValue(got))
        fuzz::fail("StrToCoord gave a double that is no coordinate value", describe(maxDecimals, text, got, got));
    const Coord back = coordFromBytes(coordBytes(got));
    if (bitsOf(back) != bitsOf(got))
        fuzz::fail("the six bytes do not give the value back", describe(maxDecimals, text, back, got));
    checkPlain(maxDecimals, text, got);
    return 0;
}

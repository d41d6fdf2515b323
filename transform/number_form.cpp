#include "number_form.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace normaprofil {
namespace {

constexpr int significantDigits = 18;
constexpr int decimals = 5;
constexpr int exponentFormDigits = 15;
constexpr int exponentFormFrom = 18;  // magnitudes of 10^18 and more
constexpr int smallestShown = -6;     // magnitudes below 10^-6 are written as zero

// Adds one to the decimal digits [first, last), carrying leftwards; returns
// true when the carry runs out of the first digit.
bool incrementDigits(char* first, char* last) {
    for (char* p = last; p != first;) {
        --p;
        if (*p != '9') {
            ++*p;
            return false;
        }
        *p = '0';
    }
    return true;
}

void appendZero(std::string& out, char separator) {
    out += '0';
    out += separator;
    out.append(decimals, '0');
}

// The common case, worked out in integers: |v| in [2^-19, 2^32) with at
// most 40 significant bits, as every coordinate value has. Then |v| × 10^5
// is p / 2^s exactly, with p below 2^57, and the 18-digit rounding moves p
// by less than one unit: it can decide the fifth decimal only at an exact
// tie, which goes the general way like every rest within p / 2^56 units of
// one half. Returns false when it does not handle v.
bool appendCommonFixed(std::string& out, double v, char separator) {
    const double a = std::fabs(v);
    if (!(a >= 0x1p-19 && a < 0x1p32)) return false;
    constexpr int fractionBits = 52;
    const auto bits = std::bit_cast<std::uint64_t>(a);
    std::uint64_t m = (bits & ((std::uint64_t{1} << fractionBits) - 1)) | (std::uint64_t{1} << fractionBits);
    int e = static_cast<int>(bits >> fractionBits) - 1023 - fractionBits;
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    e += zeros;
    if (m >= (std::uint64_t{1} << 40)) return false;

    constexpr std::uint64_t scale = 100000;  // 10^decimals
    const std::uint64_t p = m * scale;
    std::uint64_t rounded = 0;
    if (e >= 0) {
        rounded = p << e;  // an integer below 2^32: exact
    } else {
        const int s = -e;  // at most 59 in this range
        const std::uint64_t rest = p & ((std::uint64_t{1} << s) - 1);
        const std::uint64_t half = std::uint64_t{1} << (s - 1);
        const std::uint64_t distance = rest > half ? rest - half : half - rest;
        if (distance <= (p >> 56)) return false;
        rounded = (p >> s) + (rest > half ? 1 : 0);
    }
    // Sign, integer digits, separator, decimals: built here, appended once.
    char text[1 + 20 + 1 + decimals];
    char* at = text;
    if (v < 0) *at++ = '-';
    at = std::to_chars(at, text + sizeof text, rounded / scale).ptr;
    *at++ = separator;
    std::uint64_t fraction = rounded % scale;
    for (int i = decimals - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    out.append(text, static_cast<std::size_t>(at + decimals - text));
    return true;
}

}  // namespace

void appendCoord(std::string& out, double v, char decimalSeparator) {
    if (v == 0.0) {
        appendZero(out, decimalSeparator);
        return;
    }
    if (appendCommonFixed(out, v, decimalSeparator)) return;
    // 18 significant digits of the exact binary value, ties to even: d.ddd…e±x.
    char sci[40];
    const auto result = std::to_chars(sci, sci + sizeof sci, std::fabs(v), std::chars_format::scientific,
                                      significantDigits - 1);
    char digits[significantDigits];
    digits[0] = sci[0];
    for (int i = 1; i < significantDigits; ++i) digits[i] = sci[i + 1];
    const char* exponentText = sci + significantDigits + 2;  // past "e"
    int exponent = 0;
    std::from_chars(exponentText + (*exponentText == '+' ? 1 : 0), result.ptr, exponent);

    if (exponent >= exponentFormFrom) {
        // 15 significant digits, half away from zero, without trailing zeros.
        if (digits[exponentFormDigits] >= '5' && incrementDigits(digits, digits + exponentFormDigits)) {
            digits[0] = '1';
            ++exponent;
        }
        int kept = exponentFormDigits;
        while (kept > 1 && digits[kept - 1] == '0') --kept;
        if (v < 0) out += '-';
        out += digits[0];
        if (kept > 1) {
            out += decimalSeparator;
            out.append(digits + 1, static_cast<std::size_t>(kept - 1));
        }
        out += 'E';
        char expDigits[8];
        const auto e = std::to_chars(expDigits, expDigits + sizeof expDigits, exponent);
        out.append(expDigits, e.ptr);
        return;
    }
    if (exponent < smallestShown) {
        appendZero(out, decimalSeparator);
        return;
    }

    // Fixed point: integer digits, then the decimals of the 18-digit value.
    // Buffer: a spare leading digit for the carry, up to 18 integer digits,
    // five decimals, and the digit that decides the rounding.
    char fixed[1 + significantDigits + decimals + 1];
    char* const intFirst = fixed + 1;
    fixed[0] = '0';
    int intCount = 0;
    int next = 0;  // next digit of `digits` to place
    if (exponent >= 0) {
        intCount = exponent + 1;
        for (; next < intCount; ++next) intFirst[next] = digits[next];
    } else {
        intCount = 1;
        intFirst[0] = '0';
    }
    char* const fracFirst = intFirst + intCount;
    const int leadingZeros = exponent < 0 ? -exponent - 1 : 0;
    for (int i = 0; i <= decimals; ++i) {
        if (i < leadingZeros) {
            fracFirst[i] = '0';
        } else {
            fracFirst[i] = next < significantDigits ? digits[next++] : '0';
        }
    }
    char* first = intFirst;
    if (fracFirst[decimals] >= '5' && incrementDigits(intFirst, fracFirst + decimals)) {
        first = fixed;
        fixed[0] = '1';
    }
    if (v < 0) out += '-';
    out.append(first, fracFirst);
    out += decimalSeparator;
    out.append(fracFirst, decimals);
}

std::string formatCoord(double v, char decimalSeparator) {
    std::string out;
    appendCoord(out, v, decimalSeparator);
    return out;
}

}  // namespace normaprofil

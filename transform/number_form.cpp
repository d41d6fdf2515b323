#include "number_form.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

char* writeZero(char* out, char separator) {
    *out++ = '0';
    *out++ = separator;
    for (int i = 0; i < decimals; ++i) *out++ = '0';
    return out;
}

// "00" to "99": the last four decimals are written two at a time.
struct DigitPairs {
    char digits[200]{};
    constexpr DigitPairs() {
        for (int n = 0; n < 100; ++n) {
            digits[2 * n] = static_cast<char>('0' + n / 10);
            digits[2 * n + 1] = static_cast<char>('0' + n % 10);
        }
    }
};
constexpr DigitPairs digitPairs;

// The shortcut for doubles with at most 40 significant bits, below 2^39.
// For them the rounding to 18 digits never moves the value across a point
// where the fifth decimal changes: such a value v = M·2^-s lies at least
// 2^-s·10^-5 from any such point (and from 10^-6), while 18 digits move it
// by at most 0.5·10^(E-17) <= 0.5·M·2^-s·10^-17, which is smaller because
// M < 2^40 < 2·10^12. So five decimals of the exact value, half up, are the
// answer. Returns nullptr when v is not such a double.
char* writeShortCoord(char* out, double v, char separator) {
    constexpr int significandBits = 40;
    constexpr int unusedBits = 52 - (significandBits - 1);
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int leading = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if ((fraction & ((std::uint64_t{1} << unusedBits) - 1)) != 0 || leading > significandBits - 2 || leading < -1022) {
        return nullptr;
    }
    const std::uint64_t m = (fraction >> unusedBits) | (std::uint64_t{1} << (significandBits - 1));
    const int s = significandBits - 1 - leading;                                             // |v| = m·2^-s, s >= 1
    if (s >= 64 || m * 1000000 < (std::uint64_t{1} << s)) return writeZero(out, separator);  // below 10^-6
    const std::uint64_t scaled = m * 100000;                                                 // below 2^57
    std::uint64_t units = scaled >> s;            // |v| in units of 10^-5, rounded down
    if (((scaled >> (s - 1)) & 1) != 0) ++units;  // the remainder is at least half a unit
    if (v < 0) *out++ = '-';
    const std::uint64_t integerPart = units / 100000;
    if (integerPart < 10) {
        *out++ = static_cast<char>('0' + integerPart);
    } else {
        out = std::to_chars(out, out + 24, integerPart).ptr;
    }
    *out++ = separator;
    const auto fifth = static_cast<std::uint32_t>(units % 100000);
    out[0] = static_cast<char>('0' + fifth / 10000);
    const std::uint32_t lastFour = fifth % 10000;
    std::memcpy(out + 1, digitPairs.digits + 2 * (lastFour / 100), 2);
    std::memcpy(out + 3, digitPairs.digits + 2 * (lastFour % 100), 2);
    return out + decimals;
}

// Out of line, so that the shortcut's callers do not pay for its string.
#if defined(__GNUC__)
[[gnu::noinline]]
#endif
char* writeCoordByDigits(char* out, double v, char decimalSeparator) {
    std::string text;
    detail::appendCoordByDigits(text, v, decimalSeparator);
    return std::copy(text.begin(), text.end(), out);
}

}  // namespace

char* writeCoord(char* out, double v, char decimalSeparator) {
    if (v != 0.0) {
        if (char* end = writeShortCoord(out, v, decimalSeparator)) return end;
    }
    return writeCoordByDigits(out, v, decimalSeparator);
}

void appendCoord(std::string& out, double v, char decimalSeparator) {
    char text[maxCoordFormLength];
    out.append(text, writeCoord(text, v, decimalSeparator));
}

namespace detail {

void appendCoordByDigits(std::string& out, double v, char decimalSeparator) {
    if (v == 0.0) {
        appendZero(out, decimalSeparator);
        return;
    }
    // 18 significant digits of the exact binary value, ties to even: d.ddd…e±x.
    char sci[40];
    const auto result =
        std::to_chars(sci, sci + sizeof sci, std::fabs(v), std::chars_format::scientific, significantDigits - 1);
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

}  // namespace detail

std::string formatCoord(double v, char decimalSeparator) {
    std::string out;
    appendCoord(out, v, decimalSeparator);
    return out;
}

}  // namespace normaprofil

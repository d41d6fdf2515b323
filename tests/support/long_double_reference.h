#pragma once
// A second reading of coordinates, in the 80-bit `long double` of x86-64
// GCC, where the hardware rounds every product and sum to a 64-bit
// significand, nearest-even. It follows the reading steps literally, with
// no tables, so that it checks the integer arithmetic and the term tables.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "coord.h"

#if defined(__x86_64__) && defined(__GNUC__) && LDBL_MANT_DIG == 64
#define NORMAPROFIL_HAVE_LONG_DOUBLE_REFERENCE 1

namespace normaprofil::reference {

// Stores a non-negative working value into the 40-bit format: top 40 bits,
// plus one when the 41st is set.
inline long double store(long double v) {
    if (v == 0.0L) return 0.0L;
    int e = 0;
    const long double f = std::frexp(v, &e);  // v = f × 2^e, f in [0.5, 1)
    const auto m = static_cast<std::uint64_t>(std::ldexp(f, 64));
    std::uint64_t kept = m >> 24;
    if ((m >> 23) & 1) ++kept;
    const long double r = std::ldexp(static_cast<long double>(kept), e - 40);
    return std::ilogb(r) < wp::minLeadingExponent ? 0.0L : r;
}

inline Coord StrToCoord(std::int32_t maxDecimals, std::string_view text) {
    const long double tenth = 0.1L;  // significand CCCCCCCCCCCCCCCD
    std::string_view s = text.substr(0, 16);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (maxDecimals > 6) return CoordError;
    if (s.empty()) return 0.0;
    const bool negative = s.front() == '-';
    if (s.front() == '-' || s.front() == '+') s.remove_prefix(1);
    std::string t(s);
    if (const auto dot = t.find('.'); dot != std::string::npos) t[dot] = ',';
    const auto comma = t.find(',');
    const std::string integerPart = t.substr(0, comma);
    std::string fractionPart = comma == std::string::npos ? std::string() : t.substr(comma + 1);
    fractionPart = fractionPart.substr(0, 6);
    if (static_cast<std::int64_t>(fractionPart.size()) > maxDecimals) return CoordError;
    long double acc = 0.0L;
    for (std::size_t k = 1; k <= fractionPart.size(); ++k) {
        const char c = fractionPart[k - 1];
        if (c < '0' || c > '9') return CoordError;
        long double term = c - '0';
        for (std::size_t i = 0; i < k; ++i) term = store(term * tenth);
        acc = store(acc + term);
    }
    int rank = 0;
    for (std::size_t p = 1; p <= integerPart.size(); ++p) {
        const char c = integerPart[integerPart.size() - p];
        if (c == ' ') {
            if (p % 4 != 0) return CoordError;
            continue;
        }
        if (c < '0' || c > '9') return CoordError;
        long double term = c - '0';
        for (int i = 0; i < rank; ++i) term = store(term * 10.0L);
        acc = store(acc + term);
        ++rank;
    }
    const auto magnitude = static_cast<double>(acc);
    return negative && magnitude != 0.0 ? -magnitude : magnitude;
}

}  // namespace normaprofil::reference
#endif

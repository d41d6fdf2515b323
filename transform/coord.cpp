#include "coord.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace normaprofil {
namespace {

constexpr int maxFractionDigits = 6;
constexpr int maxIntegerDigits = 16;
constexpr std::size_t readLimit = 16;

constexpr std::uint64_t doubleSignBit = std::uint64_t{1} << 63;
constexpr int doubleFractionBits = 52;
constexpr int doubleBias = 1023;
constexpr int coordBias = 129;
constexpr int coordFractionBits = wp::storedBits - 1;

// The term of digit d at fraction position k: d × 0.1, k times, stored after
// every product. Depends on (k, d) alone, so it is computed once, at compile time.
struct FractionTerms {
    wp::Stored term[maxFractionDigits + 1][10]{};
    constexpr FractionTerms() {
        for (int d = 0; d < 10; ++d) {
            wp::Stored t = wp::store(wp::fromInteger(static_cast<std::uint64_t>(d)));
            for (int k = 1; k <= maxFractionDigits; ++k) {
                t = wp::store(wp::multiply(wp::widen(t), wp::tenth));
                term[k][d] = t;
            }
        }
    }
};

// The term of digit d at integer rank j: d × 10, j times, stored after every product.
struct IntegerTerms {
    wp::Stored term[maxIntegerDigits][10]{};
    constexpr IntegerTerms() {
        for (int d = 0; d < 10; ++d) {
            wp::Stored t = wp::store(wp::fromInteger(static_cast<std::uint64_t>(d)));
            for (int j = 0; j < maxIntegerDigits; ++j) {
                term[j][d] = t;
                t = wp::store(wp::multiply(wp::widen(t), wp::ten));
            }
        }
    }
};

constexpr FractionTerms fractionTerms;
constexpr IntegerTerms integerTerms;

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// acc + term formed in the working precision, then stored.
wp::Stored roundedSum(wp::Stored acc, wp::Stored term) {
    return wp::store(wp::add(wp::widen(acc), wp::widen(term)));
}

// The same, quicker in the usual cases. Storing a stored value gives it
// back, so a zero operand leaves the other. When the exponents differ by at
// most 23 the exact sum fits 64 bits: the working precision holds it without
// rounding and only the store rounds.
inline wp::Stored accumulate(wp::Stored acc, wp::Stored term) {
    if (term.m == 0) return acc;
    if (acc.m == 0) return term;
    const int d = acc.exp >= term.exp ? acc.exp - term.exp : term.exp - acc.exp;
    if (d > 63 - wp::storedBits) return roundedSum(acc, term);
    const std::uint64_t high = acc.exp >= term.exp ? acc.m : term.m;
    const std::uint64_t low = acc.exp >= term.exp ? term.m : acc.m;
    const std::uint64_t sum = (high << d) + low;  // below 2^63 + 2^40
    const int shift = std::countl_zero(sum);
    return wp::store({sum << shift, std::min(acc.exp, term.exp) - shift});
}

}  // namespace

Coord toCoord(wp::Stored magnitude, bool negative) {
    if (magnitude.m == 0) return 0.0;
    const int leading = magnitude.exp + coordFractionBits;
    const std::uint64_t fraction = magnitude.m & ((std::uint64_t{1} << coordFractionBits) - 1);
    std::uint64_t bits = (static_cast<std::uint64_t>(leading + doubleBias) << doubleFractionBits) |
                         (fraction << (doubleFractionBits - coordFractionBits));
    if (negative) bits |= doubleSignBit;
    return std::bit_cast<double>(bits);
}

wp::Stored magnitudeOf(Coord v) {
    if (v == 0.0) return {};
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int leading = static_cast<int>((bits >> doubleFractionBits) & 0x7FF) - doubleBias;
    const std::uint64_t fraction = (bits & ((std::uint64_t{1} << doubleFractionBits) - 1)) >>
                                   (doubleFractionBits - coordFractionBits);
    return {fraction | (std::uint64_t{1} << coordFractionBits), leading - coordFractionBits};
}

bool isCoordValue(double v) {
    if (v == 0.0) return !std::signbit(v);
    if (!std::isfinite(v)) return false;
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int biased = static_cast<int>((bits >> doubleFractionBits) & 0x7FF);
    if (biased == 0) return false;  // subnormal doubles lie far below the format's range
    const int leading = biased - doubleBias;
    constexpr std::uint64_t unusedBits = (std::uint64_t{1} << (doubleFractionBits - coordFractionBits)) - 1;
    return leading >= wp::minLeadingExponent && leading <= wp::maxLeadingExponent && (bits & unusedBits) == 0;
}

CoordBytes coordBytes(Coord v) {
    CoordBytes bytes{};
    const wp::Stored s = magnitudeOf(v);
    if (s.m == 0) return bytes;
    const std::uint64_t fraction = s.m & ((std::uint64_t{1} << coordFractionBits) - 1);
    bytes[0] = static_cast<std::uint8_t>(s.exp + coordFractionBits + coordBias);
    for (int i = 0; i < 5; ++i) bytes[static_cast<std::size_t>(i) + 1] = static_cast<std::uint8_t>(fraction >> (8 * i));
    if (std::signbit(v)) bytes[5] |= 0x80;
    return bytes;
}

Coord coordFromBytes(const CoordBytes& bytes) {
    if (bytes[0] == 0) return 0.0;
    std::uint64_t fraction = 0;
    for (int i = 4; i >= 0; --i) fraction = (fraction << 8) | bytes[static_cast<std::size_t>(i) + 1];
    fraction &= (std::uint64_t{1} << coordFractionBits) - 1;
    const int leading = bytes[0] - coordBias;
    return toCoord({fraction | (std::uint64_t{1} << coordFractionBits), leading - coordFractionBits},
                   (bytes[5] & 0x80) != 0);
}

Coord StrToCoord(std::int32_t maxDecimals, std::string_view text) {
    // Cut, then trim spaces only: other blanks stay and make the text invalid.
    std::string_view s = text.substr(0, readLimit);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (maxDecimals > maxFractionDigits) return CoordError;
    if (s.empty()) return 0.0;

    const bool negative = s.front() == '-';
    if (s.front() == '-' || s.front() == '+') s.remove_prefix(1);

    // The first '.' counts as ',', and the text splits at its first ','.
    std::size_t split = 0;
    while (split < s.size() && s[split] != '.' && s[split] != ',') ++split;
    if (split == s.size()) split = std::string_view::npos;
    std::string_view integerPart = s.substr(0, split);
    std::string_view fractionPart = split == std::string_view::npos ? std::string_view{} : s.substr(split + 1);
    fractionPart = fractionPart.substr(0, maxFractionDigits);
    if (static_cast<std::int64_t>(fractionPart.size()) > maxDecimals) return CoordError;

    wp::Stored acc{};
    for (std::size_t k = 1; k <= fractionPart.size(); ++k) {
        const char c = fractionPart[k - 1];
        if (!isDigit(c)) return CoordError;
        acc = accumulate(acc, fractionTerms.term[k][c - '0']);
    }

    std::size_t rank = 0;
    for (std::size_t p = 1; p <= integerPart.size(); ++p) {
        const char c = integerPart[integerPart.size() - p];
        if (c == ' ') {
            if (p % 4 != 0) return CoordError;
            continue;
        }
        if (!isDigit(c)) return CoordError;
        acc = accumulate(acc, integerTerms.term[rank][c - '0']);
        ++rank;
    }
    return toCoord(acc, negative);
}

}  // namespace normaprofil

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

// Every sum is formed in the working precision and stored at once.
#if defined(__GNUC__)
[[gnu::always_inline]]
#endif
inline constexpr wp::Stored
accumulate(wp::Stored acc, wp::Stored term) {
    return wp::addStored(acc, term);
}

constexpr int powerOfTen(int n) {
    int p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// The accumulator after the first one to four fraction digits, which
// depends on those digits alone: of(n)[digits] for n digits read as a number.
constexpr int summedDigits = 4;
// The n-digit sums follow the shorter ones: 10 + 100 + ... entries before them.
constexpr std::size_t sumsStart(int n) { return static_cast<std::size_t>((powerOfTen(n) - 10) / 9); }
struct LeadingFractionSums {
    wp::Stored sum[sumsStart(summedDigits + 1)]{};
    // Each sum of n digits is that of its first n - 1 digits plus the term of
    // the last, as the reader would form it.
    constexpr LeadingFractionSums() {
        for (int n = 1; n <= summedDigits; ++n) {
            for (int digits = 0; digits < powerOfTen(n); ++digits) {
                const auto at = static_cast<std::size_t>(digits);
                const wp::Stored before = n == 1 ? wp::Stored{} : sum[sumsStart(n - 1) + at / 10];
                sum[sumsStart(n) + at] = accumulate(before, fractionTerms.term[n][at % 10]);
            }
        }
    }
    // The starts as constants: the reader looks one up for every field.
    static constexpr std::size_t starts[summedDigits + 1] = {0, sumsStart(1), sumsStart(2), sumsStart(3), sumsStart(4)};
    constexpr const wp::Stored* of(std::ptrdiff_t n) const { return sum + starts[static_cast<std::size_t>(n)]; }
};
constexpr LeadingFractionSums leadingFractionSums;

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
    const std::uint64_t fraction =
        (bits & ((std::uint64_t{1} << doubleFractionBits) - 1)) >> (doubleFractionBits - coordFractionBits);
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
    const char* first = text.data();
    const char* last = first + std::min(text.size(), readLimit);
    while (first != last && *first == ' ') ++first;
    while (first != last && last[-1] == ' ') --last;
    if (maxDecimals > maxFractionDigits) return CoordError;
    if (first == last) return 0.0;

    const bool negative = *first == '-';
    if (*first == '-' || *first == '+') ++first;

    // The usual field, one integer digit and at least six decimals, judged in
    // one go; its sums are those of the general way below, in the same order.
    static_assert(summedDigits == 4 && maxFractionDigits == 6, "the usual field has four summed decimals and two more");
    if (maxDecimals == maxFractionDigits && last - first >= 2 + maxFractionDigits &&
        (first[1] == '.' || first[1] == ',')) {
        const auto digit = [first](int k) { return static_cast<unsigned>(first[k] - '0'); };
        const unsigned units = digit(0);
        const unsigned leading = digit(2) * 1000 + digit(3) * 100 + digit(4) * 10 + digit(5);
        // One test of all seven, without a branch for each.
        const auto isDigit = [](unsigned d) -> unsigned { return d <= 9 ? 1u : 0u; };
        const bool digitsOnly = (isDigit(units) & isDigit(digit(2)) & isDigit(digit(3)) & isDigit(digit(4)) &
                                 isDigit(digit(5)) & isDigit(digit(6)) & isDigit(digit(7))) != 0;
        if (digitsOnly) {
            wp::Stored acc = leadingFractionSums.of(summedDigits)[leading];
            acc = accumulate(acc, fractionTerms.term[5][digit(6)]);
            acc = accumulate(acc, fractionTerms.term[6][digit(7)]);
            acc = accumulate(acc, integerTerms.term[0][units]);
            return toCoord(acc, negative);
        }
    }

    // After the sign only digits, separators and group spaces can follow: a
    // word such as "abc" is rejected at once, as the general way would reject it.
    if (first != last && static_cast<unsigned>(*first - '0') > 9 && *first != '.' && *first != ',' && *first != ' ') {
        return CoordError;
    }

    // The first '.' counts as ',', and the text splits at its first ','.
    const char* split = first;
    while (split != last && *split != '.' && *split != ',') ++split;
    const char* fractionFirst = split == last ? last : split + 1;
    const char* fractionLast = fractionFirst + std::min<std::ptrdiff_t>(last - fractionFirst, maxFractionDigits);
    if (fractionLast - fractionFirst > maxDecimals) return CoordError;

    // The first four fraction digits come summed from a table, the others one by one.
    wp::Stored acc{};
    const std::ptrdiff_t fractionDigits = fractionLast - fractionFirst;
    const std::ptrdiff_t summed = std::min<std::ptrdiff_t>(fractionDigits, summedDigits);
    unsigned leading = 0;
    for (std::ptrdiff_t k = 0; k < summed; ++k) {
        const auto digit = static_cast<unsigned>(fractionFirst[k] - '0');
        if (digit > 9) return CoordError;
        leading = leading * 10 + digit;
    }
    if (summed > 0) acc = leadingFractionSums.of(summed)[leading];
    for (std::ptrdiff_t k = summed; k < fractionDigits; ++k) {
        const auto digit = static_cast<unsigned>(fractionFirst[k] - '0');
        if (digit > 9) return CoordError;
        acc = accumulate(acc, fractionTerms.term[k + 1][digit]);
    }

    // Integer digits from the units upward; a space may stand only at a
    // position from the right end that is a multiple of 4.
    std::size_t rank = 0;
    std::size_t position = 1;
    for (const char* p = split; p != first; ++position) {
        const char c = *--p;
        if (c == ' ') {
            if (position % 4 != 0) return CoordError;
            continue;
        }
        const auto digit = static_cast<unsigned>(c - '0');
        if (digit > 9) return CoordError;
        acc = accumulate(acc, integerTerms.term[rank][digit]);
        ++rank;
    }
    return toCoord(acc, negative);
}

}  // namespace normaprofil

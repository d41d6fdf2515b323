#pragma once
// The arithmetic in which coordinates are read: every product and sum is
// formed with a 64-bit significand rounded to nearest-even (the 80-bit
// extended format), then stored into the 40-bit coordinate format with ties
// away from zero. Done with exact integer arithmetic so that every compiler
// and platform gives the same bits, whatever its `long double` is.
//
// Only non-negative values are needed: the reader applies the sign last.

#include <bit>
#include <cstdint>
#include <utility>

namespace normaprofil::wp {

// A non-negative value m × 2^exp. Zero is m == 0. In an `Extended` a non-zero
// m has bit 63 set; in a `Stored` it has bit 39 set.
struct Extended {
    std::uint64_t m = 0;
    int exp = 0;
    friend constexpr bool operator==(const Extended&, const Extended&) = default;
};

struct Stored {
    std::uint64_t m = 0;
    int exp = 0;
    friend constexpr bool operator==(const Stored&, const Stored&) = default;
};

inline constexpr int storedBits = 40;

// Lowest and highest power of two that a stored value's leading bit may
// stand for (biased exponents 1 and 255).
inline constexpr int minLeadingExponent = 1 - 129;
inline constexpr int maxLeadingExponent = 255 - 129;

namespace detail {

struct U128 {
    std::uint64_t hi;
    std::uint64_t lo;
};

constexpr U128 multiply64(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
    const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    const std::uint64_t mid = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    return {hh + (lh >> 32) + (hl >> 32) + (mid >> 32), (mid << 32) | (ll & 0xFFFFFFFFu)};
}

// Rounds hi·2^64 + lo (hi with bit 63 set), plus an extra sticky bit below lo,
// to the 64 bits of hi, nearest-even. Returns the rounded value with exponent
// `exp` standing for hi's last bit.
constexpr Extended roundToExtended(std::uint64_t hi, std::uint64_t lo, bool sticky, int exp) {
    const bool roundBit = (lo >> 63) != 0;
    const bool below = (lo << 1) != 0 || sticky;
    if (roundBit && (below || (hi & 1) != 0)) {
        ++hi;
        if (hi == 0) return {std::uint64_t{1} << 63, exp + 1};
    }
    return {hi, exp};
}

}  // namespace detail

// Loading a stored value into the working precision is exact.
constexpr Extended widen(Stored s) {
    if (s.m == 0) return {};
    return {s.m << (64 - storedBits), s.exp - (64 - storedBits)};
}

// A non-negative integer, exactly (every uint64 fits 64 bits).
constexpr Extended fromInteger(std::uint64_t n) {
    if (n == 0) return {};
    const int shift = std::countl_zero(n);
    return {n << shift, -shift};
}

constexpr Extended multiply(Extended a, Extended b) {
    if (a.m == 0 || b.m == 0) return {};
    auto p = detail::multiply64(a.m, b.m);
    int exp = a.exp + b.exp + 64;
    if ((p.hi >> 63) == 0) {  // product of two normalised significands lies in [2^126, 2^128)
        p.hi = (p.hi << 1) | (p.lo >> 63);
        p.lo <<= 1;
        --exp;
    }
    return detail::roundToExtended(p.hi, p.lo, false, exp);
}

constexpr Extended add(Extended a, Extended b) {
    if (a.m == 0) return b;
    if (b.m == 0) return a;
    if (a.exp < b.exp) std::swap(a, b);
    // Align b below a in a 128-bit window whose upper word is a's significand.
    const int d = a.exp - b.exp;
    std::uint64_t bHi = 0, bLo = 0;
    bool sticky = false;
    if (d == 0) {
        bHi = b.m;
    } else if (d < 64) {
        bHi = b.m >> d;
        bLo = b.m << (64 - d);
    } else if (d == 64) {
        bLo = b.m;
    } else if (d < 128) {
        bLo = b.m >> (d - 64);
        sticky = (b.m << (128 - d)) != 0;
    } else {
        sticky = true;
    }
    std::uint64_t lo = bLo;
    std::uint64_t hi = a.m + bHi;
    int exp = a.exp;
    if (hi < a.m) {  // carry out of the upper word: shift the window right by one
        sticky = sticky || (lo & 1) != 0;
        lo = (lo >> 1) | (hi << 63);
        hi = (hi >> 1) | (std::uint64_t{1} << 63);
        ++exp;
    }
    return detail::roundToExtended(hi, lo, sticky, exp);
}

// Stores a working value: the top 40 bits, plus one when the 41st is set.
// Returns zero below the format's range. Values above it cannot arise from
// the reader; they saturate at the largest stored value.
constexpr Stored store(Extended v) {
    if (v.m == 0) return {};
    constexpr int dropped = 64 - storedBits;
    std::uint64_t m = v.m >> dropped;
    int exp = v.exp + dropped;
    if (((v.m >> (dropped - 1)) & 1) != 0) {
        ++m;
        if (m == (std::uint64_t{1} << storedBits)) {
            m >>= 1;
            ++exp;
        }
    }
    const int leading = exp + storedBits - 1;
    if (leading < minLeadingExponent) return {};
    if (leading > maxLeadingExponent)
        return {(std::uint64_t{1} << storedBits) - 1, maxLeadingExponent - storedBits + 1};
    return {m, exp};
}

namespace detail {
// The general way of addStored, kept out of line so that its short way,
// which nearly every sum of the reader takes, is inlined.
#if defined(__GNUC__)
[[gnu::noinline]]
#endif
constexpr Stored
addStoredInWorkingPrecision(Stored a, Stored b) {
    return store(add(widen(a), widen(b)));
}
}  // namespace detail

// store(add(widen(a), widen(b))) for two stored values, faster where the
// exact sum fits 64 bits: then the working value is exact and only the
// storing rounds.
constexpr Stored addStored(Stored a, Stored b) {
    if (a.m == 0) return b;
    if (b.m == 0) return a;
    if (a.exp < b.exp) std::swap(a, b);
    const int d = a.exp - b.exp;
    if (d > 64 - storedBits - 1) return detail::addStoredInWorkingPrecision(a, b);
    const std::uint64_t sum = (a.m << d) + b.m;  // below 2^(40 + d + 1) <= 2^64
    // The sum is at least 41 bits wide, since both significands have bit 39 set.
    int shift = 64 - storedBits - std::countl_zero(sum);
    // Keep 40 bits and add the 41st: half a unit rounds away from zero.
    std::uint64_t m = ((sum >> (shift - 1)) + 1) >> 1;
    if ((m >> storedBits) != 0) {
        m >>= 1;
        ++shift;
    }
    // The sum is above a, so only the top of the range can be passed.
    if (b.exp + shift + storedBits - 1 > maxLeadingExponent) return detail::addStoredInWorkingPrecision(a, b);
    return {m, b.exp + shift};
}

// The working-precision constants of the reader.
inline constexpr Extended tenth{0xCCCCCCCCCCCCCCCDu, -67};
inline constexpr Extended ten = fromInteger(10);

}  // namespace normaprofil::wp

#include "working_precision.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "coord.h"
#include "support/long_double_reference.h"

namespace normaprofil {
namespace {

// The value of a working number, for comparisons with long double.
long double valueOf(wp::Extended v) { return std::ldexp(static_cast<long double>(v.m), v.exp); }

TEST(WorkingPrecision, ConstantsAreTheNearestExtendedValues) {
    EXPECT_EQ(wp::tenth.m, 0xCCCCCCCCCCCCCCCDu);
    EXPECT_EQ(valueOf(wp::ten), 10.0L);
}

TEST(WorkingPrecision, StoringRoundsTiesAwayFromZeroOnTheWorkingValue) {
    const std::uint64_t top = std::uint64_t{0x8000000001} << 24;                       // 40 significant bits
    EXPECT_EQ(wp::store({top | (std::uint64_t{1} << 23), 0}).m, 0x8000000002u);        // exactly half: up
    EXPECT_EQ(wp::store({top | ((std::uint64_t{1} << 23) - 1), 0}).m, 0x8000000001u);  // just below: down
    const wp::Stored carried = wp::store({~std::uint64_t{0}, 0});                      // all ones: carries out
    EXPECT_EQ(carried.m, std::uint64_t{1} << 39);
    EXPECT_EQ(carried.exp, 64 - 39);
}

TEST(WorkingPrecision, AdditionRoundsToNearestEvenAtSixtyFourBits) {
    const wp::Extended one = wp::fromInteger(1);
    // 1 + 2^-64 is a tie between 1 and 1 + 2^-63: even keeps 1.
    EXPECT_EQ(wp::add(one, {std::uint64_t{1} << 63, -127}), one);
    // (1 + 2^-63) + 2^-64 is a tie that goes up to the even 1 + 2^-62.
    const wp::Extended oneAndUlp{(std::uint64_t{1} << 63) | 1, -63};
    EXPECT_EQ(wp::add(oneAndUlp, {std::uint64_t{1} << 63, -127}), (wp::Extended{(std::uint64_t{1} << 63) | 2, -63}));
    // A far smaller addend only leaves a sticky bit.
    EXPECT_EQ(wp::add(one, {std::uint64_t{1} << 63, -300}), one);
}

TEST(WorkingPrecision, ShortcutAdditionOfStoredValuesAgreesWithTheGeneralOne) {
    std::mt19937_64 rng(99);
    for (int i = 0; i < 500000; ++i) {
        const auto exponent = [&] { return static_cast<int>(rng() % 80) - 100; };
        const wp::Stored a{(rng() >> 24) | (std::uint64_t{1} << 39), exponent()};
        // Exponent differences around the 23-bit limit of the shortcut matter most.
        const wp::Stored b{(rng() >> 24) | (std::uint64_t{1} << 39),
                           i % 2 ? a.exp - static_cast<int>(rng() % 30) : exponent()};
        ASSERT_EQ(wp::addStored(a, b), wp::store(wp::add(wp::widen(a), wp::widen(b)))) << i;
    }
    // All-ones significands carry out of 40 bits when stored.
    const wp::Stored ones{(std::uint64_t{1} << 40) - 1, 0};
    EXPECT_EQ(wp::addStored(ones, ones), wp::store(wp::add(wp::widen(ones), wp::widen(ones))));
}

#ifdef NORMAPROFIL_HAVE_LONG_DOUBLE_REFERENCE

wp::Extended randomExtended(std::mt19937_64& rng) {
    std::uniform_int_distribution<int> exp(-140, 40);
    wp::Stored s{(rng() >> 24) | (std::uint64_t{1} << 39), exp(rng)};
    if (rng() % 4 == 0) return wp::widen(s);              // a stored value, as in the reader
    return {rng() | (std::uint64_t{1} << 63), exp(rng)};  // any working value
}

TEST(WorkingPrecision, AgreesWithLongDoubleOnRandomOperands) {
    std::mt19937_64 rng(20261216);
    for (int i = 0; i < 200000; ++i) {
        const wp::Extended a = randomExtended(rng), b = randomExtended(rng);
        ASSERT_EQ(valueOf(wp::multiply(a, b)), valueOf(a) * valueOf(b)) << i;
        ASSERT_EQ(valueOf(wp::add(a, b)), valueOf(a) + valueOf(b)) << i;
    }
}

std::string randomField(std::mt19937_64& rng) {
    static constexpr std::string_view alphabet = "0123456789012345678901234567890123456789  ..,-+x\t";
    std::string s;
    const auto length = static_cast<std::size_t>(rng() % 21);
    for (std::size_t i = 0; i < length; ++i) s += alphabet[rng() % alphabet.size()];
    return s;
}

std::string randomNumber(std::mt19937_64& rng) {
    std::string s = rng() % 3 == 0 ? "-" : "";
    const auto integerDigits = static_cast<int>(rng() % 11);
    for (int i = 0; i < integerDigits; ++i) s += static_cast<char>('0' + rng() % 10);
    s += rng() % 2 ? '.' : ',';
    const auto fractionDigits = static_cast<int>(rng() % 8);
    for (int i = 0; i < fractionDigits; ++i) s += static_cast<char>('0' + rng() % 10);
    return s;
}

TEST(StrToCoord, AgreesWithTheLongDoubleReadingOnManyTexts) {
    std::mt19937_64 rng(42);
    for (int i = 0; i < 300000; ++i) {
        const std::string text = i % 2 ? randomField(rng) : randomNumber(rng);
        const auto maxDecimals = static_cast<std::int32_t>(i % 10 == 0 ? rng() % 9 : 6);
        const Coord expected = reference::StrToCoord(maxDecimals, text);
        const Coord actual = StrToCoord(maxDecimals, text);
        ASSERT_EQ(coordBytes(actual), coordBytes(expected)) << '\'' << text << "' with " << maxDecimals;
    }
}

TEST(StrToCoord, AgreesWithTheLongDoubleReadingOnEverySixDigitFraction) {
    char text[] = "0.000000";
    for (int n = 0; n < 1000000; ++n) {
        for (int k = 0, v = n; k < 6; ++k, v /= 10) text[7 - k] = static_cast<char>('0' + v % 10);
        ASSERT_EQ(StrToCoord(6, text), reference::StrToCoord(6, text)) << text;
    }
}

// The usual field of a listing (a sign or none, one digit, '.' or ',', six
// decimals, perhaps more characters) is read in one go; its neighbours that
// must not be are read the general way. Both agree with the reference.
TEST(StrToCoord, AgreesWithTheLongDoubleReadingOnTheUsualFields) {
    const char* const shapes[] = {"%s%d%c%06d", "%s%d%c%06d7", "%s%d%c%06dx", "%s%d%c%06d  ",
                                  "%s%d%c%05d", "%s0%d%c%06d", "%s%d%c%06d",  "%s%d%c%05dx"};
    const char* const signs[] = {"", "-", "+", " "};
    char text[40];
    for (int n = 0; n < 1000000; n += 7) {
        const auto shape = static_cast<std::size_t>(n % 8);
        const int units = n % 10;
        const int decimals = std::string_view(shapes[shape]).find("%05d") != std::string_view::npos ? n % 100000 : n;
        std::snprintf(text, sizeof text, shapes[shape], signs[n % 4], units, n % 3 ? '.' : ',', decimals);
        const std::int32_t maxDecimals = shape == 6 ? 5 : 6;
        ASSERT_EQ(coordBytes(StrToCoord(maxDecimals, text)), coordBytes(reference::StrToCoord(maxDecimals, text)))
            << '\'' << text << "' with " << maxDecimals;
    }
}

#endif

}  // namespace
}  // namespace normaprofil

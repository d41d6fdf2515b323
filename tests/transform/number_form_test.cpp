#include "number_form.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "support/exact_number_form.h"

namespace normaprofil {
namespace {

using reference::exactNumberForm;

std::string exact(double v) { return exactNumberForm(v, '.'); }

struct FormCase {
    double value;
    const char* text;
};

TEST(NumberForm, WritesFiveDecimalsRoundedHalfAwayFromZero) {
    const FormCase cases[] = {
        {0.0, "0.00000"},
        {0.5, "0.50000"},
        {-0.5, "-0.50000"},
        {0.015625, "0.01563"},
        {-0.015625, "-0.01563"},
        {0.203125, "0.20313"},
        {1234.5, "1234.50000"},
        {1.0, "1.00000"},
        {123456789012.0, "123456789012.00000"},
        {StrToCoord(6, "9.999996"), "10.00000"},
        {StrToCoord(6, "-0.000004"), "-0.00000"},
        {StrToCoord(6, "0.000004"), "0.00000"},
        {StrToCoord(6, "0.000005"), "0.00001"},
        {0.0000009, "0.00000"},
        {-0.0000009, "0.00000"},  // below 10^-6: no sign
        {-1e-6, "0.00000"},       // the double nearest 10^-6 lies just below it
        {StrToCoord(6, "0.0625"), "0.06250"},
        {StrToCoord(6, "-1 234,05"), "-1234.05000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatCoord(c.value, '.'), c.text) << c.value;
        EXPECT_EQ(exact(c.value), c.text) << "exact arithmetic on " << c.value;
    }
}

// The tie cases of the reader: the stored value's side of the written
// decimal decides the fifth decimal.
TEST(NumberForm, TiesAtTheFifthDecimalFollowTheStoredValue) {
    EXPECT_EQ(formatCoord(StrToCoord(6, "0.123455"), '.'), "0.12346");  // read just above
    EXPECT_EQ(formatCoord(StrToCoord(6, "0.500005"), '.'), "0.50000");  // read just below
    EXPECT_EQ(formatCoord(StrToCoord(6, "0.015625"), '.'), "0.01563");  // read just above
    EXPECT_EQ(formatCoord(StrToCoord(6, "0.203125"), '.'), "0.20313");  // exact: half away
    EXPECT_EQ(formatCoord(StrToCoord(6, "-0.203125"), '.'), "-0.20313");
}

TEST(NumberForm, RoundsToEighteenSignificantDigitsFirst) {
    const FormCase cases[] = {
        // 19 significant digits ending in 5: the tie goes to the even 18th
        // digit, and the fifth decimal is then already final.
        {1000000000000.015625, "1000000000000.01562"},
        {1000000000000.046875, "1000000000000.04688"},
        {-1000000000000.015625, "-1000000000000.01562"},
        // The double is 12345678901234.568359375; its 18 digits end in
        // ...5684, so the fifth decimal differs from that of the exact value
        // (...56836).
        {12345678901234.5678, "12345678901234.56840"},
        // Exact: 12345678901.00014495849609375, whose 18 digits end in
        // ...000145: half of the fifth decimal, which goes up.
        {12345678901.00014495849609375, "12345678901.00015"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatCoord(c.value, '.'), c.text) << c.value;
        EXPECT_EQ(exact(c.value), c.text) << "exact arithmetic on " << c.value;
    }
}

TEST(NumberForm, UsesTheExponentFormFromTenToTheEighteenth) {
    const FormCase cases[] = {
        {1e18, "1E18"},
        {-2.5e20, "-2.5E20"},
        {123456789012345678901234.0, "1.23456789012346E23"},
        {9.999999999999999e20, "1E21"},
        {999999999999999999.0, "1E18"},               // the double is 10^18 itself
        {0x1.fffffffffep126, "1.70141183460314E38"},  // the largest coordinate value
        {999999999999999872.0, "999999999999999872.00000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatCoord(c.value, '.'), c.text) << c.value;
        EXPECT_EQ(exact(c.value), c.text) << "exact arithmetic on " << c.value;
    }
}

TEST(NumberForm, WritesTheGivenDecimalSeparator) {
    EXPECT_EQ(formatCoord(0.5, ','), "0,50000");
    EXPECT_EQ(formatCoord(-12.25, ','), "-12,25000");
    EXPECT_EQ(formatCoord(0.0, ','), "0,00000");
    EXPECT_EQ(formatCoord(2.5e20, ','), "2,5E20");
}

std::string byDigits(double v) {
    std::string out;
    detail::appendCoordByDigits(out, v, '.');
    return out;
}

// Both ways of the formatter, the shortcut for coordinate values and the
// general way through 18 digits, against exact arithmetic: on random values
// and on values next to every kind of boundary.
TEST(NumberForm, CoordinateValuesAgreeWithExactArithmetic) {
    std::mt19937_64 rng(11);
    for (int i = 0; i < 100000; ++i) {
        // A random coordinate value from about 2^-30 to 2^40.
        const wp::Stored s{(rng() >> 24) | (std::uint64_t{1} << 39), static_cast<int>(rng() % 70) - 69};
        const double v = toCoord(s, rng() % 2 == 0);
        const std::string expected = exact(v);
        ASSERT_EQ(formatCoord(v, '.'), expected) << v;
        ASSERT_EQ(byDigits(v), expected) << v;
    }
    // Values nearest to the half-way points of the fifth decimal and to 10^-6.
    for (const char* text : {"0.000005", "0.000015", "0.123455", "0.500005", "0.999995", "9.999995", "0.000001",
                             "123456.789015", "999999.999995"}) {
        const Coord v = StrToCoord(6, text);
        const wp::Stored s = magnitudeOf(v);
        for (int delta = -3; delta <= 3; ++delta) {
            const double w = toCoord({s.m + static_cast<std::uint64_t>(delta), s.exp});
            for (const double u : {w, -w}) {
                ASSERT_EQ(formatCoord(u, '.'), exact(u)) << text << ' ' << delta;
                ASSERT_EQ(byDigits(u), exact(u)) << text << ' ' << delta;
            }
        }
    }
}

// Away from ties, five decimals of the exact value are what printf gives.
TEST(NumberForm, AgreesWithPrintfAwayFromTies) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> exponent(-5.5, 11.0);
    char expected[64];
    int compared = 0;
    for (int i = 0; i < 200000; ++i) {
        double v = std::pow(10.0, exponent(rng));
        v = std::ldexp(std::round(std::ldexp(v, 39 - std::ilogb(v))), std::ilogb(v) - 39);  // 40 significant bits
        if (rng() % 2) v = -v;
        const long double scaled = std::fabs(static_cast<long double>(v)) * 100000.0L;
        if (std::fabs(scaled - std::floor(scaled) - 0.5L) < 1e-6L) continue;
        std::snprintf(expected, sizeof expected, "%.5f", v);
        ASSERT_EQ(formatCoord(v, '.'), expected) << i;
        ++compared;
    }
    EXPECT_GT(compared, 190000);
}

// Coordinate values at and right next to a tie of the fifth decimal, where
// the last bits of the value decide.
TEST(NumberForm, AgreesWithExactArithmeticNextToTies) {
    std::mt19937_64 rng(11);
    std::uniform_int_distribution<std::int64_t> hundredThousandths(0, 99999999999);
    std::uniform_int_distribution<int> digitsKept(1, 11);
    std::int64_t powers[12] = {1};
    for (int i = 1; i < 12; ++i) powers[i] = powers[i - 1] * 10;
    for (int i = 0; i < 40000; ++i) {
        // A tie q + 1/2 hundred-thousandths, q of 1 to 11 digits, and the
        // 40-bit values around it.
        const std::int64_t q = hundredThousandths(rng) % powers[digitsKept(rng)];
        const double tie = (static_cast<double>(q) + 0.5) / 100000.0;
        const int e = std::ilogb(tie) - 39;
        const double nearest = std::ldexp(std::round(std::ldexp(tie, -e)), e);
        for (int step = -2; step <= 2; ++step) {
            const double v = nearest + std::ldexp(static_cast<double>(step), e);
            ASSERT_EQ(formatCoord(v, '.'), exact(v)) << q << " " << step;
            ASSERT_EQ(formatCoord(-v, '.'), exact(-v)) << q << " " << step;
        }
    }
    // Exact ties: odd multiples of 1/64, up to values far beyond 2^32.
    for (double scale : {1.0, 1e6, 1e9, 1e12}) {
        for (int k = 1; k < 2000; k += 2) {
            const double v = scale + k / 64.0;
            ASSERT_EQ(formatCoord(v, '.'), exact(v)) << v;
        }
    }
}

// Any finite double, not only coordinate values: random bit patterns over
// the whole range, and the doubles right next to 10^-6, to the ties of the
// fifth decimal and of the 18th digit, to 10^18 and to the ties of the 15
// digits of the exponent form.
TEST(NumberForm, AnyDoubleAgreesWithExactArithmetic) {
    std::mt19937_64 rng(5);
    const auto check = [](double v) {
        const std::string expected = exact(v);
        EXPECT_EQ(formatCoord(v, '.'), expected) << std::hexfloat << v;
        EXPECT_EQ(byDigits(v), expected) << std::hexfloat << v;
        return expected == formatCoord(v, '.');
    };
    for (int i = 0; i < 20000; ++i) {
        const double v = std::bit_cast<double>(rng());
        if (std::isfinite(v) && !check(v)) return;
    }
    // Around 10^-6..10^24 with all 53 bits in use.
    std::uniform_real_distribution<double> decade(-6.5, 24.0);
    for (int i = 0; i < 50000; ++i) {
        const double v = std::pow(10.0, decade(rng));
        if (!check(rng() % 2 ? v : -v)) return;
    }
    const auto around = [&](double v) {
        double below = v, above = v;
        for (int step = 0; step < 4; ++step, below = std::nextafter(below, 0.0), above = std::nextafter(above, 1e300)) {
            if (!check(below) || !check(above) || !check(-below) || !check(-above)) return false;
        }
        return true;
    };
    for (double boundary : {1e-6, 5e-6, 1e18, 1e17, 1e15, 1e12}) {
        if (!around(boundary)) return;
    }
    for (int i = 0; i < 5000; ++i) {
        // Half-way points of the fifth decimal, of the 18th digit and of the
        // 15th digit, from their decimal texts.
        const long long q = static_cast<long long>(rng() % 100000000000000ULL);
        char text[64];
        std::snprintf(text, sizeof text, "%lld.%05lld5", q / 100000, q % 100000);
        if (!around(std::strtod(text, nullptr))) return;
        std::snprintf(text, sizeof text, "%lld.%lld5e%d", q % 9 + 1, q, static_cast<int>(rng() % 30) - 6);
        if (!around(std::strtod(text, nullptr))) return;
        std::snprintf(text, sizeof text, "%lld.%014lld5e%d", q % 9 + 1, q, 18 + static_cast<int>(rng() % 60));
        if (!around(std::strtod(text, nullptr))) return;
    }
}

}  // namespace
}  // namespace normaprofil

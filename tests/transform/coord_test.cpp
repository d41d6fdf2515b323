/*
 * Tests the six-byte Coord format and StrToCoord, which reads decimal text into that format. hex
 * shows the bytes as uppercase pairs joined by spaces, so expected bytes compare as strings, and
 * bytesOf reads a text and shows its bytes. The cases show the layout. Byte 0 is the exponent, and
 * 0 there means zero. The value is m * 2^(e - 128), with m in [0.5, 1), and the top bit of the
 * last byte is the sign.
 */
#include "coord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace normaprofil {
namespace {

std::string hex(const CoordBytes& b) {
    std::string out;
    char part[4];
    for (std::size_t i = 0; i < b.size(); ++i) {
        std::snprintf(part, sizeof part, i == 0 ? "%02X" : " %02X", b[i]);
        out += part;
    }
    return out;
}

std::string bytesOf(std::string_view text, int maxDecimals = 6) {
    return hex(coordBytes(StrToCoord(maxDecimals, text)));
}

TEST(CoordBytes, CoordErrorHasItsBytesAndIsACoordValue) {
    // These are also the bytes read from "-9999.99" (see below), so that text reads as the same
    // value as the error.
    EXPECT_EQ(hex(coordBytes(CoordError)), "8E 8F C2 F5 3F 9C");
    EXPECT_TRUE(isCoordValue(CoordError));
    EXPECT_EQ(coordFromBytes({0x8E, 0x8F, 0xC2, 0xF5, 0x3F, 0x9C}), CoordError);
}

TEST(CoordBytes, ZeroExponentByteMeansZero) {
    EXPECT_EQ(coordFromBytes({0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 0.0);
    EXPECT_EQ(hex(coordBytes(0.0)), "00 00 00 00 00 00");
}

// 0.1 is rejected because five bytes hold 39 mantissa bits plus the implied leading bit, 40 in
// all. Exponent bytes 1 to 255 span 2^-128 up to just under 2^127.
TEST(CoordBytes, DoublesOutsideTheFormatAreNotCoordValues) {
    EXPECT_TRUE(isCoordValue(0.25));
    EXPECT_FALSE(isCoordValue(0.1));      // needs more than 40 significant bits
    EXPECT_FALSE(isCoordValue(-0.0));     // the format has no negative zero
    EXPECT_FALSE(isCoordValue(0x1p127));  // at or above 2^127
    EXPECT_TRUE(isCoordValue(0x1p-128));  // smallest magnitude
    EXPECT_FALSE(isCoordValue(0x1p-129));
}

TEST(CoordBytes, BytesRoundTripOverTheWholeExponentRange) {
    for (int e = 1; e <= 255; ++e) {
        for (std::uint8_t last : {std::uint8_t{0x00}, std::uint8_t{0x7F}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
            // Last bytes 0x00, 0x7F, 0x80 and 0xFF try both signs and both settings of the top
            // stored mantissa bit.
            const CoordBytes b{static_cast<std::uint8_t>(e), 0x12, 0x34, 0x56, 0x78, last};
            const Coord v = coordFromBytes(b);
            ASSERT_TRUE(isCoordValue(v)) << e;
            EXPECT_EQ(coordBytes(v), b) << e;
        }
    }
}

struct ByteCase {
    const char* text;
    const char* bytes;
};

// The exact bytes of typical readings, and of the simpler values they build on.
TEST(StrToCoord, GivesTheExactBytes) {
    // Worked example: 0.25 = 0.5 * 2^-1 gives exponent 0x7F, and 9999.99 is about 0.61 * 2^14,
    // which gives 0x8E. A comma reads as a decimal point. "-0.5" differs from 0.5 only by the 0x80
    // sign bit.
    const ByteCase cases[] = {
        {"1.2", "81 9A 99 99 99 19"},      {"1,2", "81 9A 99 99 99 19"},       {"0.1", "7D CD CC CC CC 4C"},
        {"0.7", "80 33 33 33 33 33"},      {"0.25", "7F 00 00 00 00 00"},      {"0.0625", "7D 01 00 00 00 00"},
        {"  -0.5  ", "80 00 00 00 00 80"}, {"0.1234567", "7D F6 D3 7F D6 7C"}, {"0.123456abc", "7D F6 D3 7F D6 7C"},
        {"-9999.99", "8E 8F C2 F5 3F 9C"}, {"-9999.990", "8E 8F C2 F5 3F 9C"}, {"9999.99", "8E 8F C2 F5 3F 1C"},
        {"0.123455", "7D 39 9C F9 D5 7C"}, {"0.500005", "80 D6 E2 53 00 00"},  {"0.015625", "7B 01 00 00 00 00"},
        {"0.203125", "7E 00 00 00 00 50"}, {"-1 234,05", "8B 9A 99 99 41 9A"},
    };
    for (const auto& c : cases) EXPECT_EQ(bytesOf(c.text), c.bytes) << '\'' << c.text << '\'';
}

struct ValueCase {
    const char* text;
    double value;
    int maxDecimals = 6;
};

TEST(StrToCoord, ReadsTheseValues) {
    // Only 16 characters are read, so "12345678901234567" is read as 1234567890123456. At that
    // size 40 bits step by 2^11, and 1234567890123456 / 2048 = 602816352599.34, which leaves
    // 602816352599 * 2048 = 1234567890122752. Twelve spaces plus "-0.1" likewise fill the 16. The
    // no-negative-zero check covers "-0", "-" and "-.".
    const ValueCase cases[] = {
        {"", 0.0},
        {"   ", 0.0},
        {"-", 0.0},
        {"+", 0.0},
        {".", 0.0},
        {",", 0.0},
        {"-.", 0.0},
        {"-0", 0.0},
        {"5.", 5.0},
        {"5,", 5.0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"1 000", 1000.0},
        {"12 345 678", 12345678.0},
        {"12345 678", 12345678.0},
        {"1234 567", 1234567.0},
        {"- 123", -123.0},
        {"+ 123", 123.0},
        {"12345678901234567", 1234567890122752.0},
        {"            -0.12345", StrToCoord(6, "-0.1")},
        {"0.5                    ", 0.5},
        {"0.12", StrToCoord(6, "0.12"), 2},
        {"5.", 5.0, 0},
        {"", 0.0, -1},
        {"  ", 0.0, -1},
    };
    for (const auto& c : cases) {
        const Coord v = StrToCoord(c.maxDecimals, c.text);
        EXPECT_EQ(v, c.value) << '\'' << c.text << "' with " << c.maxDecimals;
        EXPECT_FALSE(std::signbit(v) && v == 0.0) << "negative zero from '" << c.text << '\'';
    }
}

TEST(StrToCoord, RejectsTheseTexts) {
    // A space is accepted only before a group of three digits. "- 12" and "- 1 234,05" fail, while
    // "- 123" and "-1 234,05" pass. maxDecimals -1 accepts only blank text, and 7 accepts nothing.
    const ValueCase cases[] = {
        {"12 34", 0}, {"1  234", 0}, {"1 2", 0},       {"1234 5678", 0}, {"- 12", 0},  {"- 1 234,05", 0}, {"1e5", 0},
        {"0x10", 0},  {"--1", 0},    {"+-1", 0},       {"1-", 0},        {"1.2.3", 0}, {"1,2.3", 0},      {"1.2,3", 0},
        {"1..", 0},   {"\t1", 0},    {"0.12345 6", 0}, {"1\xA0", 0},     {"abc", 0},   {"0.123", 0, 2},   {"5.0", 0, 0},
        {"5", 0, -1}, {"-", 0, -1},  {"", 0, 7},       {"   ", 0, 7},    {"1", 0, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrToCoord(c.maxDecimals, c.text), CoordError) << '\'' << c.text << "' with " << c.maxDecimals;
    }
}

TEST(StrToCoord, ReadsOnlyTheFirstSixteenCharacters) {
    // The 17th character would make the text invalid if it were read.
    EXPECT_EQ(StrToCoord(6, "1234567890123456x"), StrToCoord(6, "1234567890123456"));
    // "0.5" and 13 spaces make the 16 characters read, so "zz" is never seen.
    EXPECT_EQ(StrToCoord(6, std::string("0.5") + std::string(13, ' ') + "zz"), 0.5);
}

TEST(StrToCoord, EveryResultIsACoordValue) {
    // Even texts with more precision than 40 bits come back as values the format can hold.
    for (const char* text : {"0.1", "0.333333", "123.456789", "-0.000001", "9999999999999999", "0.999999"}) {
        EXPECT_TRUE(isCoordValue(StrToCoord(6, text))) << text;
    }
}

}  // namespace
}  // namespace normaprofil

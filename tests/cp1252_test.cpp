/*
 * Checks the CP1252 conversions: each of the 256 bytes becomes a character and converts back to
 * itself, and a few known bytes, an unmappable character and a UTF-8 conversion give their
 * expected results.
 */
#include "cp1252.h"

#include <gtest/gtest.h>

namespace normaprofil {
namespace {

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
    for (int b = 0; b < 256; ++b) {
        const char32_t c = cp1252::toUnicode(static_cast<unsigned char>(b));
        ASSERT_EQ(cp1252::fromUnicode(c), static_cast<unsigned char>(b)) << b;
    }
}

TEST(Cp1252, KnownCharacters) {
    EXPECT_EQ(cp1252::toUnicode(0x80), U'\u20AC');  // euro sign
    EXPECT_EQ(cp1252::toUnicode(0xB0), U'\u00B0');  // degree sign
    // Because undefined bytes map to their C1 controls, they also come back whole in the round
    // trip above.
    EXPECT_EQ(cp1252::toUnicode(0x8D), U'\u008D');  // undefined: its C1 control
    EXPECT_EQ(cp1252::fromUnicode(U'\u2028'), std::nullopt);
    EXPECT_EQ(cp1252::fromUnicode(U'\u00E9'), 0xE9);
    EXPECT_EQ(cp1252::toUtf8("ligne n\xB0" "5 \x80"), "ligne n\u00B05 \u20AC");
}

}  // namespace
}  // namespace normaprofil

/*
 * Checks four conversions: decoding one UTF-8 character; UTF-8 to UTF-16 and back; the Windows
 * wide forms; and the compile-time code page 1252 bytes of a UTF-8 literal. Each test runs a table
 * of inputs straight through the library functions and compares the results. Invalid UTF-8 meets
 * one of two modes: refuse gives no result at all, and replace puts U+FFFD in place of the bad
 * bytes. The wide-string test is built only on Windows.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "cp1252.h"
#include "cp1252_form.h"
#include "french_texts.h"
#include "utf8.h"

namespace normaprofil {
namespace {

using text::InvalidUtf8;

TEST(Utf8Character, ValidSequencesAndEveryKindOfInvalidOne) {
    struct Case {
        std::string_view bytes;
        std::size_t length;
        char32_t value;
    };
    // Valid cases sit at the edges of each length: 0x7FF and 0x800, the values either side of the
    // surrogates, and 0x10FFFF. A failure shows as length 0 and value 0, which is also what empty
    // input gives.
    const Case cases[] = {
        {"A", 1, U'A'},
        {std::string_view("\0", 1), 1, 0},
        {"\xC2\x80", 2, 0x80},
        {"\xC3\xA9z", 2, 0xE9},
        {"\xDF\xBF", 2, 0x7FF},
        {"\xE0\xA0\x80", 3, 0x800},
        {"\xED\x9F\xBF", 3, 0xD7FF},
        {"\xEE\x80\x80", 3, 0xE000},
        {"\xEF\xBF\xBF", 3, 0xFFFF},
        {"\xF0\x90\x80\x80", 4, 0x10000},
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        {"", 0, 0},
        {"\x80", 0, 0},              // a continuation byte alone
        {"\xC0\x80", 0, 0},          // overlong NUL
        {"\xC1\xBF", 0, 0},          // overlong
        {"\xE0\x9F\xBF", 0, 0},      // overlong U+07FF
        {"\xF0\x8F\xBF\xBF", 0, 0},  // overlong U+FFFF
        {"\xED\xA0\x80", 0, 0},      // a surrogate
        {"\xED\xBF\xBF", 0, 0},      // a surrogate
        {"\xF4\x90\x80\x80", 0, 0},  // past U+10FFFF
        {"\xF5\x80\x80\x80", 0, 0},  // no such lead
        {"\xFF", 0, 0},
        {"\xE2\x82", 0, 0},      // cut
        {"\xE2\x82z", 0, 0},     // broken
        {"\xF0\x9F\x98", 0, 0},  // cut
    };
    for (const Case& c : cases) {
        const text::Utf8Character got = text::utf8Character(c.bytes);
        // PrintToString escapes the raw bytes, so a failing case is readable.
        EXPECT_EQ(got.length, c.length) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(got.value, c.value) << testing::PrintToString(std::string(c.bytes));
    }
}

TEST(Utf16, ValidTextBothWaysInEveryPlane) {
    // One character of each UTF-8 length, with both sides of the U+FFFF / U+10000 edge, so
    // surrogate pairs are made and read back.
    const std::string utf8 = "a\u00E9\u20AC\uFFFD\uFFFF\U00010000\U0001F600\U0010FFFF";
    const std::u16string utf16 = u"a\u00E9\u20AC\uFFFD\uFFFF\U00010000\U0001F600\U0010FFFF";
    EXPECT_EQ(text::utf16Of(utf8, InvalidUtf8::refuse), utf16);
    EXPECT_EQ(text::utf16Of(utf8, InvalidUtf8::replace), utf16);
    EXPECT_EQ(text::utf8Of(utf16), utf8);
    EXPECT_EQ(text::utf16Of("", InvalidUtf8::refuse), u"");
    EXPECT_EQ(text::utf8Of(u""), "");
}

TEST(Utf16, InvalidUtf8RefusedOrEachBadByteReplaced) {
    struct Case {
        std::string_view utf8;
        std::u16string_view replaced;
    };
    // The count of U+FFFD shows how much a bad sequence swallows. Each byte of an overlong,
    // surrogate or out-of-range sequence gets its own U+FFFD, and so does a cut lead. The 'z'
    // after "\xE2\x82" survives.
    const Case cases[] = {
        {"a\xFF", u"a\uFFFD"},
        {"\xC3", u"\uFFFD"},
        {"\xE2\x82z", u"\uFFFD\uFFFDz"},
        {"\xED\xA0\x80!", u"\uFFFD\uFFFD\uFFFD!"},  // a surrogate in UTF-8
        {"\xC0\xAF", u"\uFFFD\uFFFD"},              // an overlong '/'
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::utf16Of(c.utf8, InvalidUtf8::refuse), std::nullopt)
            << testing::PrintToString(std::string(c.utf8));
        EXPECT_EQ(text::utf16Of(c.utf8, InvalidUtf8::replace), c.replaced)
            << testing::PrintToString(std::string(c.utf8));
    }
}

TEST(Utf16, LoneSurrogatesBecomeTheReplacementCharacter) {
    EXPECT_EQ(text::utf8Of(u"a\xD800z"), "a\uFFFDz");
    EXPECT_EQ(text::utf8Of(u"a\xDC00"), "a\uFFFD");
    // A low surrogate never opens a pair, so each half of the reversed pair becomes its own
    // U+FFFD.
    EXPECT_EQ(text::utf8Of(std::u16string{0xDC00, 0xD800}), "\uFFFD\uFFFD");  // a pair the wrong way round
    EXPECT_EQ(text::utf8Of(std::u16string{0xD83D}), "\uFFFD");                // cut at its end
    // (0xD83D - 0xD800) * 0x400 + (0xDE00 - 0xDC00) + 0x10000 = 0xF400 + 0x200 + 0x10000 =
    // 0x1F600.
    EXPECT_EQ(text::utf8Of(std::u16string{0xD83D, 0xDE00}), "\U0001F600");
}

#ifdef _WIN32
TEST(Utf16, WideFormsOfTheWindowsApi) {
    EXPECT_EQ(text::wideOf("profil \u00E9 \U0001F600", InvalidUtf8::refuse), L"profil \u00E9 \U0001F600");
    EXPECT_EQ(text::wideOf("\xE9", InvalidUtf8::refuse), std::nullopt);
    EXPECT_EQ(text::wideOf("\xE9", InvalidUtf8::replace), L"\uFFFD");
    EXPECT_EQ(text::utf8Of(std::wstring_view(L"\xD800")), "\uFFFD");
}
#endif

// The compile-time form is the bytes of code page 1252, character for
// character, and stops short of a character that the code page lacks.
TEST(Cp1252Form, CodePageBytesOfUtf8Texts) {
    static constexpr char degreeAndAccents[] = "n\u00B0 \u00E9t\u00E9 \u20AC\u2014\u2026";
    EXPECT_EQ(text::cp1252Form<degreeAndAccents>, "n\xB0 \xE9t\xE9 \x80\x97\x85");
    static constexpr char empty[] = "";
    EXPECT_EQ(text::cp1252Form<empty>, "");
    // U+0151 has no byte in the code page, and "a\xE9" is not valid UTF-8; either one leaves the
    // result incomplete.
    constexpr auto outside = text::detail::cp1252Bytes<8>("a\u0151b");
    EXPECT_FALSE(outside.complete);
    constexpr auto broken = text::detail::cp1252Bytes<8>("a\xE9");
    EXPECT_FALSE(broken.complete);
    // This includes the five undefined bytes, which must come back as themselves.
    for (unsigned b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(text::cp1252Byte(text::cp1252Character(byte)), byte) << b;
    }
}

}  // namespace
}  // namespace normaprofil

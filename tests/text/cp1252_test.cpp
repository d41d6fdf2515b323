#include "cp1252.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include "support/command_output.h"
#endif

namespace normaprofil {
namespace {

// Each byte's character as another implementation of the code page decodes
// it: Windows' own (Wine's under Wine), else Python's codec; -1 for the five
// bytes that it leaves undefined. Empty when there is none to ask.
std::vector<long> independentTable() {
    std::vector<long> table;
#ifdef _WIN32
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        wchar_t c = 0;
        const int length = MultiByteToWideChar(1252, MB_ERR_INVALID_CHARS, &byte, 1, &c, 1);
        table.push_back(length == 1 ? static_cast<long>(c) : -1);
    }
#else
    const testing::CommandOutput out = testing::runCommand(std::string(NORMAPROFIL_PYTHON3) +
                                                           " -c '"
                                                           "for b in range(256):\n"
                                                           "  try: print(ord(bytes([b]).decode(\"cp1252\")))\n"
                                                           "  except UnicodeDecodeError: print(-1)'");
    if (out.status != 0) return {};
    std::istringstream lines(out.text);
    for (long c = 0; lines >> c;) table.push_back(c);
#endif
    return table;
}

// The table agrees with another one on every byte, and the undefined bytes
// stand for their C1 controls; the way back takes exactly those characters.
TEST(Cp1252, AgreesWithAnIndependentTable) {
    const std::vector<long> independent = independentTable();
    ASSERT_EQ(independent.size(), 256u);
    std::map<char32_t, unsigned char> back;
    int undefined = 0;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const long expected = independent[byte] >= 0 ? independent[byte] : b;
        undefined += independent[byte] < 0 ? 1 : 0;
        EXPECT_EQ(static_cast<long>(cp1252::toUnicode(byte)), expected) << "byte " << b;
        back[static_cast<char32_t>(expected)] = byte;
    }
    EXPECT_LE(undefined, 5);
    int wrong = 0;
    for (char32_t c = 0; c <= 0x10FFFF && wrong < 10; ++c) {
        const auto found = back.find(c);
        const int expected = found == back.end() ? -1 : found->second;
        const std::optional<unsigned char> byte = cp1252::fromUnicode(c);
        if ((byte ? *byte : -1) != expected) {
            ++wrong;
            ADD_FAILURE() << "character " << static_cast<unsigned long>(c);
        }
    }
}

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
    for (int b = 0; b < 256; ++b) {
        const char32_t c = cp1252::toUnicode(static_cast<unsigned char>(b));
        ASSERT_EQ(cp1252::fromUnicode(c), static_cast<unsigned char>(b)) << b;
    }
}

TEST(Cp1252, KnownCharacters) {
    EXPECT_EQ(cp1252::toUnicode(0x80), U'\u20AC');  // euro sign
    EXPECT_EQ(cp1252::toUnicode(0xB0), U'\u00B0');  // degree sign
    EXPECT_EQ(cp1252::toUnicode(0x8D), U'\u008D');  // undefined: its C1 control
    EXPECT_EQ(cp1252::fromUnicode(U'\u2028'), std::nullopt);
    EXPECT_EQ(cp1252::fromUnicode(U'\u00E9'), 0xE9);
    EXPECT_EQ(cp1252::toUtf8("ligne n\xB0"
                             "5 \x80"),
              "ligne n\u00B05 \u20AC");
}

// The UTF-8 of one character, written out by hand.
std::string utf8Of(char32_t c) {
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    if (c < 0x800) return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
}

// Every byte alone and between ASCII runs shorter and longer than the eight
// bytes taken at a time, at either end, gives the UTF-8 of its characters.
// writeUtf8 stays within the room it is given, which is exactly the most it
// may need (an overrun shows under the address sanitizer).
TEST(Cp1252, Utf8OfEveryByteInAnyPlace) {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<char>(b);
        const std::string character = utf8Of(cp1252::toUnicode(static_cast<unsigned char>(b)));
        for (const std::string& around : {std::string(), std::string("x"), std::string("ligne "),
                                          std::string("ligne n 12"), std::string("valeur x non num 17")}) {
            const std::string bytes = around + byte + around + byte + byte;
            const std::string expected = around + character + around + character + character;
            ASSERT_EQ(cp1252::toUtf8(bytes), expected) << b;
            const auto room = std::make_unique<char[]>(cp1252::maxUtf8Length(bytes.size()));
            const char* end = cp1252::writeUtf8(room.get(), bytes);
            ASSERT_EQ(std::string_view(room.get(), static_cast<std::size_t>(end - room.get())), expected) << b;
        }
    }
    // Three bytes of UTF-8 for each byte: the room is used to its end.
    const std::string euros(20, '\x80');
    const auto room = std::make_unique<char[]>(cp1252::maxUtf8Length(euros.size()));
    EXPECT_EQ(cp1252::writeUtf8(room.get(), euros) - room.get(), 60);
}

}  // namespace
}  // namespace normaprofil

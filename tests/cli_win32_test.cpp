// The converter's decimal separator on Windows, from the user's locale
// settings: the test sets them as the Region settings do, and puts back the
// user's own afterwards.

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "decimal_separator.h"

namespace {

const wchar_t* const internationalKey = L"Control Panel\\International";
const wchar_t* const decimalValue = L"sDecimal";

// The user's own choice, as it stood before the test: a value, or none.
std::optional<std::wstring> storedDecimal() {
    wchar_t text[64] = {};
    DWORD size = sizeof text - sizeof text[0];
    if (::RegGetValueW(HKEY_CURRENT_USER, internationalKey, decimalValue, RRF_RT_REG_SZ, nullptr, text, &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(text);
}

class UserDecimalSeparator : public ::testing::Test {
protected:
    void SetUp() override { saved_ = storedDecimal(); }
    void TearDown() override {
        if (saved_) {
            ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_->c_str());
        } else {
            ::RegDeleteKeyValueW(HKEY_CURRENT_USER, internationalKey, decimalValue);
        }
    }

    static bool set(const std::wstring& separator) {
        return ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator.c_str()) != 0;
    }

private:
    std::optional<std::wstring> saved_;
};

TEST_F(UserDecimalSeparator, IsTheSettingsFirstCharacterInCodePage1252) {
    struct Case {
        std::wstring setting;
        char expected;
    };
    const Case cases[] = {
        {L".", '.'},
        {L",", ','},
        {L"\u00B7", '\xB7'},        // middle dot, byte 0xB7
        {L"\u20AC", '\x80'},        // euro sign, outside Latin-1 but in the code page
        {L",.", ','},               // only the first character counts
        {L"\u066B", '?'},           // the Arabic decimal separator: no such byte
        {L"\U0001D7D9", '?'},       // beyond the first 65536 characters, two UTF-16 units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "setting of " << c.setting.size() << " units, first U+" << std::hex
                                          << static_cast<unsigned>(c.setting[0]));
        ASSERT_TRUE(set(c.setting));
        EXPECT_EQ(normaprofil::cli::localeDecimalSeparator(), c.expected);
    }
}

TEST(SeparatorByte, FollowsCodePage1252) {
    EXPECT_EQ(normaprofil::cli::separatorByte(0), '.');
    EXPECT_EQ(normaprofil::cli::separatorByte(U','), ',');
    EXPECT_EQ(normaprofil::cli::separatorByte(U'\u2019'), '\x92');
    EXPECT_EQ(normaprofil::cli::separatorByte(U'\u0100'), '?');
}

}  // namespace

/*
 * Parses and formats the dialogs' numbers. trimmedText strips ASCII and no-break spaces, and
 * typedNumber checks the characters and turns a comma into a point before std::from_chars.
 * typedNumbers splits on semicolons and spaces and reads each piece, and shownNumber writes the
 * shortest round-trip form with a comma.
 */
#include "typed_numbers.h"

#include <algorithm>
#include <charconv>

namespace normaprofil::window {
namespace {

constexpr std::string_view noBreakSpace = "\u00A0";

bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The bytes of the white space that `text` starts or ends with; 0 for none.
std::size_t spaceAtStart(std::string_view text) {
    if (!text.empty() && isAsciiSpace(text.front())) return 1;
    return text.starts_with(noBreakSpace) ? noBreakSpace.size() : 0;
}
std::size_t spaceAtEnd(std::string_view text) {
    if (!text.empty() && isAsciiSpace(text.back())) return 1;
    return text.ends_with(noBreakSpace) ? noBreakSpace.size() : 0;
}

}  // namespace

// Strips one space at a time from each end, a no-break space counting as its two bytes.
std::string_view trimmedText(std::string_view text) {
    while (const std::size_t n = spaceAtStart(text)) text.remove_prefix(n);
    while (const std::size_t n = spaceAtEnd(text)) text.remove_suffix(n);
    return text;
}

std::optional<double> typedNumber(std::string_view text) {
    text = trimmedText(text);
    std::string number(text);
    std::size_t digits = 0, separators = 0;
    for (std::size_t i = 0; i < number.size(); ++i) {
        char& c = number[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.' || c == ',') {
            c = '.';
            ++separators;
        } else if (c != '-' || i != 0) {
            return std::nullopt;
        }
    }
    // "-" or "," alone has no digit, and "1.2,3" has two separators.
    if (digits == 0 || separators > 1) return std::nullopt;
    double value = 0;
    const char* end = number.data() + number.size();
    const auto result = std::from_chars(number.data(), end, value, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

std::optional<std::vector<double>> typedNumbers(std::string_view text) {
    std::string pieces(text);
    // Semicolons become spaces, so "10 ; 80" splits into "10" and "80". A comma stays a decimal
    // separator, so "10,5 80" gives 10.5 and 80. One bad piece refuses the whole list.
    std::replace(pieces.begin(), pieces.end(), ';', ' ');
    const std::string_view all(pieces);
    std::vector<double> values;
    // The numbers between runs of white space.
    std::size_t i = 0;
    while (i < all.size()) {
        while (const std::size_t n = spaceAtStart(all.substr(i))) i += n;
        if (i >= all.size()) break;
        std::size_t j = i;
        while (j < all.size() && spaceAtStart(all.substr(j)) == 0) ++j;
        const std::optional<double> value = typedNumber(all.substr(i, j - i));
        if (!value) return std::nullopt;
        values.push_back(*value);
        i = j;
    }
    return values;
}

std::string shownNumber(double value) {
    char digits[400];
    // Fixed format without a precision gives the shortest form that reads back exactly, and the
    // buffer holds the widest fixed double.
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    std::string text(digits, result.ptr);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string shownNumbers(const std::vector<double>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) text += (i > 0 ? "; " : "") + shownNumber(values[i]);
    return text;
}

}  // namespace normaprofil::window

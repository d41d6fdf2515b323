#include "markup_text.h"

#include <charconv>

#include "cp1252.h"

namespace normaprofil {

void appendDecimal(std::string& out, double v, int decimals) {
    char digits[400];
    const auto result = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, decimals);
    std::string_view text(digits, static_cast<std::size_t>(result.ptr - digits));
    if (text.find('.') != std::string_view::npos) {
        while (text.ends_with('0')) text.remove_suffix(1);
        if (text.ends_with('.')) text.remove_suffix(1);
    }
    if (text == "-0") text = "0";
    out += text;
}

namespace {

// A control character, which a drawing's text should not hold: C0 but tab,
// DEL, and the bytes that code page 1252 leaves unassigned (C1 controls in
// UTF-8).
bool isControl(unsigned char c) {
    return (c < 0x20 && c != '\t') || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

}  // namespace

std::string withoutControls(std::string_view bytes) {
    std::string clean(bytes);
    for (char& c : clean) {
        if (isControl(static_cast<unsigned char>(c))) c = '?';
    }
    return clean;
}

void appendXmlText(std::string& out, std::string_view bytes) {
    for (const char c : cp1252::toUtf8(withoutControls(bytes))) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
}

}  // namespace normaprofil

#include "cp1252.h"

#include <cstdint>
#include <cstring>

#include "byte_words.h"
#include "cp1252_form.h"

namespace normaprofil::cp1252 {
namespace {

constexpr char32_t unicodeOf(unsigned char byte) { return text::cp1252Character(byte); }

// The UTF-8 of the bytes from 0x80 up, two or three bytes each.
struct HighBytesUtf8 {
    char bytes[128][3]{};
    unsigned char length[128]{};
    constexpr HighBytesUtf8() {
        for (unsigned k = 0; k < 128; ++k) {
            const char32_t c = unicodeOf(static_cast<unsigned char>(0x80 + k));
            if (c < 0x800) {
                bytes[k][0] = static_cast<char>(0xC0 | (c >> 6));
                bytes[k][1] = static_cast<char>(0x80 | (c & 0x3F));
                length[k] = 2;
            } else {
                bytes[k][0] = static_cast<char>(0xE0 | (c >> 12));
                bytes[k][1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                bytes[k][2] = static_cast<char>(0x80 | (c & 0x3F));
                length[k] = 3;
            }
        }
    }
};
constexpr HighBytesUtf8 highBytesUtf8;

}  // namespace

char32_t toUnicode(unsigned char byte) { return unicodeOf(byte); }

std::optional<unsigned char> fromUnicode(char32_t c) { return text::cp1252Byte(c); }

std::string toUtf8(std::string_view bytes) {
    std::string out(maxUtf8Length(bytes.size()), '\0');
    out.resize(static_cast<std::size_t>(writeUtf8(out.data(), bytes) - out.data()));
    return out;
}

char* writeUtf8(char* out, std::string_view bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p != end) {
        if (static_cast<std::size_t>(end - p) >= bytewords::wordSize) {
            // The eight bytes are copied whole, and the ASCII ones before the
            // first that is not stand as they are. The room suffices: k bytes
            // read give at most 3k written, and 8 more are still to read.
            const std::uint64_t high = bytewords::load(p) & bytewords::highBits;
            std::memcpy(out, p, bytewords::wordSize);
            const std::size_t ascii =
                high == 0 ? bytewords::wordSize : static_cast<std::size_t>(bytewords::firstSet(high));
            out += ascii;
            p += ascii;
            if (ascii == bytewords::wordSize) continue;
        } else if (static_cast<unsigned char>(*p) < 0x80) {
            *out++ = *p++;
            continue;
        }
        // Three bytes copied, two or three kept: within the room, as above.
        const unsigned high = static_cast<unsigned char>(*p++) - 0x80u;
        std::memcpy(out, highBytesUtf8.bytes[high], 3);
        out += highBytesUtf8.length[high];
    }
    return out;
}

}  // namespace normaprofil::cp1252

#include "console.h"

#include <algorithm>
#include <utility>

#include "cp1252.h"

namespace normaprofil::cli {
namespace {

constexpr std::size_t bufferSize = std::size_t{64} * 1024;
constexpr char hexDigits[] = "0123456789ABCDEF";

void appendHex(std::string& out, const char* escape, unsigned value, int digits) {
    out += escape;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += hexDigits[(value >> shift) & 0xF];
}

// The length of the valid UTF-8 sequence at the start of `s`, 0 when there
// is none (a stray continuation byte, a cut sequence, an overlong form, a
// surrogate or a value past U+10FFFF); `c` gets its code point.
std::size_t utf8Sequence(std::string_view s, char32_t& c) {
    const auto byte = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned lead = byte(0);
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, min = 0x80, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, min = 0x800, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, min = 0x10000, c = lead & 0x07;
    } else {
        return 0;
    }
    if (s.size() < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(k) & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}

// Marks that change how a line shows without showing themselves: the
// bidirectional controls (a name could read backwards) and the Unicode line
// and paragraph separators.
bool isHiddenFormat(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

void reportError(std::string_view message) {
    std::string line = shown(message);
    line += '\n';
    writeStandardError(line);
}

std::string shown(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        char32_t c = 0;
        const std::size_t length = utf8Sequence(bytes, c);
        if (length == 0) {
            appendHex(out, "\\x", static_cast<unsigned char>(bytes.front()), 2);
            bytes.remove_prefix(1);
            continue;
        }
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            appendHex(out, "\\x", static_cast<unsigned>(c), 2);
        } else if ((c >= 0x80 && c < 0xA0) || isHiddenFormat(c)) {
            appendHex(out, "\\u", static_cast<unsigned>(c), 4);
        } else {
            out.append(bytes.data(), length);
        }
        bytes.remove_prefix(length);
    }
    return out;
}

DiagnosticsStream::DiagnosticsStream(std::string prefix) : prefix_(std::move(prefix)), buffer_(bufferSize, '\0') {}

DiagnosticsStream::~DiagnosticsStream() { flush(); }

// Each message is written straight into the buffer: a listing full of bad
// values gives millions of them.
void DiagnosticsStream::Add(std::string_view line) {
    const std::size_t most = prefix_.size() + cp1252::maxUtf8Length(line.size()) + 1;
    if (buffer_.size() - used_ < most) flush();
    if (buffer_.size() < most) buffer_.resize(most);  // a message longer than the buffer
    char* out = buffer_.data() + used_;
    out = std::copy(prefix_.begin(), prefix_.end(), out);
    out = cp1252::writeUtf8(out, line);
    *out++ = '\n';
    used_ = static_cast<std::size_t>(out - buffer_.data());
}

void DiagnosticsStream::flush() {
    if (used_ == 0) return;
    writeStandardError(std::string_view(buffer_.data(), used_));
    used_ = 0;
}

}  // namespace normaprofil::cli

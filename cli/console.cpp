#include "console.h"

#include <algorithm>
#include <utility>

#include "cp1252.h"
#include "utf8.h"

namespace normaprofil::cli {
namespace {

constexpr std::size_t bufferSize = std::size_t{64} * 1024;
constexpr char hexDigits[] = "0123456789ABCDEF";

void appendHex(std::string& out, const char* escape, unsigned value, int digits) {
    out += escape;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += hexDigits[(value >> shift) & 0xF];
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
        const auto [length, c] = text::utf8Character(bytes);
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

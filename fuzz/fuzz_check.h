#pragma once
// Checks of the fuzz targets. A failed check prints what went wrong and
// aborts; libFuzzer reports that as a crash and keeps the input.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace normaprofil::fuzz {

// The text with its bytes outside printable ASCII escaped, for messages.
inline std::string shown(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && c != '"' && c != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
            out += escaped;
        }
    }
    return out + "\"";
}

[[noreturn]] inline void fail(std::string_view what, const std::string& detail = {}) {
    std::fprintf(stderr, "check failed: %.*s\n%s\n", static_cast<int>(what.size()), what.data(), detail.c_str());
    std::abort();
}

// How many times `piece` stands in `text`, overlaps counted.
inline std::size_t occurrences(std::string_view text, std::string_view piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string_view::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

inline void require(bool ok, std::string_view what) {
    if (!ok) fail(what);
}

}  // namespace normaprofil::fuzz

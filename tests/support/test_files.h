#pragma once
// Whole-file reads and writes of bytes, and paths named in UTF-8, for every
// test program.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace normaprofil::testing {

// The file's bytes; "(cannot open)" for a file that cannot be opened, so that
// a missing file never passes for an empty one.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "(cannot open)";
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Throws when the file cannot be written whole, which fails the test.
inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A path as the file layer takes it, in UTF-8 on every system.
inline std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The path that UTF-8 text names.
inline std::filesystem::path pathOf(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace normaprofil::testing

#include "point_line.h"

#include "byte_words.h"

namespace normaprofil {
namespace {

constexpr std::int32_t fieldDecimals = 6;

// Where the first space of a line is, or the line's end.
const char* firstSpace(std::string_view line) {
    return bytewords::find(line.data(), line.data() + line.size(), ' ');
}

}  // namespace

std::string_view tidiedLine(std::string_view line, std::string& scratch) {
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    const char* const end = line.data() + line.size();
    const char* p = firstSpace(line);
    // Within the line, whose last character is no space, p[1] exists.
    while (p != end && p[1] != ' ') p = bytewords::find(p + 1, end, ' ');
    if (p == end) return line;
    scratch.assign(line.data(), p + 1);
    for (++p; p != end; ++p) {
        if (*p == ' ' && scratch.back() == ' ') continue;
        scratch += *p;
    }
    return scratch;
}

PointFields readPointFields(std::string_view tidyLine) {
    const char* const space = firstSpace(tidyLine);
    if (space == tidyLine.data() + tidyLine.size()) return PointFields{};
    const auto at = static_cast<std::size_t>(space - tidyLine.data());
    std::string_view yField = tidyLine.substr(at + 1);
    while (!yField.empty() && yField.front() == ' ') yField.remove_prefix(1);
    return PointFields{true, StrToCoord(fieldDecimals, tidyLine.substr(0, at)), StrToCoord(fieldDecimals, yField)};
}

}  // namespace normaprofil

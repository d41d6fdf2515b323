#include "point_line.h"

#include <algorithm>
#include <cstring>

#include "byte_words.h"

namespace normaprofil {
namespace {

constexpr std::int32_t fieldDecimals = 6;

// Where the first space of a line is, or the line's end.
const char* firstSpace(std::string_view line) { return bytewords::find(line.data(), line.data() + line.size(), ' '); }

}  // namespace

std::string_view tidiedLine(std::string_view line, std::string& scratch) {
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    const char* const end = line.data() + line.size();
    const char* p = firstSpace(line);
    // Within the line, whose last character is no space, p[1] exists.
    while (p != end && p[1] != ' ') p = bytewords::find(p + 1, end, ' ');
    if (p == end) return line;
    // The scratch has room for the line and a word more: the pieces between
    // runs of spaces go a word at a time, and the bytes written past a piece
    // are written over by the next one or left past the end.
    constexpr std::size_t wordSize = bytewords::wordSize;
    if (scratch.size() < line.size() + wordSize) scratch.resize(line.size() + wordSize);
    char* const out = scratch.data();
    char* o = std::copy(line.data(), p + 1, out);  // up to the first space of the first run
    for (;;) {
        while (*p == ' ') ++p;  // the line ends with no space: the run ends within it
        const char* const space = bytewords::find(p, end, ' ');
        const auto length = static_cast<std::size_t>(space - p);
        std::size_t k = 0;
        for (; k < length && static_cast<std::size_t>(end - p) - k >= wordSize; k += wordSize) {
            std::memcpy(o + k, p + k, wordSize);
        }
        for (; k < length; ++k) o[k] = p[k];
        o += length;
        if (space == end) break;
        *o++ = ' ';
        p = space;
    }
    return {out, static_cast<std::size_t>(o - out)};
}

PointFields readPointFields(std::string_view tidyLine) {
    const char* const space = firstSpace(tidyLine);
    if (space == tidyLine.data() + tidyLine.size()) return PointFields{};
    const auto at = static_cast<std::size_t>(space - tidyLine.data());
    std::string_view yField = tidyLine.substr(at + 1);
    while (!yField.empty() && yField.front() == ' ') yField.remove_prefix(1);
    return PointFields{true, StrToCoord(fieldDecimals, tidyLine.substr(0, at)), StrToCoord(fieldDecimals, yField)};
}

char* writePointLine(char* out, Coord x, Coord y) {
    char* end = writeCoord(out, x, '.');
    *end++ = ' ';
    return writeCoord(end, y, '.');
}

}  // namespace normaprofil

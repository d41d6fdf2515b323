#pragma once
// The rule of uniform line breaks, by which a loaded file or a pasted text
// becomes a data area's text: CR LF, a lone CR and a lone LF each end a
// line. Every use of the rule (the line list's split, the size of a loaded
// text, the uniform copy of a text) goes through forEachLine, or through
// countBreaks where only the number of breaks counts.

#include <cstddef>
#include <string>
#include <string_view>

namespace normaprofil {
namespace linebreaks {

// The first CR or LF in [first, last), or last.
const char* findBreak(const char* first, const char* last);

// Hands each line of [first, last) to `line(begin, end)`, in order: the
// pieces between the breaks, the last one (after the last break, maybe
// empty) included.
template <class Line>
void forEachLine(const char* first, const char* last, Line&& line) {
    for (const char* p; (p = findBreak(first, last)) != last; first = p + 1) {
        line(first, p);
        if (*p == '\r' && p + 1 != last && p[1] == '\n') ++p;  // CR LF is one break
    }
    line(first, last);
}

// The breaks that forEachLine splits at, counted a word at a time: all of
// them, and those of them that are CR LF.
struct BreakCount {
    std::size_t breaks = 0;
    std::size_t pairs = 0;
};
BreakCount countBreaks(std::string_view text);

// How many lines forEachLine hands over: one more than the breaks.
inline std::size_t lineCount(std::string_view text) { return countBreaks(text).breaks + 1; }
// The size of the text once every break is CR LF: each lone CR or LF grows by a byte.
inline std::size_t uniformSize(std::string_view text) {
    const BreakCount count = countBreaks(text);
    return text.size() + count.breaks - count.pairs;
}

}  // namespace linebreaks

// The text that a data area takes from v: v cut at its first NUL, every
// line break made CR LF. It is what loading a file or pasting a text puts
// into a text area, and what LineList::SetText(v) holds.
std::string uniformText(std::string_view v);

}  // namespace normaprofil

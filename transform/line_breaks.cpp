#include "line_breaks.h"

#include <cstdint>

#include "byte_words.h"

namespace normaprofil {
namespace linebreaks {
namespace {

using bytewords::wordSize;

std::uint64_t breaksIn(std::uint64_t word) { return bytewords::matching(word, '\r') | bytewords::matching(word, '\n'); }

}  // namespace

const char* findBreak(const char* first, const char* last) {
    const char* const begin = first;
    for (; static_cast<std::size_t>(last - first) >= wordSize; first += wordSize) {
        const std::uint64_t word = bytewords::load(first);
        if (!bytewords::anyBelow(word, '\r' + 1)) continue;  // only printable text: no break
        if (const std::uint64_t breaks = breaksIn(word)) return first + bytewords::firstSet(breaks);
    }
    if (first == last) return last;
    if (static_cast<std::size_t>(last - begin) >= wordSize) {
        // The last eight bytes once more, less those already looked at.
        const char* const tail = last - wordSize;
        const std::uint64_t breaks =
            breaksIn(bytewords::load(tail)) & bytewords::fromByte(static_cast<std::size_t>(first - tail));
        return breaks != 0 ? tail + bytewords::firstSet(breaks) : last;
    }
    while (first != last && *first != '\r' && *first != '\n') ++first;
    return first;
}

BreakCount countBreaks(std::string_view text) {
    BreakCount count;
    const char* first = text.data();
    const char* const last = first + text.size();
    std::uint64_t afterReturn = 0;  // the first byte's high bit when a CR ended the word before
    for (; static_cast<std::size_t>(last - first) >= wordSize; first += wordSize) {
        const std::uint64_t word = bytewords::load(first);
        if (!bytewords::anyBelow(word, '\r' + 1)) {
            afterReturn = 0;
            continue;
        }
        const std::uint64_t returns = bytewords::matching(word, '\r');
        const std::uint64_t lineFeeds = bytewords::matching(word, '\n');
        const std::uint64_t paired = lineFeeds & (bytewords::toNextByte(returns) | afterReturn);
        // Every CR starts a break, and every LF that no CR comes right before.
        count.breaks += static_cast<std::size_t>(bytewords::countSet(returns | (lineFeeds & ~paired)));
        count.pairs += static_cast<std::size_t>(bytewords::countSet(paired));
        afterReturn = bytewords::fromLastToFirst(returns);
    }
    bool returnBefore = afterReturn != 0;
    for (; first != last; ++first) {
        const bool paired = *first == '\n' && returnBefore;
        if (*first == '\r' || (*first == '\n' && !paired)) ++count.breaks;
        if (paired) ++count.pairs;
        returnBefore = *first == '\r';
    }
    return count;
}

}  // namespace linebreaks

std::string uniformText(std::string_view v) {
    // Cut at the NUL first: no NUL becomes a line break.
    v = v.substr(0, v.find('\0'));
    std::string out;
    out.reserve(linebreaks::uniformSize(v));
    const char* const start = v.data();
    linebreaks::forEachLine(start, start + v.size(), [&out, start](const char* begin, const char* end) {
        if (begin != start) out += "\r\n";
        out.append(begin, end);
    });
    return out;
}

}  // namespace normaprofil

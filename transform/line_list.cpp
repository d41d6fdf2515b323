#include "line_list.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "byte_words.h"

namespace normaprofil {
namespace {

constexpr std::size_t firstBlockSize = 4 * 1024;
constexpr std::size_t largestBlockSize = 1024 * 1024;
// A few more spans than lines, for the lines that a run adds: the closing points.
constexpr std::size_t spareLines = 8;

using bytewords::wordSize;

// Whether a CR LF pair starts at p, before end.
bool isCrLf(const char* p, const char* end) { return *p == '\r' && p + 1 != end && p[1] == '\n'; }

std::uint64_t breaksIn(std::uint64_t word) { return bytewords::matching(word, '\r') | bytewords::matching(word, '\n'); }

// The first CR or LF in [first, last), or last.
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

// Whether some byte of [first, last) is as low as CR: a word at a time, the
// last word overlapping the one before when the length is no multiple of eight.
bool anyAsLowAsCr(const char* first, const char* last) {
    constexpr unsigned char aboveCr = '\r' + 1;
    if (static_cast<std::size_t>(last - first) < wordSize) {
        for (; first != last; ++first) {
            if (static_cast<unsigned char>(*first) < aboveCr) return true;
        }
        return false;
    }
    for (; static_cast<std::size_t>(last - first) > wordSize; first += wordSize) {
        if (bytewords::anyBelow(bytewords::load(first), aboveCr)) return true;
    }
    return bytewords::anyBelow(bytewords::load(last - wordSize), aboveCr);
}

// The first CR LF pair in s, or npos.
std::size_t findCrLf(std::string_view s) {
    const char* const end = s.data() + s.size();
    // Nearly every text put is a line of printable text, told by one quick pass.
    if (!anyAsLowAsCr(s.data(), end)) return std::string_view::npos;
    for (const char* p = s.data(); (p = findBreak(p, end)) != end; ++p) {
        if (isCrLf(p, end)) return static_cast<std::size_t>(p - s.data());
    }
    return std::string_view::npos;
}

// CR LF stays, every other CR and every other LF becomes CR LF.
std::string uniformLineBreaks(std::string_view text) {
    std::size_t extra = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            else ++extra;
        } else if (text[i] == '\n') {
            ++extra;
        }
    }
    if (extra == 0) return std::string(text);
    // Sized once and written through a pointer: this pass runs over every byte of a file.
    std::string out(text.size() + extra, '\0');
    char* o = out.data();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            *o++ = '\r';
            *o++ = '\n';
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            *o++ = c;
        }
    }
    return out;
}

}  // namespace

std::string uniformText(std::string_view v) {
    // Cutting at the NUL first gives the same text: no NUL becomes a line break.
    return uniformLineBreaks(v.substr(0, v.find('\0')));
}

LineList::LineList() { adopt(std::string()); }

LineList::LineList(std::string text) { adopt(std::move(text)); }

LineList::LineList(const LineList& other) { adopt(other.Text()); }

LineList& LineList::operator=(const LineList& other) {
    if (this != &other) adopt(other.Text());
    return *this;
}

void LineList::adopt(std::string text, Breaks breaks) {
    raw_.clear();
    blocks_.clear();
    blockFree_ = 0;
    // The string lives on the heap so that the spans stay valid when the list moves.
    blocks_.push_back(std::make_unique<std::string>(std::move(text)));
    std::string& base = *blocks_.back();
    // Counted first, so that the spans take their room once and not twice
    // over while the vector grows: for short lines they outweigh the text.
    // Every line but the last ends with an LF, or else with a lone CR.
    raw_.reserve(bytewords::count(base.data(), base.data() + base.size(), '\n') + 1 + spareLines);
    if (breaks == Breaks::uniform) {
        splitAtEveryBreak(base.data(), base.size());
    } else {
        splitAtCrLf(base.data(), base.size());
    }
}

void LineList::splitAtCrLf(char* data, std::size_t size) {
    std::size_t start = 0;
    for (std::size_t pos = 0; pos + 1 < size;) {
        const void* cr = std::memchr(data + pos, '\r', size - 1 - pos);
        if (cr == nullptr) break;
        pos = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
        if (data[pos + 1] == '\n') {
            raw_.push_back(makeSpan(data + start, pos - start));
            start = pos + 2;
            pos = start;
        } else {
            ++pos;
        }
    }
    raw_.push_back(makeSpan(data + start, size - start));
}

void LineList::splitAtEveryBreak(char* data, std::size_t size) {
    char* start = data;
    char* const end = data + size;
    for (char* p; (p = const_cast<char*>(findBreak(start, end))) != end; start = p + 1) {
        raw_.push_back(makeSpan(start, static_cast<std::size_t>(p - start)));
        if (isCrLf(p, end)) ++p;  // CR LF is one break
    }
    raw_.push_back(makeSpan(start, static_cast<std::size_t>(end - start)));
}

LineList::Span LineList::makeSpan(char* data, std::size_t size) {
    if (size > maxLineLength) throw std::length_error("line longer than the line list holds");
    return {data, static_cast<std::uint32_t>(size)};
}

LineList::Span LineList::copyIn(std::string_view s) {
    if (s.empty()) return {nullptr, 0};
    if (s.size() > maxLineLength) return makeSpan(nullptr, s.size());  // throws
    if (s.size() > blockFree_) {
        const std::size_t previous = blocks_.size() > 1 ? blocks_.back()->size() : 0;
        const std::size_t grown = std::clamp(previous * 2, firstBlockSize, largestBlockSize);
        blocks_.push_back(std::make_unique<std::string>(std::max(grown, s.size()), '\0'));
        blockFree_ = blocks_.back()->size();
    }
    std::string& block = *blocks_.back();
    char* const at = block.data() + (block.size() - blockFree_);
    std::memcpy(at, s.data(), s.size());
    blockFree_ -= s.size();
    return makeSpan(at, s.size());
}

LineList::Index LineList::Count() const {
    const auto rawCount = static_cast<Index>(raw_.size());
    return raw_.back().size == 0 ? rawCount - 1 : rawCount;
}

std::string LineList::Get(Index i) const { return std::string(view(i)); }

void LineList::Put(Index i, std::string_view s) {
    if (!hasRaw(i)) return;
    // A CR LF inside s separates lines in the text, so each piece becomes a raw line.
    const std::size_t pos = findCrLf(s);
    putUnbroken(i, s.substr(0, pos));
    if (pos != std::string_view::npos) insertRaw(static_cast<std::size_t>(i) + 1, s.substr(pos + 2));
}

void LineList::Insert(Index i, std::string_view s) {
    if (i < 0) return;
    if (hasRaw(i)) {
        insertRaw(static_cast<std::size_t>(i), s);
    } else if (hasRaw(i - 1) && raw_[static_cast<std::size_t>(i - 1)].size != 0) {
        insertRaw(raw_.size(), s);
    }
}

void LineList::insertRaw(std::size_t r, std::string_view s) {
    auto at = raw_.begin() + static_cast<std::ptrdiff_t>(r);
    for (std::size_t pos; (pos = findCrLf(s)) != std::string_view::npos; s.remove_prefix(pos + 2)) {
        at = raw_.insert(at, copyIn(s.substr(0, pos))) + 1;
    }
    raw_.insert(at, copyIn(s));
}

LineList::Index LineList::Add(std::string_view s) {
    const Index count = Count();
    Insert(count, s);
    return count;
}

void LineList::Delete(Index i) {
    if (!hasRaw(i)) return;
    const auto r = static_cast<std::size_t>(i);
    if (r + 1 < raw_.size()) raw_.erase(raw_.begin() + i);
    else raw_[r].size = 0;  // the separator before it stays: it becomes the hidden empty line
}

void LineList::Clear() { adopt(std::string()); }

std::size_t LineList::textSize() const {
    std::size_t size = 2 * (raw_.size() - 1);
    for (const Span& span : raw_) size += span.size;
    return size;
}

std::string LineList::Text() const {
    std::string text;
    text.reserve(textSize());
    writeText([&text](std::string_view piece) { text += piece; });
    return text;
}

void LineList::SetText(std::string_view v) { adopt(std::string(v.substr(0, v.find('\0'))), Breaks::uniform); }

LineList LineList::withUniformBreaks(std::string text) {
    LineList list;
    list.adopt(std::move(text), Breaks::uniform);
    return list;
}

void LineList::removeEmptyLines() {
    // The last raw line stays: either it is a line that is not empty or it is
    // the hidden empty line.
    const auto kept = std::remove_if(raw_.begin(), raw_.end() - 1, [](const Span& s) { return s.size == 0; });
    raw_.erase(kept, raw_.end() - 1);
}

void LineList::reverse(Index first, Index last) {
    if (first < 0 || first >= last || !hasRaw(last)) return;
    std::reverse(raw_.begin() + first, raw_.begin() + last + 1);
}

}  // namespace normaprofil

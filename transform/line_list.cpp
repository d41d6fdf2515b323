#include "line_list.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "byte_words.h"
#include "line_breaks.h"

namespace normaprofil {
namespace {

constexpr std::size_t firstBlockSize = 4 * 1024;
constexpr std::size_t largestBlockSize = 1024 * 1024;
// A few more records than lines, for the lines that a run adds: the closing points.
constexpr std::size_t spareLines = 8;

using bytewords::wordSize;

// Whether a CR LF pair starts at p, before end.
bool isCrLf(const char* p, const char* end) { return *p == '\r' && p + 1 != end && p[1] == '\n'; }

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
    for (const char* p = s.data(); (p = linebreaks::findBreak(p, end)) != end; ++p) {
        if (isCrLf(p, end)) return static_cast<std::size_t>(p - s.data());
    }
    return std::string_view::npos;
}

// The entry of the long line at offset, which is there, in entries sorted by offset.
template <class LongLines>
auto& longLineIn(LongLines& lines, std::uint32_t offset) {
    return *std::lower_bound(lines.begin(), lines.end(), offset,
                             [](const auto& l, std::uint32_t o) { return l.offset < o; });
}

}  // namespace

LineList::LineList() { adopt(std::string()); }

LineList::LineList(std::string text) { adopt(std::move(text)); }

LineList::LineList(const LineList& other) { adopt(other.Text()); }

LineList& LineList::operator=(const LineList& other) {
    if (this != &other) adopt(other.Text());
    return *this;
}

void LineList::adopt(std::string text, Breaks breaks) {
    if (text.size() > maxStorage) throw std::length_error("text larger than the line list holds");
    raw_.clear();
    blocks_.clear();
    slots_.clear();
    longSizes_.clear();
    blockFree_ = 0;
    // The string lives on the heap so that the lines stay valid when the list moves.
    blocks_.push_back(std::make_unique<std::string>(std::move(text)));
    std::string& base = *blocks_.back();
    nextFree_ = mapBlock(base.data(), base.size()) + base.size();
    // Counted first, so that the lines take their room once and not twice
    // over while the vector grows: for short lines they outweigh the text.
    const char* const end = base.data() + base.size();
    if (breaks == Breaks::uniform) {
        raw_.reserve(linebreaks::lineCount(base) + spareLines);
        splitAtEveryBreak(base.size());
    } else {
        // Every CR LF pair holds an LF.
        raw_.reserve(bytewords::count(base.data(), end, '\n') + 1 + spareLines);
        splitAtCrLf(base.size());
    }
}

bool LineList::hasRoomFor(std::size_t size) const {
    const std::size_t first = slots_.size() << slotBits;
    return first <= maxStorage && size <= maxStorage - first;
}

std::size_t LineList::mapBlock(char* data, std::size_t size) {
    const std::size_t first = slots_.size() << slotBits;
    // Even an empty block takes a slot, so that an empty text has one.
    const std::size_t slots = std::max<std::size_t>(1, (size + slotSize - 1) >> slotBits);
    for (std::size_t k = 0; k < slots; ++k) slots_.push_back(data + (k << slotBits));
    return first;
}

// Inline: the splits call it for every line of a text.
inline void LineList::pushLine(std::size_t offset, std::size_t size) {
    // Both fit: the storage holds at most maxStorage bytes.
    if (size >= longSize) [[unlikely]] {
        longSizes_.push_back({static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(size)});
        size = longSize;
    }
    raw_.push_back({static_cast<std::uint32_t>(offset), static_cast<std::uint16_t>(size)});
}

void LineList::splitAtCrLf(std::size_t size) {
    const char* const data = slots_[0];
    std::size_t start = 0;
    for (std::size_t pos = 0; pos + 1 < size;) {
        const void* cr = std::memchr(data + pos, '\r', size - 1 - pos);
        if (cr == nullptr) break;
        pos = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
        if (data[pos + 1] == '\n') {
            pushLine(start, pos - start);
            start = pos + 2;
            pos = start;
        } else {
            ++pos;
        }
    }
    pushLine(start, size - start);
}

void LineList::splitAtEveryBreak(std::size_t size) {
    const char* const data = slots_[0];
    linebreaks::forEachLine(data, data + size, [this, data](const char* begin, const char* end) {
        pushLine(static_cast<std::size_t>(begin - data), static_cast<std::size_t>(end - begin));
    });
}

std::size_t LineList::longSizeOf(std::uint32_t offset) const { return longLineIn(longSizes_, offset).size; }

void LineList::putLong(Line& line, std::string_view s) {
    // A long s goes in place over a line at least as long; memmove since s may be a piece of it.
    if (s.size() >= longSize && line.size == longSize) {
        LongLine& kept = longLineIn(longSizes_, line.offset);
        if (s.size() <= kept.size) {
            std::memmove(at(line.offset), s.data(), s.size());
            kept.size = static_cast<std::uint32_t>(s.size());
            return;
        }
    }
    line = copyIn(s);
}

LineList::Line LineList::copyIn(std::string_view s) {
    if (s.empty()) return {0, 0};
    if (s.size() > blockFree_) {
        const std::size_t previous = blocks_.size() > 1 ? blocks_.back()->size() : 0;
        const std::size_t grown = std::clamp(previous * 2, firstBlockSize, largestBlockSize);
        const std::size_t size = std::max(grown, s.size());
        if (!hasRoomFor(size)) throw std::length_error("more text than the line list holds");
        blocks_.push_back(std::make_unique<std::string>(size, '\0'));
        nextFree_ = mapBlock(blocks_.back()->data(), size);
        blockFree_ = size;
    }
    std::memcpy(at(static_cast<std::uint32_t>(nextFree_)), s.data(), s.size());
    const std::size_t offset = nextFree_;
    nextFree_ += s.size();
    blockFree_ -= s.size();
    if (s.size() < longSize) return {static_cast<std::uint32_t>(offset), static_cast<std::uint16_t>(s.size())};
    longSizes_.push_back({static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(s.size())});
    return {static_cast<std::uint32_t>(offset), longSize};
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
    auto where = raw_.begin() + static_cast<std::ptrdiff_t>(r);
    for (std::size_t pos; (pos = findCrLf(s)) != std::string_view::npos; s.remove_prefix(pos + 2)) {
        where = raw_.insert(where, copyIn(s.substr(0, pos))) + 1;
    }
    raw_.insert(where, copyIn(s));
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
    for (const Line& line : raw_) size += sizeOf(line);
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
    const auto kept = std::remove_if(raw_.begin(), raw_.end() - 1, [](const Line& line) { return line.size == 0; });
    raw_.erase(kept, raw_.end() - 1);
}

void LineList::reverse(Index first, Index last) {
    if (first < 0 || first >= last || !hasRaw(last)) return;
    std::reverse(raw_.begin() + first, raw_.begin() + last + 1);
}

std::size_t LineList::replaceAll(char from, char to) {
    std::size_t replaced = 0;
    for (const Line& line : raw_) {
        if (line.size == 0) continue;  // an empty line has no storage
        char* const first = at(line.offset);
        for (char* p = first; p != first + sizeOf(line); ++p) {
            if (*p != from) continue;
            *p = to;
            ++replaced;
        }
    }
    return replaced;
}

}  // namespace normaprofil

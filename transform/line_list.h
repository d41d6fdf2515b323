#pragma once
// A text seen as a list of lines, with the edge rules of the text areas.
//
// The text is single-byte (code page 1252) and its line separator is CR LF;
// a lone CR or LF is an ordinary character. The raw lines are the pieces
// between separators; there is always at least one. The list's lines are the
// raw lines less a last raw line that is empty, so a text ending with CR LF
// does not show an empty last line. No operation fails for an index outside
// the list: each says what happens there.
//
// Every operation costs what it touches: lines are offsets into stable
// storage, so reading or rewriting one line never rescans the text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace normaprofil {

class LineList {
public:
    using Index = std::ptrdiff_t;
    // Get returns at most this many characters of a line.
    static constexpr std::size_t maxGetLength = 4096;

    LineList();
    // A list over `text` exactly as it is: only CR LF pairs separate lines.
    explicit LineList(std::string text);
    LineList(const LineList& other);
    LineList& operator=(const LineList& other);
    LineList(LineList&&) noexcept = default;
    LineList& operator=(LineList&&) noexcept = default;
    ~LineList() = default;

    Index Count() const;
    // Raw line i, cut to its first 4096 characters; empty past the raw lines.
    std::string Get(Index i) const;
    // The same as a view, valid until the list next changes.
    std::string_view view(Index i) const {
        if (!hasRaw(i)) return {};
        const Line& line = raw_[static_cast<std::size_t>(i)];
        // A long line's size reads as longSize, which is above maxGetLength.
        return {at(line.offset), line.size < maxGetLength ? line.size : maxGetLength};
    }
    // Replaces the characters of raw line i; nothing when it does not exist.
    void Put(Index i, std::string_view s);
    // Put(i, s) for an s that holds no CR LF pair, as the caller knows (a
    // line that only lost spaces, a number form): s is not searched for one.
    void putUnbroken(Index i, std::string_view s) {
        if (!hasRaw(i)) return;
        Line& line = raw_[static_cast<std::size_t>(i)];
        if (s.size() <= line.size && s.size() < longSize) {
            // In place; memmove since s may be a piece of this very line.
            if (!s.empty()) std::memmove(at(line.offset), s.data(), s.size());
            line.size = static_cast<std::uint16_t>(s.size());
        } else {
            putLong(line, s);  // s longer than the line, or long itself
        }
    }
    // Makes s line i, moving the lines from i down; past the end only right
    // after a non-empty last raw line.
    void Insert(Index i, std::string_view s);
    // Insert(Count(), s); returns the former Count().
    Index Add(std::string_view s);
    // Removes raw line i and the separator after it (only its characters
    // when it is the last raw line).
    void Delete(Index i);
    void Clear();
    // The whole text, byte for byte.
    std::string Text() const;
    // Replaces the text by v with its line breaks made uniform (CR LF, lone CR
    // and lone LF each one separator), cut at its first NUL.
    void SetText(std::string_view v);
    // The list that SetText(text) makes of a text without NUL, built over
    // `text` itself: each line break becomes a separator as the text is
    // split, so no uniform copy of the text is ever made.
    static LineList withUniformBreaks(std::string text);

    // Same as deleting every empty line, in one pass.
    void removeEmptyLines();
    // Reverses the order of raw lines first to last, both included, when they
    // exist. Lines are moved whole, not copied through Get.
    void reverse(Index first, Index last);
    // Replaces every `from` in the lines by `to`, in place, and returns how
    // many there were. `to` is neither CR nor LF, so the lines stay as they are.
    std::size_t replaceAll(char from, char to);
    // Length of Text() without building it.
    std::size_t textSize() const;
    // Hands Text() to `sink` in pieces, in order, without building it.
    template <class Sink>
    void writeText(Sink&& sink) const {
        for (std::size_t r = 0; r < raw_.size(); ++r) {
            if (r != 0) sink(std::string_view("\r\n", 2));
            if (raw_[r].size != 0) sink(whole(raw_[r]));
        }
    }

    // The same in blocks of at least `blockSize` bytes, the last excepted:
    // for a sink behind a call that costs more than a short line's bytes.
    // A line is copied only to fill a block; a full block's worth of it goes as it is.
    template <class Sink>
    void writeTextInBlocks(std::size_t blockSize, Sink&& sink) const {
        std::string block(blockSize, '\0');
        std::size_t used = 0;
        const auto copy = [&](const char* data, std::size_t size) {
            if (size == 0) return;  // an empty line has no storage
            if (used == 0 && size >= blockSize) return sink(std::string_view(data, size));
            while (used + size >= blockSize) {
                const std::size_t taken = blockSize - used;
                std::memcpy(block.data() + used, data, taken);
                sink(std::string_view(block));
                used = 0;
                data += taken;
                size -= taken;
                if (size >= blockSize) return sink(std::string_view(data, size));
            }
            std::memcpy(block.data() + used, data, size);
            used += size;
        };
        for (std::size_t r = 0; r < raw_.size(); ++r) {
            if (r != 0) {
                // Two bytes between every two lines: stored, not copied, while the block has room.
                if (used + 2 < blockSize) {
                    block[used] = '\r';
                    block[used + 1] = '\n';
                    used += 2;
                } else {
                    copy("\r\n", 2);
                }
            }
            const std::string_view line = whole(raw_[r]);
            copy(line.data(), line.size());
        }
        if (used != 0) sink(std::string_view(block.data(), used));
    }

    // The most characters the list stores, its text's and those written into
    // it since; more throws std::length_error, as running out of memory would.
    static constexpr std::size_t maxStorage = UINT32_MAX;

private:
    // Six bytes a line: for a text of short lines the records outweigh the
    // text. A line is its offset in the storage and its size, or longSize for
    // a line at least that long, whose size is kept aside in longSizes_.
#pragma pack(push, 2)
    struct Line {
        std::uint32_t offset;
        std::uint16_t size;
    };
#pragma pack(pop)
    static_assert(sizeof(Line) == 6);
    static constexpr std::uint16_t longSize = UINT16_MAX;
    static_assert(longSize > maxGetLength, "a view must not need the exact size of a long line");
    // The storage is seen through slots of 1 MiB of offsets, each the start of
    // a block or of a MiB inside one: an offset is found with one look-up.
    static constexpr unsigned slotBits = 20;
    static constexpr std::size_t slotSize = std::size_t{1} << slotBits;

    char* at(std::uint32_t offset) const { return slots_[offset >> slotBits] + (offset & (slotSize - 1)); }
    std::size_t sizeOf(const Line& line) const { return line.size < longSize ? line.size : longSizeOf(line.offset); }
    std::string_view whole(const Line& line) const { return {at(line.offset), sizeOf(line)}; }
    struct LongLine {
        std::uint32_t offset;
        std::uint32_t size;
    };
    std::size_t longSizeOf(std::uint32_t offset) const;
    // Adds the line of size bytes at offset, its size kept aside when it is long.
    void pushLine(std::size_t offset, std::size_t size);
    void putLong(Line& line, std::string_view s);
    bool hasRaw(Index i) const { return i >= 0 && static_cast<std::size_t>(i) < raw_.size(); }
    Line copyIn(std::string_view s);
    // Makes the pieces of s between its CR LF pairs raw lines r, r + 1, ...
    void insertRaw(std::size_t r, std::string_view s);
    // Takes `text` as the storage of the raw lines that it holds between its
    // CR LF pairs only, or between all of its line breaks.
    enum class Breaks { crLfOnly, uniform };
    void adopt(std::string text, Breaks breaks = Breaks::crLfOnly);
    // Whether a block of size bytes fits in the offsets left.
    bool hasRoomFor(std::size_t size) const;
    // Gives a block that fits the next slots; returns the offset of its first byte.
    std::size_t mapBlock(char* data, std::size_t size);
    void splitAtCrLf(std::size_t size);
    void splitAtEveryBreak(std::size_t size);

    std::vector<Line> raw_;
    // Storage the lines point into; blocks never move or shrink. The first
    // is the adopted text.
    std::vector<std::unique_ptr<std::string>> blocks_;
    std::vector<char*> slots_;
    std::size_t nextFree_ = 0;   // offset of the first unused byte of the last block
    std::size_t blockFree_ = 0;  // unused bytes at the end of the last block
    // Offset and size of each line ever stored long, in the order of their
    // offsets, which only grow; a line shortened in place below longSize
    // leaves its entry behind.
    std::vector<LongLine> longSizes_;
};

}  // namespace normaprofil

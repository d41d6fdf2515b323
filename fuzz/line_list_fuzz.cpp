// The line list against the plain model of raw lines, on a sequence of
// operations decoded from the input.
//
// Input: a byte stream read by `Decoder`. The first string is the list's
// initial text, taken as it is; then each byte picks an operation and the
// bytes after it give its index and its string. After every operation the
// whole text, the count and the text size must agree with the model; Get and
// view are compared where an operation reads a line.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_check.h"
#include "line_list.h"
#include "support/text_model.h"

namespace normaprofil {
namespace {

using fuzz::fail;
using fuzz::shown;
using Index = LineList::Index;

class Decoder {
public:
    Decoder(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool done() const { return pos_ >= size_; }
    std::uint8_t byte() { return done() ? 0 : data_[pos_++]; }

    // Mostly an index near the list (from -2 to count + 1), sometimes one far away.
    Index index(Index count) {
        const std::uint8_t b = byte();
        switch (b) {
        case 0xFF: return PTRDIFF_MAX;
        case 0xFE: return PTRDIFF_MIN;
        case 0xFD: return Index{1} << 40;
        default: return static_cast<Index>(b % static_cast<std::uint64_t>(count + 4)) - 2;
        }
    }

    // A length byte, then that many bytes of the input. A length of 0xFF gives
    // instead one character repeated past the 4096 that Get returns.
    std::string text() {
        const std::uint8_t length = byte();
        if (length == 0xFF && longTexts_ < 2) {
            ++longTexts_;
            // Not a line break: thousands of lines would make the model's rescans too slow.
            char c = static_cast<char>(byte());
            if (c == '\r' || c == '\n') c = 'w';
            return std::string(4096 + byte() % 8, c);
        }
        const std::size_t n = std::min<std::size_t>(length, size_ - std::min(pos_, size_));
        std::string s(reinterpret_cast<const char*>(data_) + pos_, n);
        pos_ += n;
        return s;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    int longTexts_ = 0;
};

// The count of the list's lines, from the text alone: the raw lines, less
// an empty last one. One pass without copies, since it runs after every step.
Index countOf(const std::string& text) {
    Index separators = 0;
    for (std::size_t pos = 0; (pos = text.find("\r\n", pos)) != std::string::npos; pos += 2) ++separators;
    const bool emptyLast = text.empty() || text.ends_with("\r\n");
    return separators + 1 - (emptyLast ? 1 : 0);
}

// Deleting every empty line of the list, last first so that indexes hold.
// An empty line is never the last raw line (that one would be hidden), so
// each deletion takes its raw line and the separator after it.
void removeEmptyLines(model::TextModel& m) {
    auto raw = model::rawLines(m.text());
    for (auto i = countOf(m.text()) - 1; i >= 0; --i) {
        if (raw[static_cast<std::size_t>(i)].empty()) raw.erase(raw.begin() + i);
    }
    m = model::TextModel(model::joinRawLines(raw));
}

void reverse(model::TextModel& m, Index first, Index last) {
    auto raw = model::rawLines(m.text());
    if (first < 0 || first >= last || last >= static_cast<Index>(raw.size())) return;
    std::reverse(raw.begin() + first, raw.begin() + last + 1);
    m = model::TextModel(model::joinRawLines(raw));
}

std::string writtenText(const LineList& list) {
    std::string text;
    list.writeText([&text](std::string_view piece) { text += piece; });
    return text;
}

// The text from writeTextInBlocks, or a note of the first block that is
// empty or short before the last.
std::string textInBlocks(const LineList& list, std::size_t blockSize) {
    std::string text;
    bool shortBlock = false;
    std::size_t lastSize = blockSize;
    list.writeTextInBlocks(blockSize, [&](std::string_view block) {
        if (lastSize < blockSize || block.empty()) shortBlock = true;
        lastSize = block.size();
        text += block;
    });
    return shortBlock ? std::string("(a block is empty or short before the last)") : text;
}

class Session {
public:
    explicit Session(std::string initial) : list_(initial), model_(initial) { compare("initial text"); }

    void step(Decoder& in) {
        const std::uint8_t op = in.byte();
        const Index count = countOf(model_.text());
        switch (op % 14) {
        case 0: {
            const Index i = in.index(count);
            const std::string s = in.text();
            list_.Put(i, s);
            model_.put(i, s);
            return compare("Put");
        }
        case 1: {
            const Index i = in.index(count);
            const std::string s = in.text();
            list_.Insert(i, s);
            model_.insert(i, s);
            return compare("Insert");
        }
        case 2: {
            const std::string s = in.text();
            if (list_.Add(s) != model_.add(s)) fail("Add returned another index");
            return compare("Add");
        }
        case 3: {
            const Index i = in.index(count);
            list_.Delete(i);
            model_.remove(i);
            return compare("Delete");
        }
        case 4:
            list_.Clear();
            model_.clear();
            return compare("Clear");
        case 5: {
            const std::string s = in.text();
            list_.SetText(s);
            model_.setText(s);
            return compare("SetText");
        }
        case 6: {
            const Index i = in.index(count);
            const std::string expected = model_.get(i);
            if (list_.Get(i) != expected || list_.view(i) != expected) {
                fail("Get differs from the model",
                     "index " + std::to_string(i) + ", expected " + shown(expected) + ", got " + shown(list_.Get(i)));
            }
            return;
        }
        case 7: {
            LineList copy(list_);
            list_.Clear();
            list_ = copy;
            return compare("copy");
        }
        case 8: {
            LineList moved(std::move(list_));
            list_ = std::move(moved);
            return compare("move");
        }
        case 9:
            list_.removeEmptyLines();
            removeEmptyLines(model_);
            return compare("removeEmptyLines");
        case 10: {
            const Index first = in.index(count);
            const Index last = in.index(count);
            list_.reverse(first, last);
            reverse(model_, first, last);
            return compare("reverse");
        }
        case 11: {
            // A line of the list itself as the new text: the storage overlaps.
            const Index i = in.index(count);
            const Index j = in.index(count);
            const std::string s = model_.get(j);
            list_.Put(i, list_.view(j));
            model_.put(i, s);
            return compare("Put of its own line");
        }
        case 12: {
            const Index i = in.index(count);
            const Index j = in.index(count);
            const std::string s = model_.get(j);
            list_.Insert(i, list_.view(j));
            model_.insert(i, s);
            return compare("Insert of its own line");
        }
        default: {
            const std::string s = in.text();
            list_ = LineList(s);
            model_ = model::TextModel(s);
            return compare("new list");
        }
        }
    }

private:
    void compare(std::string_view after) {
        const std::string text = list_.Text();
        if (text != model_.text()) {
            fail("the text differs from the model",
                 std::string(after) + ": expected " + shown(model_.text()) + ", got " + shown(text));
        }
        if (list_.Count() != countOf(text)) {
            fail("Count differs from the text's", std::string(after) + ": expected " + std::to_string(countOf(text)) +
                                                      ", got " + std::to_string(list_.Count()) + " for " + shown(text));
        }
        if (list_.textSize() != text.size()) fail("textSize differs from the text's size", std::string(after));
        if (writtenText(list_) != text) fail("writeText differs from Text", std::string(after));
        for (const std::size_t blockSize : {std::size_t{1}, std::size_t{3}, std::size_t{64}}) {
            if (textInBlocks(list_, blockSize) != text) {
                fail("writeTextInBlocks differs from Text",
                     std::string(after) + ", blocks of " + std::to_string(blockSize));
            }
        }
    }

    LineList list_;
    model::TextModel model_;
};

}  // namespace
}  // namespace normaprofil

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace normaprofil;
    Decoder in(data, size);
    Session session(in.text());
    // Enough steps for every edge, few enough that the model's rescans stay cheap.
    for (int steps = 0; steps < 256 && !in.done(); ++steps) session.step(in);
    return 0;
}

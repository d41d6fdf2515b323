#pragma once
// A plain model of the line list for differential tests: the text itself,
// split into raw lines and joined again on every operation.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace normaprofil::model {

// The pieces of a text between its CR LF pairs; there is always one.
inline std::vector<std::string> rawLines(const std::string& text) {
    std::vector<std::string> raw;
    std::size_t start = 0;
    for (std::size_t pos; (pos = text.find("\r\n", start)) != std::string::npos; start = pos + 2) {
        raw.push_back(text.substr(start, pos - start));
    }
    raw.push_back(text.substr(start));
    return raw;
}

inline std::string joinRawLines(const std::vector<std::string>& raw) {
    std::string text;
    for (std::size_t k = 0; k < raw.size(); ++k) {
        if (k != 0) text += "\r\n";
        text += raw[k];
    }
    return text;
}

class TextModel {
public:
    using Index = long long;
    explicit TextModel(std::string text = {}) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    Index count() const {
        const auto raw = split();
        return static_cast<Index>(raw.size()) - (raw.back().empty() ? 1 : 0);
    }
    std::string get(Index i) const {
        const auto raw = split();
        if (i < 0 || i >= static_cast<Index>(raw.size())) return {};
        return raw[static_cast<std::size_t>(i)].substr(0, 4096);
    }
    void put(Index i, const std::string& s) {
        auto raw = split();
        if (i < 0 || i >= static_cast<Index>(raw.size())) return;
        raw[static_cast<std::size_t>(i)] = s;
        join(raw);
    }
    void insert(Index i, const std::string& s) {
        if (i < 0) return;
        const auto rawCount = static_cast<Index>(split().size());
        // At an existing raw line: s and CR LF go in at its start.
        if (i < rawCount) {
            text_.insert(startOf(i), s + "\r\n");
        } else if (i == rawCount && !split().back().empty()) {
            text_ += "\r\n" + s;
        }
    }
    Index add(const std::string& s) {
        const Index c = count();
        insert(c, s);
        return c;
    }
    void remove(Index i) {
        auto raw = split();
        if (i < 0 || i >= static_cast<Index>(raw.size())) return;
        const std::size_t start = startOf(i);
        const std::size_t length = raw[static_cast<std::size_t>(i)].size();
        const bool last = i + 1 == static_cast<Index>(raw.size());
        text_.erase(start, length + (last ? 0 : 2));
    }
    void clear() { text_.clear(); }
    // Raw lines first to last reversed, when both exist and first < last.
    void reverse(Index first, Index last) {
        auto raw = split();
        if (first < 0 || first >= last || last >= static_cast<Index>(raw.size())) return;
        std::reverse(raw.begin() + first, raw.begin() + last + 1);
        join(raw);
    }
    // Every empty raw line but the last goes.
    void removeEmptyLines() {
        auto raw = split();
        std::vector<std::string> kept;
        for (std::size_t k = 0; k + 1 < raw.size(); ++k) {
            if (!raw[k].empty()) kept.push_back(raw[k]);
        }
        kept.push_back(raw.back());
        join(kept);
    }
    void setText(std::string_view v) {
        std::string out;
        for (std::size_t k = 0; k < v.size(); ++k) {
            if (v[k] == '\r' && k + 1 < v.size() && v[k + 1] == '\n') {
                out += "\r\n";
                ++k;
            } else if (v[k] == '\r' || v[k] == '\n') {
                out += "\r\n";
            } else {
                out += v[k];
            }
        }
        text_ = out.substr(0, out.find('\0'));
    }

private:
    std::vector<std::string> split() const { return rawLines(text_); }
    std::size_t startOf(Index i) const {
        std::size_t start = 0;
        for (Index k = 0; k < i; ++k) start = text_.find("\r\n", start) + 2;
        return start;
    }
    void join(const std::vector<std::string>& raw) { text_ = joinRawLines(raw); }

    std::string text_;
};

}  // namespace normaprofil::model

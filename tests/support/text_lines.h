#pragma once
// Texts and line lists as lists of lines, for comparisons in tests.

#include <string>
#include <string_view>
#include <vector>

namespace normaprofil::testing {

// The lines of `text` between its line breaks `lineBreak`; a last piece
// without a break is a line too, an empty one after the last break is not.
inline std::vector<std::string> splitLines(std::string_view text, std::string_view lineBreak = "\r\n") {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(lineBreak, start)) != std::string_view::npos; start = at + lineBreak.size()) {
        lines.emplace_back(text.substr(start, at - start));
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

// The lines of a line list, or of anything with Count() and Get(i), in order.
template <class List>
std::vector<std::string> linesOf(const List& list) {
    std::vector<std::string> lines;
    for (decltype(list.Count()) i = 0; i < list.Count(); ++i) lines.push_back(std::string(list.Get(i)));
    return lines;
}

}  // namespace normaprofil::testing

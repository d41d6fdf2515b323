#pragma once
// A path's parts as this system separates them: '/' everywhere, '\\' too on
// Windows. Names only: nothing here touches a file.

#include <string_view>

namespace normaprofil::text {

constexpr bool isPathSeparator(char c) {
#ifdef _WIN32
    return c == '/' || c == '\\';
#else
    return c == '/';
#endif
}

// What follows the last separator: the file's own name.
constexpr std::string_view lastPathPart(std::string_view path) {
    std::size_t start = path.size();
    while (start > 0 && !isPathSeparator(path[start - 1])) --start;
    return path.substr(start);
}

}  // namespace normaprofil::text

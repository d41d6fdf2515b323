#pragma once
// A path's parts as this system reads them, the one set of rules for every
// program: its root, its folder, its last part, and whether two parts name
// the same. On POSIX systems a path's parts are separated by '/' and its
// root is a leading '/'. On Windows '\\' separates them too, and its root is
// a drive ("C:\\", or "C:" alone, which is relative to that drive's current
// folder), a server's share ("\\\\server\\share\\"), a leading separator
// (the current drive's root) or a device path ("\\\\?\\C:\\", "\\\\.\\",
// "\\\\?\\UNC\\server\\share\\"); names that differ in the case of ASCII
// letters are one. Names only: nothing here touches a file.

#include <cstddef>
#include <string>
#include <string_view>

namespace normaprofil::text {

constexpr bool isPathSeparator(char c) {
#ifdef _WIN32
    return c == '/' || c == '\\';
#else
    return c == '/';
#endif
}

namespace detail {

constexpr bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The end of the part that starts at `from`, with the separator after it
// when there is one.
constexpr std::size_t pastPart(std::string_view path, std::size_t from) {
    while (from < path.size() && !isPathSeparator(path[from])) ++from;
    return from < path.size() ? from + 1 : from;
}

constexpr char folded(char c) {
#ifdef _WIN32
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
#else
    return c;
#endif
}

}  // namespace detail

// The length of the path's root, 0 for a path relative to the current
// folder.
constexpr std::size_t rootLength(std::string_view path) {
#ifdef _WIN32
    using detail::isDriveLetter;
    using detail::pastPart;
    const auto drive = [&path](std::size_t at) {
        if (path.size() < at + 2 || !isDriveLetter(path[at]) || path[at + 1] != ':') return std::size_t{0};
        return path.size() > at + 2 && isPathSeparator(path[at + 2]) ? at + 3 : at + 2;
    };
    if (path.size() >= 2 && isPathSeparator(path[0]) && isPathSeparator(path[1])) {
        // A device path: \\?\ or \\.\, then a drive, a server's share or a device.
        if (path.size() >= 4 && (path[2] == '?' || path[2] == '.') && isPathSeparator(path[3])) {
            if (const std::size_t end = drive(4)) return end;
            const std::string_view rest = path.substr(4);
            if (rest.size() >= 4 && detail::folded(rest[0]) == detail::folded('U') &&
                detail::folded(rest[1]) == detail::folded('N') && detail::folded(rest[2]) == detail::folded('C') &&
                isPathSeparator(rest[3])) {
                return pastPart(path, pastPart(path, 8));
            }
            return 4;
        }
        // A server's share.
        return pastPart(path, pastPart(path, 2));
    }
    if (const std::size_t end = drive(0)) return end;
    return !path.empty() && isPathSeparator(path[0]) ? 1 : 0;
#else
    return !path.empty() && path[0] == '/' ? 1 : 0;
#endif
}

// Whether the path starts from a root rather than from the current folder
// (on Windows "C:name" too, which no folder can be put before).
constexpr bool hasRoot(std::string_view path) { return rootLength(path) > 0; }

// What follows the root and the last separator: the file's own name, empty
// for a path that ends with a separator or is a root alone.
constexpr std::string_view lastPathPart(std::string_view path) {
    const std::size_t root = rootLength(path);
    std::size_t start = path.size();
    while (start > root && !isPathSeparator(path[start - 1])) --start;
    return path.substr(start);
}

// The path up to its last part: a name appended to it stands in the same
// folder; empty for a name alone.
constexpr std::string_view folderPart(std::string_view path) {
    return path.substr(0, path.size() - lastPathPart(path).size());
}

// `name` in the folder `folder`, joined by '/', which Windows takes too,
// so that messages name the file alike on every system; by nothing where
// the folder is empty, ends with a separator or is a drive alone ("C:").
inline std::string inFolder(std::string_view folder, std::string_view name) {
    std::string path(folder);
    const bool driveAlone = rootLength(folder) == folder.size() && !folder.empty() && folder.back() == ':';
    if (!folder.empty() && !isPathSeparator(folder.back()) && !driveAlone) path += '/';
    return path.append(name);
}

// A file name without its last extension: "a.b" of "a.b.dat"; a name that
// starts with its only dot, "." and ".." stay whole.
constexpr std::string_view withoutExtension(std::string_view name) {
    if (name == "." || name == "..") return name;
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

// Whether two pieces of paths (parts, roots) name the same: separators
// match separators, and on Windows ASCII letters match whatever their case.
constexpr bool samePathText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (isPathSeparator(a[i]) && isPathSeparator(b[i])) continue;
        if (detail::folded(a[i]) != detail::folded(b[i])) return false;
    }
    return true;
}

}  // namespace normaprofil::text

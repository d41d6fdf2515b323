/*
 * Turns listing names in a wing file into paths and back. listingPath resolves a name against the
 * wing file's folder. relativeListing builds the name to save by comparing both paths' folder
 * parts, ignoring case on Windows.
 */
#include "listing_names.h"

#include <algorithm>
#include <vector>

#include "path_parts.h"

namespace normaprofil {
namespace {

using text::isPathSeparator;

bool isAbsolute(std::string_view path) {
#ifdef _WIN32
    // On Windows, a path starting with a separator, or with a drive letter, a colon and a
    // separator, counts as absolute.
    return (!path.empty() && isPathSeparator(path[0])) ||
           (path.size() > 2 && path[1] == ':' && isPathSeparator(path[2]));
#else
    return !path.empty() && path[0] == '/';
#endif
}

std::vector<std::string_view> parts(std::string_view path) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    // Running up to size() flushes the last part. Empty and "." parts are dropped and ".." is
    // kept, so "/a//b/./c" gives a, b, c.
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !isPathSeparator(path[i])) continue;
        const std::string_view part = path.substr(start, i - start);
        if (!part.empty() && part != ".") out.push_back(part);
        start = i + 1;
    }
    return out;
}

bool samePart(std::string_view a, std::string_view b) {
#ifdef _WIN32
    // Windows' names ignore the case of ASCII letters.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
#else
    return a == b;
#endif
}

}  // namespace

std::string listingPath(std::string_view wingPath, std::string_view listing) {
    if (isAbsolute(listing)) return std::string(listing);
    const std::string_view folder = wingPath.substr(0, wingPath.size() - text::lastPathPart(wingPath).size());
    return std::string(folder) + std::string(listing);
}

ListingPaths listingPaths(std::string_view wingPath, const WingPanel& wing) {
    ListingPaths paths{listingPath(wingPath, wing.rootListing), std::nullopt};
    if (!wing.tipListing.empty()) {
        std::string tip = listingPath(wingPath, wing.tipListing);
        // The tip is compared after resolving, so a name that leads to the root's own file leaves
        // tip empty.
        if (tip != paths.root) paths.tip = std::move(tip);
    }
    return paths;
}

std::string relativeListing(std::string_view wingPath, std::string_view listingPath) {
    std::vector<std::string_view> folder = parts(wingPath);
    if (!folder.empty()) folder.pop_back();  // the wing file's own name
    const std::vector<std::string_view> listing = parts(listingPath);
    // The listing's last part, its file name, is never matched as a folder. For example, wing
    // "/a/b/w.toml" and listing "/a/c/p.dat" share "a", so the name is "../c/p.dat".
    std::size_t common = 0;
    while (common < folder.size() && common + 1 < listing.size() && samePart(folder[common], listing[common])) ++common;
    // "../" climbs out of a folder by its name; out of a "..", nothing does.
    if (std::find(folder.begin() + static_cast<std::ptrdiff_t>(common), folder.end(), "..") != folder.end())
        return std::string(listingPath);
#ifdef _WIN32
    // A drive or a server of its own: no way there but the whole path.
    if (common == 0) return std::string(listingPath);
#endif
    std::string relative;
    // Adds one "../" for each wing folder below the shared ones.
    for (std::size_t i = common; i < folder.size(); ++i) relative += "../";
    for (std::size_t i = common; i < listing.size(); ++i) {
        relative.append(listing[i]);
        if (i + 1 < listing.size()) relative += '/';
    }
    return relative;
}

}  // namespace normaprofil

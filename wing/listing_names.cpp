#include "listing_names.h"

#include <algorithm>
#include <vector>

#include "path_parts.h"

namespace normaprofil {
namespace {

// The parts of a path after its root, "." left out.
std::vector<std::string_view> parts(std::string_view path) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !text::isPathSeparator(path[i])) continue;
        const std::string_view part = path.substr(start, i - start);
        if (!part.empty() && part != ".") out.push_back(part);
        start = i + 1;
    }
    return out;
}

}  // namespace

std::string listingPath(std::string_view wingPath, std::string_view listing) {
    // A path from a root (on Windows "C:name" too) is its own.
    if (text::hasRoot(listing)) return std::string(listing);
    return std::string(text::folderPart(wingPath)) + std::string(listing);
}

ListingPaths listingPaths(std::string_view wingPath, const WingPanel& wing) {
    ListingPaths paths{listingPath(wingPath, wing.rootListing), std::nullopt};
    if (!wing.tipListing.empty()) {
        std::string tip = listingPath(wingPath, wing.tipListing);
        if (tip != paths.root) paths.tip = std::move(tip);
    }
    return paths;
}

std::string relativeListing(std::string_view wingPath, std::string_view listingPath) {
    const std::size_t wingRoot = text::rootLength(wingPath);
    const std::size_t listingRoot = text::rootLength(listingPath);
    // Another root (on Windows another drive or server): no way there but the whole path.
    if (!text::samePathText(wingPath.substr(0, wingRoot), listingPath.substr(0, listingRoot)))
        return std::string(listingPath);
    std::vector<std::string_view> folder = parts(wingPath.substr(wingRoot));
    if (!folder.empty()) folder.pop_back();  // the wing file's own name
    const std::vector<std::string_view> listing = parts(listingPath.substr(listingRoot));
    std::size_t common = 0;
    while (common < folder.size() && common + 1 < listing.size() && text::samePathText(folder[common], listing[common]))
        ++common;
    // "../" climbs out of a folder by its name; out of a "..", nothing does.
    if (std::find(folder.begin() + static_cast<std::ptrdiff_t>(common), folder.end(), "..") != folder.end())
        return std::string(listingPath);
    std::string relative;
    for (std::size_t i = common; i < folder.size(); ++i) relative += "../";
    for (std::size_t i = common; i < listing.size(); ++i) {
        relative.append(listing[i]);
        if (i + 1 < listing.size()) relative += '/';
    }
    return relative;
}

}  // namespace normaprofil

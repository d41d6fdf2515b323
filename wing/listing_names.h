#pragma once
// How a wing file names its listings: beside it, relative to its folder, or
// by a whole path. Loading resolves the names; the dialog's save writes them.

#include <optional>
#include <string>
#include <string_view>

#include "wing_file.h"

namespace normaprofil {

// Where a listing that the wing file names is found: beside the wing file
// (in its folder) unless the name is absolute.
std::string listingPath(std::string_view wingPath, std::string_view listing);

// The paths of the listings of `wing`, the wing file at `wingPath`: the
// root's, and the tip's when it is a file of its own (none, or the root's
// own file, makes the root the tip too).
struct ListingPaths {
    std::string root;
    std::optional<std::string> tip;
};
ListingPaths listingPaths(std::string_view wingPath, const WingPanel& wing);

// The name by which the wing file at `wingPath` calls the listing at
// `listingPath` (both absolute): relative to the wing file's folder, with
// '/' between its parts, or `listingPath` itself when the two share no
// root (another drive on Windows) or when the wing file's folder steps back
// through ".." below what they share. listingPath() gives the listing's
// path back from it.
std::string relativeListing(std::string_view wingPath, std::string_view listingPath);

}  // namespace normaprofil

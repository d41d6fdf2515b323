#include "wing_loading.h"

#include "profile_figures.h"
#include "transformation.h"

namespace normaprofil {
namespace {

bool isSeparator(char c) {
#ifdef _WIN32
    return c == '/' || c == '\\';
#else
    return c == '/';
#endif
}

bool isAbsolute(std::string_view path) {
#ifdef _WIN32
    return (!path.empty() && isSeparator(path[0])) || (path.size() > 2 && path[1] == ':' && isSeparator(path[2]));
#else
    return !path.empty() && path[0] == '/';
#endif
}

struct Listing {
    LineList data;
    bool succeeded = false;
};

Listing run(const std::string& path, const ListingLoader& load, const DiagnosticsFor& diagnostics) {
    Listing listing{load(path), false};
    listing.succeeded = runTransformation(listing.data, diagnostics(path)).succeeded;
    return listing;
}

}  // namespace

std::string listingPath(std::string_view wingPath, std::string_view listing) {
    if (isAbsolute(listing)) return std::string(listing);
    std::size_t end = wingPath.size();
    while (end > 0 && !isSeparator(wingPath[end - 1])) --end;
    return std::string(wingPath.substr(0, end)) + std::string(listing);
}

LoadedWing loadWing(const std::string& wingPath, std::string_view wingText, const ListingLoader& load,
                    const DiagnosticsFor& diagnostics) {
    LoadedWing loaded{parseWing(wingText, wingPath), std::nullopt};
    const WingPanel& wing = loaded.wing;
    const std::string rootPath = listingPath(wingPath, wing.rootListing);
    const std::string tipPath = wing.tipListing.empty() ? rootPath : listingPath(wingPath, wing.tipListing);
    const Listing root = run(rootPath, load, diagnostics);
    std::optional<Listing> tip;
    if (tipPath != rootPath) tip = run(tipPath, load, diagnostics);
    if (!root.succeeded || (tip && !tip->succeeded)) return loaded;
    const ProfileShape rootShape = readProfile(root.data);
    if (!tip) {
        loaded.set = makeRibSet(wing, rootShape, root.data.Get(0), nullptr, "");
        return loaded;
    }
    const ProfileShape tipShape = readProfile(tip->data);
    loaded.set = makeRibSet(wing, rootShape, root.data.Get(0), &tipShape, tip->data.Get(0));
    return loaded;
}

}  // namespace normaprofil

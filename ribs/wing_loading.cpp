#include "wing_loading.h"

#include "listing_names.h"
#include "profile_figures.h"
#include "transformation.h"

namespace normaprofil {
namespace {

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

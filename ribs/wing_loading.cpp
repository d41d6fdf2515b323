/*
 * Parses the wing, runs its root listing and, when the wing names one, its tip listing through the
 * transformation, then builds the rib set from the profiles read from them. Both runs happen
 * before either result is checked, so each writes its diagnostics; a failed run returns the parsed
 * wing with no set.
 */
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
    const ListingPaths paths = listingPaths(wingPath, wing);
    const Listing root = run(paths.root, load, diagnostics);
    std::optional<Listing> tip;
    if (paths.tip) tip = run(*paths.tip, load, diagnostics);
    if (!root.succeeded || (tip && !tip->succeeded)) return loaded;
    const ProfileShape rootShape = readProfile(root.data);
    if (!tip) {
        // With no tip, makeRibSet gets a null tip shape and an empty string in place of the tip's
        // first entry.
        loaded.set = makeRibSet(wing, rootShape, root.data.Get(0), nullptr, "");
        return loaded;
    }
    const ProfileShape tipShape = readProfile(tip->data);
    loaded.set = makeRibSet(wing, rootShape, root.data.Get(0), &tipShape, tip->data.Get(0));
    return loaded;
}

}  // namespace normaprofil

#pragma once
// From a wing file to its rib set, the sequence that the converter and the
// window's commands share: the file read, its listings loaded as "Lecture"
// loads a file and run through the transformation as "Transformer" runs,
// then the set built. Loading is the caller's (the file layer's): it comes
// in as a function, so that this stays free of any I/O.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "diagnostics.h"
#include "line_list.h"
#include "rib_set.h"
#include "wing_file.h"

namespace normaprofil {

// Loads a listing; may throw whatever the file layer throws.
using ListingLoader = std::function<LineList(const std::string& path)>;
// Where a listing's run writes its findings.
using DiagnosticsFor = std::function<Diagnostics&(const std::string& path)>;

struct LoadedWing {
    WingPanel wing;
    std::optional<RibSet> set;  // none when a listing's run has complaints
};

// The set that the wing file at `wingPath` (whose text is `wingText`)
// describes. Throws WingError for a wrong file, RibError for a listing that
// cannot make a rib, and what `load` throws.
LoadedWing loadWing(const std::string& wingPath, std::string_view wingText, const ListingLoader& load,
                    const DiagnosticsFor& diagnostics);

}  // namespace normaprofil

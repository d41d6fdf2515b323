#pragma once
// One run of the transformation on a loaded listing.

#include "diagnostics.h"
#include "line_list.h"

namespace normaprofil::cli {

struct Conversion {
    LineList data;
    // True only for a run without complaints, whose result may be saved.
    bool succeeded = false;
};

// `data` is the loaded listing; the run's findings go to
// `diagnostics` as it makes them. With `clean`, the listing is first
// cleaned as "Nettoyer" does, and the line that says so comes first.
Conversion convert(LineList data, Diagnostics& diagnostics, bool clean = false);

}  // namespace normaprofil::cli

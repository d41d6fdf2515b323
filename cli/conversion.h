#pragma once
// One run of the transformation on a loaded text, as the "Transformer" button
// runs it on the data area.

#include <string>

#include "diagnostics.h"
#include "line_list.h"

namespace normaprofil::cli {

struct Conversion {
    LineList data;
    // What the save button would show after the run: true only without complaints.
    bool succeeded = false;
};

// `text` is what loading put into the data area; the run's findings go to
// `diagnostics` as it makes them.
Conversion convert(std::string text, char decimalSeparator, Diagnostics& diagnostics);

}  // namespace normaprofil::cli

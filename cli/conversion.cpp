#include "conversion.h"

#include <utility>

#include "listing_cleaning.h"
#include "transformation.h"

namespace normaprofil::cli {

Conversion convert(LineList data, Diagnostics& diagnostics, bool clean) {
    Conversion result{std::move(data), false};
    // The run clears nothing on a stream, so the line stays ahead of its findings.
    if (clean) diagnostics.Add(cleaningReport(cleanListing(result.data)));
    result.succeeded = runTransformation(result.data, diagnostics).succeeded;
    return result;
}

}  // namespace normaprofil::cli

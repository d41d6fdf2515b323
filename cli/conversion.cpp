#include "conversion.h"

#include <utility>

#include "transformation.h"

namespace normaprofil::cli {

Conversion convert(LineList data, Diagnostics& diagnostics) {
    Conversion result{std::move(data), false};
    result.succeeded = runTransformation(result.data, diagnostics).succeeded;
    return result;
}

}  // namespace normaprofil::cli

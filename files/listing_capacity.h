#pragma once
// The largest text that a listing may have, in both programs: what the
// window's data area takes, and so what the converter loads.

#include <cstddef>
#include <string_view>

namespace normaprofil::files {

// In bytes, once its line breaks are CR LF.
inline constexpr std::size_t listingCapacity = std::size_t{32} * 1024 * 1024;

inline bool fitsListingCapacity(std::string_view text) { return text.size() <= listingCapacity; }

}  // namespace normaprofil::files

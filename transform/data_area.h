#pragma once
// What the data area can hold. The text that loading puts into it is
// `uniformText` of the line list.

#include <cstddef>
#include <string_view>

namespace normaprofil {

// The largest text, in bytes, that the data area takes.
inline constexpr std::size_t dataAreaCapacity = std::size_t{32} * 1024 * 1024;

// Raised as an error when a text is larger than the data area (code page 1252).
inline constexpr std::string_view textTooLargeMessage = "Le texte d\xE9passe la capacit\xE9 du m\xE9mo";

inline bool fitsDataArea(std::size_t textSize) { return textSize <= dataAreaCapacity; }
inline bool fitsDataArea(std::string_view text) { return fitsDataArea(text.size()); }

}  // namespace normaprofil

#pragma once
// What the transformation writes to the diagnostics lines: the catalogue's
// texts in code page 1252, made at compile time.

#include <cstddef>
#include <string_view>

#include "cp1252_form.h"
#include "french_texts.h"

namespace normaprofil::messages {

inline constexpr std::string_view emptyData = text::cp1252Form<texts::emptyData>;
// A value that is not a number: prefix, line number from 1, then the field.
inline constexpr std::string_view lineNumberPrefix = text::cp1252Form<texts::lineNumberPrefix>;
inline constexpr std::string_view xNotNumeric = text::cp1252Form<texts::xNotNumeric>;
inline constexpr std::string_view yNotNumeric = text::cp1252Form<texts::yNotNumeric>;
// The longer of the two, for a buffer that holds either.
inline constexpr std::size_t longestLineReport = xNotNumeric.size() > yNotNumeric.size() ? xNotNumeric.size()
                                                                                         : yNotNumeric.size();
inline constexpr std::string_view upperSurfaceSorted = text::cp1252Form<texts::upperSurfaceSorted>;
inline constexpr std::string_view leadingEdgeNotFound = text::cp1252Form<texts::leadingEdgeNotFound>;
// After the count of lines without a space.
inline constexpr std::string_view missingCoordinateSuffix = text::cp1252Form<texts::missingCoordinateSuffix>;
inline constexpr std::string_view success[] = {
    text::cp1252Form<texts::successDone>,
    text::cp1252Form<texts::successNameEditable>,
    text::cp1252Form<texts::successSaveInvitation>,
};

}  // namespace normaprofil::messages

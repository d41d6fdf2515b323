#pragma once
// Numbers and texts as the drawings' writers put them into their files.

#include <string>
#include <string_view>

namespace normaprofil {

// `v` with at most `decimals` decimals, no trailing zeros, no "-0". `v` must
// be finite.
void appendDecimal(std::string& out, double v, int decimals);

// Code page 1252 text as the UTF-8 content of an XML element or attribute.
// Control characters, which XML does not allow, become '?'.
void appendXmlText(std::string& out, std::string_view bytes);

// The text with its control characters made '?', for files whose texts
// stand on one line.
std::string withoutControls(std::string_view bytes);

}  // namespace normaprofil

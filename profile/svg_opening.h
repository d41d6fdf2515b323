#pragma once
// The opening that every SVG document of the system shares, the profile's
// drawing and the template alike.

#include <string>
#include <string_view>

namespace normaprofil {

// The XML declaration; the <svg> element, its width and height written with
// at most `decimals` decimals and followed by `unit` ("" for pixels, "mm"),
// its viewBox of the same numbers; the title when `name` (code page 1252)
// is not empty; and a background of `colour` over the whole of it.
void appendSvgOpening(std::string& out, double width, double height, int decimals, std::string_view unit,
                      std::string_view name, std::string_view colour);

}  // namespace normaprofil

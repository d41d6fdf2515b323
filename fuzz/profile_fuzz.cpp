// The profile's figures and its SVG drawing on arbitrary bytes, loaded as a
// file is, as they stand before and after the transformation.
//
// Nothing may crash; every point is a line's two fields as the number reader
// reads them; the leading edge is the first point of least x; figures come
// only with both surfaces and are finite, thicknesses not negative and
// positions within the chord; the drawing holds a dot per point and a ring,
// one polyline per surface of two points or more, only finite numbers, no
// control character, and the caption.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "cp1252.h"
#include "fuzz_check.h"
#include "line_list.h"
#include "profile_figures.h"
#include "profile_svg.h"
#include "transformation.h"

namespace normaprofil {
namespace {

using fuzz::fail;
using fuzz::occurrences;
using fuzz::shown;

bool finite(const ProfileFigures& f) {
    return std::isfinite(f.thickness) && std::isfinite(f.thicknessAt) && std::isfinite(f.camber) &&
           std::isfinite(f.camberAt);
}

void check(const LineList& data) {
    const std::string context = shown(data.Text());
    const ProfileShape shape = readProfile(data);
    if (shape.points.size() > static_cast<std::size_t>(std::max<LineList::Index>(data.Count() - 1, 0))) {
        fail("more points than lines", context);
    }
    for (std::size_t i = 0; i < shape.points.size(); ++i) {
        if (!std::isfinite(shape.points[i].x) || !std::isfinite(shape.points[i].y)) fail("a point not finite", context);
        const double edge = shape.points[shape.leadingEdge].x;
        if (shape.points[i].x < edge || (i < shape.leadingEdge && shape.points[i].x == edge)) {
            fail("the leading edge is not the first point of least x", context);
        }
    }
    const bool closed =
        shape.points.size() >= 3 && shape.leadingEdge > 0 && shape.leadingEdge + 1 < shape.points.size();
    if (shape.figures && !closed) fail("figures without two surfaces", context);
    if (shape.figures) {
        const ProfileFigures& f = *shape.figures;
        if (!finite(f)) fail("figures not finite", context);
        if (f.thickness < 0) fail("a negative thickness", context);
        for (const double at : {f.thicknessAt, f.camberAt}) {
            if (at < 0 || at > 100) fail("a position outside the chord", context);
        }
    }

    const std::string caption = profileCaption(shape);
    if (!caption.starts_with(std::to_string(shape.points.size()) + " point")) fail("the caption's count", caption);
    const std::string svg = profileSvg(shape, data.view(0));
    if (!svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ") || !svg.ends_with("</svg>\n")) {
        fail("the document's frame", context);
    }
    if (occurrences(svg, "<circle ") != shape.points.size() + (shape.points.empty() ? 0 : 1)) {
        fail("a dot per point and one ring", context);
    }
    const std::size_t polylines = (shape.upperCount() >= 2 ? 1 : 0) + (shape.lowerCount() >= 2 ? 1 : 0);
    if (occurrences(svg, "<polyline ") != polylines) fail("a polyline per surface", context);
    // Without the name, whose text may hold anything, no letters of "nan" or
    // "inf" are left outside the markup and the caption.
    const std::string unnamed = profileSvg(shape, "");
    if (unnamed.find("nan") != std::string::npos || unnamed.find("inf") != std::string::npos) {
        fail("a number not finite", unnamed);
    }
    for (const char c : svg) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') fail("a control character", context);
    }
    if (svg.find(">" + cp1252::toUtf8(caption) + "</text>") == std::string::npos) fail("the caption", context);
}

}  // namespace
}  // namespace normaprofil

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace normaprofil;
    LineList data;
    data.SetText(std::string_view(reinterpret_cast<const char*>(bytes), size));
    check(data);
    LineList diagnostics;
    runTransformation(data, diagnostics);
    check(data);
    return 0;
}

// The template and its three files on arbitrary bytes, loaded as a file is,
// before and after the transformation, at a chord and on a paper that the
// input's size picks.
//
// A template comes exactly from points with an x range and a height that
// is not far beyond 10 m; then its outline
// spans the chord, every number is finite, the sheets cover it, and each
// file is well formed: the SVG framed, with one outline and no control
// character; the DXF in pairs of a group code and a value, with one
// LWPOLYLINE and its end; the PDF with every object where its cross-reference
// table says, streams of their stated length, and one page per sheet.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "line_list.h"
#include "profile_figures.h"
#include "profile_template.h"
#include "template_writers.h"
#include "transformation.h"

namespace normaprofil {
namespace {

using fuzz::fail;
using fuzz::occurrences;
using fuzz::shown;

bool hasNonFinite(std::string_view text) {
    return text.find("nan") != std::string_view::npos || text.find("inf") != std::string_view::npos;
}

void checkSvg(const std::string& svg, const std::string& context) {
    if (!svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ") || !svg.ends_with("</svg>\n")) {
        fail("the SVG's frame", context);
    }
    if (occurrences(svg, "class=\"PROFIL\"") != 1) fail("one outline in the SVG", context);
    if (hasNonFinite(svg)) fail("a number not finite in the SVG", context);
    for (const char c : svg) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n') fail("a control character in the SVG", context);
    }
}

void checkDxf(const std::string& dxf, const std::string& context) {
    if (!dxf.ends_with("  0\nEOF\n")) fail("the DXF's end", context);
    std::size_t polylines = 0;
    std::string_view rest(dxf);
    while (!rest.empty()) {
        const std::size_t codeEnd = rest.find('\n');
        const std::size_t valueEnd = codeEnd == std::string_view::npos ? codeEnd : rest.find('\n', codeEnd + 1);
        if (valueEnd == std::string_view::npos) fail("a DXF group without its value", context);
        std::string_view code = rest.substr(0, codeEnd);
        const std::string_view value = rest.substr(codeEnd + 1, valueEnd - codeEnd - 1);
        while (code.starts_with(' ')) code.remove_prefix(1);
        int group = -1;
        const auto parsed = std::from_chars(code.data(), code.data() + code.size(), group);
        if (parsed.ec != std::errc() || parsed.ptr != code.data() + code.size()) fail("a DXF group code", context);
        if (value.find('\r') != std::string_view::npos) fail("a line break in a DXF value", context);
        if (group >= 10 && group < 60 && hasNonFinite(value)) fail("a DXF number not finite", context);
        if (group == 0 && value == "LWPOLYLINE") ++polylines;
        rest.remove_prefix(valueEnd + 1);
    }
    if (polylines != 1) fail("one LWPOLYLINE", context);
}

std::size_t numberAt(std::string_view text, std::size_t at) {
    std::size_t n = 0;
    std::from_chars(text.data() + at, text.data() + text.size(), n);
    return n;
}

void checkPdf(const std::string& pdf, std::size_t sheets, const std::string& context) {
    if (!pdf.starts_with("%PDF-1.4\n") || !pdf.ends_with("%%EOF\n")) fail("the PDF's frame", context);
    const std::size_t startxref = pdf.rfind("startxref\n");
    const std::size_t xref = numberAt(pdf, startxref + 10);
    if (pdf.compare(xref, 5, "xref\n") != 0) fail("startxref", context);
    const std::size_t objects = numberAt(pdf, xref + 7) - 1;
    if (objects != 4 + 2 * sheets) fail("the PDF's objects", context);
    for (std::size_t i = 1; i <= objects; ++i) {
        const std::size_t offset = numberAt(pdf, xref + 7 + std::to_string(objects + 1).size() + 1 + 20 * i);
        if (pdf.compare(offset, std::to_string(i).size() + 6, std::to_string(i) + " 0 obj") != 0) {
            fail("an object not where the table says", context);
        }
    }
    for (std::size_t at = pdf.find("/Length "); at != std::string::npos; at = pdf.find("/Length ", at + 1)) {
        const std::size_t length = numberAt(pdf, at + 8);
        const std::size_t start = pdf.find("stream\n", at) + 7;
        if (pdf.compare(start + length, 10, "\nendstream") != 0) fail("a stream's length", context);
        if (hasNonFinite(std::string_view(pdf).substr(start, length))) fail("a PDF number not finite", context);
    }
    if (occurrences(pdf, "/Type /Page ") != sheets) fail("a page per sheet", context);
}

void check(const LineList& data, double chord, Paper paper) {
    const std::string context = shown(data.Text());
    const ProfileShape shape = readProfile(data);
    const auto [least, most] =
        std::minmax_element(shape.points.begin(), shape.points.end(),
                            [](const ProfilePoint& a, const ProfilePoint& b) { return a.x < b.x; });
    const bool drawable = shape.points.size() >= 2 && most->x > least->x;
    ProfileTemplate tmpl;
    try {
        // Unnamed, so that no text of the input's first line is searched for "nan".
        tmpl = makeTemplate(shape, "", chord);
    } catch (const TemplateError&) {
        double low = 0, high = 0;
        for (const ProfilePoint& p : shape.points) {
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
        const bool tooHigh = drawable && (high - low) * chord / (most->x - least->x) > maxChord - 50;
        if (drawable && !tooHigh) fail("no template of points with an x range", context);
        return;
    }
    if (!drawable) fail("a template of points without an x range", context);
    double left = INFINITY, right = -INFINITY;
    for (const MmPoint& p : tmpl.drawing.lines[tmpl.outline].points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) fail("an outline point not finite", context);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    if (std::abs(right - left - chord) > 1e-9 * chord || left != 0) fail("the outline's x range", context);

    const SheetLayout layout = layoutSheets(tmpl, paper);
    if (layout.sheets.empty() || layout.sheets.front().view.left > tmpl.box.left ||
        layout.sheets.back().view.right < tmpl.box.right || layout.sheets.front().view.top < tmpl.box.top ||
        layout.sheets.back().view.bottom > tmpl.box.bottom) {
        fail("sheets that do not cover the template", context);
    }
    checkSvg(templateSvg(tmpl, ""), context);
    checkDxf(templateDxf(tmpl), context);
    checkPdf(templatePdf(tmpl, layout, data.view(0)), layout.sheets.size(), context);
}

}  // namespace
}  // namespace normaprofil

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace normaprofil;
    constexpr double chords[] = {0.5, 37, 200, 600, 2500};
    constexpr Paper papers[] = {Paper::a4, Paper::a3, Paper::letter};
    const double chord = chords[size % std::size(chords)];
    const Paper paper = papers[size / std::size(chords) % std::size(papers)];
    LineList data;
    data.SetText(std::string_view(reinterpret_cast<const char*>(bytes), size));
    check(data, chord, paper);
    LineList diagnostics;
    runTransformation(data, diagnostics);
    check(data, chord, paper);
    return 0;
}

/*
 * Turns a rib set into file bytes: the PDF comes from the pages printedSet lays out, while the DXF
 * and SVG both draw one Nesting, made by nestRibs unless the caller passes one. Both drawings emit
 * the same three groups in the same order: the boards' frames, then each rib's cut paths and
 * circles, then its chord line and label. The SVG is written here as text, every coordinate
 * passing through SvgPlace so that millimetres measured upward become SVG units measured downward
 * from a 10 mm margin. The DXF is drawn through dxfDocument's callback, and the plan goes to the
 * same three formats through the template writers.
 */
#include "rib_files.h"

#include "cp1252.h"
#include "dxf_document.h"
#include "markup_text.h"
#include "pdf_document.h"
#include "rib_sheets.h"

namespace normaprofil {
namespace {

constexpr char boardLayer[] = "PLANCHE";
constexpr char cutLayer[] = "DECOUPE";
constexpr char engravingLayer[] = "GRAVURE";
constexpr char cutColour[] = "#ff0000";
constexpr char engravingColour[] = "#000000";
constexpr char boardColour[] = "#808080";
constexpr int decimals = 3;  // micrometres, in the SVG

// Corners round the box without repeating the first: the DXF polyline is flagged closed and an SVG
// polygon closes by itself.
std::vector<MmPoint> frame(const MmBox& b) {
    return {{b.left, b.bottom}, {b.right, b.bottom}, {b.right, b.top}, {b.left, b.top}};
}

// SVG coordinates: mm from the top left of the nesting's extents, with a
// margin of 10 mm round it.
class SvgPlace {
public:
    // Worked: extents with left 0 and top 50 give left_ -10 and top_ 60, so the point (0, 50) is
    // written 10,10 and (0, 0) is written 10,60.
    explicit SvgPlace(const MmBox& extents) : left_(extents.left - 10), top_(extents.top + 10) {}
    void point(std::string& out, MmPoint p) const {
        appendDecimal(out, p.x - left_, decimals);
        out += ',';
        appendDecimal(out, top_ - p.y, decimals);
    }
    // Writes the value as given: coordinates must go through x or y first, while lengths such as a
    // radius or font size need no shift.
    void attribute(std::string& out, const char* name, double value) const {
        out += ' ';
        out += name;
        out += "=\"";
        appendDecimal(out, value, decimals);
        out += '"';
    }
    double x(double v) const { return v - left_; }
    double y(double v) const { return top_ - v; }

private:
    double left_;
    double top_;
};

// Points are separated by single spaces; an empty ring gives an empty points attribute.
void svgPolygon(std::string& out, const SvgPlace& at, const std::vector<MmPoint>& points) {
    out += "<polygon points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i != 0) out += ' ';
        at.point(out, points[i]);
    }
    out += "\"/>\n";
}

}  // namespace

std::string ribSetPdf(const RibSet& set, Paper paper) {
    const PrintedSet printed = printedSet(set, paper);
    return pdfDocument(printed.width, printed.height, printed.pages, set.name);
}

// Nests anew on every call; a caller writing both DXF and SVG can call nestRibs once and pass the
// result to the two-argument forms.
std::string ribSetDxf(const RibSet& set) { return ribSetDxf(set, nestRibs(set)); }

std::string ribSetDxf(const RibSet&, const Nesting& nesting) {
    const std::vector<DxfLayer> layers = {{boardLayer, 8}, {cutLayer, 1}, {engravingLayer, 7}};
    return dxfDocument(nesting.extents, layers, [&](DxfOut& dxf) {
        for (const MmBox& board : nesting.boards) dxf.polyline(boardLayer, frame(board), true);
        for (const NestedRib& rib : nesting.ribs) {
            for (const auto& path : rib.cuts) dxf.polyline(cutLayer, path, true);
            for (const RibCircle& c : rib.circles) dxf.circle(cutLayer, c.centre, c.radius);
            dxf.line(engravingLayer, rib.chordLine[0], rib.chordLine[1]);
            dxf.text_(engravingLayer, rib.label.at, rib.label.size, rib.label.text, rib.labelAngle, rib.labelMirrored);
        }
    });
}

std::string ribSetSvg(const RibSet& set) { return ribSetSvg(set, nestRibs(set)); }

std::string ribSetSvg(const RibSet& set, const Nesting& nesting) {
    const SvgPlace at(nesting.extents);
    // The 10 mm margin on each side matches SvgPlace's shift, and the viewBox equals the size in
    // mm, so one user unit is one millimetre and the drawing is 1:1.
    const double width = nesting.extents.width() + 20, height = nesting.extents.height() + 20;
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
    appendDecimal(out, width, decimals);
    out += "mm\" height=\"";
    appendDecimal(out, height, decimals);
    out += "mm\" viewBox=\"0 0 ";
    appendDecimal(out, width, decimals);
    out += ' ';
    appendDecimal(out, height, decimals);
    out += "\">\n<title>";
    appendXmlText(out, set.name);
    out += "</title>\n";
    out += std::string("<g id=\"") + boardLayer + "\" fill=\"none\" stroke=\"" + boardColour +
           "\" stroke-width=\"0.2\">\n";
    for (const MmBox& board : nesting.boards) svgPolygon(out, at, frame(board));
    out += std::string("</g>\n<g id=\"") + cutLayer + "\" fill=\"none\" stroke=\"" + cutColour +
           "\" stroke-width=\"0.1\">\n";
    for (const NestedRib& rib : nesting.ribs) {
        for (const auto& path : rib.cuts) svgPolygon(out, at, path);
        for (const RibCircle& c : rib.circles) {
            out += "<circle";
            at.attribute(out, "cx", at.x(c.centre.x));
            at.attribute(out, "cy", at.y(c.centre.y));
            at.attribute(out, "r", c.radius);
            out += "/>\n";
        }
    }
    out += std::string("</g>\n<g id=\"") + engravingLayer + "\" fill=\"none\" stroke=\"" + engravingColour +
           "\" stroke-width=\"0.1\">\n";
    for (const NestedRib& rib : nesting.ribs) {
        out += "<line";
        at.attribute(out, "x1", at.x(rib.chordLine[0].x));
        at.attribute(out, "y1", at.y(rib.chordLine[0].y));
        at.attribute(out, "x2", at.x(rib.chordLine[1].x));
        at.attribute(out, "y2", at.y(rib.chordLine[1].y));
        out += "/>\n";
    }
    out += std::string("</g>\n<g font-family=\"Helvetica, Arial, sans-serif\" fill=\"") + engravingColour + "\">\n";
    for (const NestedRib& rib : nesting.ribs) {
        out += "<text";
        // A label neither turned nor mirrored takes plain x and y; otherwise translate moves the
        // origin to the label's point, so the rotation and the mirror act about that point rather
        // than the drawing's corner.
        if (rib.labelAngle == 0 && !rib.labelMirrored) {
            at.attribute(out, "x", at.x(rib.label.at.x));
            at.attribute(out, "y", at.y(rib.label.at.y));
        } else {
            // SVG's y runs downwards: an anticlockwise turn is a negative angle.
            out += " transform=\"translate(";
            at.point(out, rib.label.at);
            out += ") rotate(" + std::to_string(-rib.labelAngle) + ")";
            // Listed after rotate, the scale applies to the text first: it flips about the label's
            // own vertical axis before the turn.
            if (rib.labelMirrored) out += " scale(-1,1)";
            out += '"';
        }
        at.attribute(out, "font-size", rib.label.size);
        out += '>';
        appendXmlText(out, rib.label.text);
        out += "</text>\n";
    }
    out += "</g>\n</svg>\n";
    return out;
}

// Any format other than svg or dxf, pdf included, leaves the switch and is written as a PDF.
std::string ribSetFile(const RibSet& set, TemplateFormat format, Paper paper) {
    switch (format) {
    case TemplateFormat::svg: return ribSetSvg(set);
    case TemplateFormat::dxf: return ribSetDxf(set);
    case TemplateFormat::pdf: break;
    }
    return ribSetPdf(set, paper);
}

// As for the set: every format but svg and dxf ends in the PDF, here of the plan alone.
std::string ribPlanFile(const RibSet& set, TemplateFormat format, Paper paper) {
    switch (format) {
    case TemplateFormat::svg: return templateSvg(planDrawing(set), set.name);
    case TemplateFormat::dxf: return templateDxf(planDrawing(set));
    case TemplateFormat::pdf: break;
    }
    const PrintedSet printed = printedPlan(set, paper);
    return pdfDocument(printed.width, printed.height, printed.pages, set.name);
}

}  // namespace normaprofil

/*
 * Writes a profile template as one SVG string: the opening sized to the template's box in
 * millimetres, a group of stroked polygons and polylines, one per drawing line with at least two
 * points, then a group of texts in the text layer's colour. Every coordinate is shifted so the
 * box's left edge is x = 0 and flipped so its top edge is y = 0, because SVG's y grows downward
 * while the template's grows upward.
 */
#include "template_writers.h"

#include "markup_text.h"
#include "svg_opening.h"

namespace normaprofil {
namespace {

// Used for every number written: coordinates, stroke widths, font sizes and the sizes passed to
// the opening.
constexpr int decimals = 3;  // micrometres

// Pairs are "x,y" separated by single spaces; for example a box with left 5 and top 40 turns the
// point (12, 10) into "7.000,30.000".
void appendPoints(std::string& out, const ProfileTemplate& tmpl, const TemplateLine& line) {
    for (std::size_t i = 0; i < line.points.size(); ++i) {
        if (i != 0) out += ' ';
        appendDecimal(out, line.points[i].x - tmpl.box.left, decimals);
        out += ',';
        appendDecimal(out, tmpl.box.top - line.points[i].y, decimals);
    }
}

}  // namespace

std::string templateSvg(const ProfileTemplate& tmpl, std::string_view name) {
    const TemplateDrawing& d = tmpl.drawing;
    std::string out;
    // Only a capacity hint of about 20 characters per outline point plus markup; the string still
    // grows past it if needed.
    out.reserve(1000 + d.lines[tmpl.outline].points.size() * 20);
    appendSvgOpening(out, tmpl.box.width(), tmpl.box.height(), decimals, "mm", name, "#ffffff");
    out += "<g fill=\"none\" stroke-linejoin=\"round\">\n";
    for (const TemplateLine& line : d.lines) {
        // A line with fewer than two points would draw nothing, so no element is written for it.
        if (line.points.size() < 2) continue;
        // A closed line becomes a polygon, which SVG joins back to its first point; an open one
        // stays a polyline.
        out += line.closed ? "<polygon class=\"" : "<polyline class=\"";
        out += layerName(line.layer);
        out += "\" stroke=\"";
        out += layerColour(line.layer);
        out += "\" stroke-width=\"";
        appendDecimal(out, line.width, decimals);
        out += "\" points=\"";
        appendPoints(out, tmpl, line);
        out += "\"/>\n";
    }
    out += "</g>\n";
    out += "<g font-family=\"Helvetica, Arial, sans-serif\" fill=\"";
    out += layerColour(TemplateLayer::text);
    out += "\">\n";
    for (const TemplateText& text : d.texts) {
        out += "<text x=\"";
        appendDecimal(out, text.at.x - tmpl.box.left, decimals);
        out += "\" y=\"";
        // Text anchors get the same flip as the line points, so labels stay where the template
        // places them.
        appendDecimal(out, tmpl.box.top - text.at.y, decimals);
        out += "\" font-size=\"";
        appendDecimal(out, text.size, decimals);
        out += "\">";
        appendXmlText(out, text.text);
        out += "</text>\n";
    }
    out += "</g>\n</svg>\n";
    return out;
}

}  // namespace normaprofil

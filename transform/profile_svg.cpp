/*
 * Writes the profile's picture as a single SVG string. A frame maps profile coordinates into a
 * drawing area inside the margins, and the chord, surfaces and dots then follow in drawing order.
 * The drawing's height follows the profile's proportions, and the caption is placed below it.
 */
#include "profile_svg.h"

#include "markup_text.h"
#include "profile_drawing.h"

namespace normaprofil {
namespace {

using namespace drawing;

constexpr double captionSize = 16;   // font size in pixels
constexpr double captionGap = 12;    // between the drawing and the caption's top
constexpr double maxHeightRatio = 4;  // a very tall drawing is kept to 4 widths

// Lengths with at most two decimals.
void appendNumber(std::string& out, double v) { appendDecimal(out, v, 2); }

void appendText(std::string& out, std::string_view bytes) { appendXmlText(out, bytes); }

void appendPoint(std::string& out, const ProfileFrame& frame, const ProfilePoint& p) {
    appendNumber(out, frame.x(p.x));
    out += ',';
    appendNumber(out, frame.y(p.y));
}

void appendSurface(std::string& out, const ProfileFrame& frame, const ProfileShape& shape, std::size_t first,
                   std::size_t count, std::string_view kind, std::string_view colour) {
    // A polyline needs at least two points, so a surface with fewer is left out entirely.
    if (count < 2) return;
    out += "<polyline class=\"";
    out += kind;
    out += "\" fill=\"none\" stroke=\"";
    out += colour;
    out += "\" stroke-width=\"";
    appendNumber(out, lineWidth);
    out += "\" stroke-linejoin=\"round\" points=\"";
    for (std::size_t i = first; i < first + count; ++i) {
        if (i != first) out += ' ';
        appendPoint(out, frame, shape.points[i]);
    }
    out += "\"/>\n";
}

void appendCircle(std::string& out, const ProfileFrame& frame, const ProfilePoint& p, double radius) {
    out += "<circle cx=\"";
    appendNumber(out, frame.x(p.x));
    out += "\" cy=\"";
    appendNumber(out, frame.y(p.y));
    out += "\" r=\"";
    appendNumber(out, radius);
    out += "\"/>";
}

}  // namespace

std::string profileSvg(const ProfileShape& shape, std::string_view name) {
    const ProfileBounds bounds = profileBounds(shape);
    const double drawingWidth = svgWidth - 2 * margin;
    // The height keeps the profile's aspect ratio but is capped. A profile ten times taller than
    // it is wide gets four drawing widths, not ten.
    const double drawingHeight = std::min(bounds.height() * drawingWidth / bounds.width(), maxHeightRatio * drawingWidth);
    const ProfileFrame frame = fitProfile(bounds, margin, margin, drawingWidth, drawingHeight);
    // SVG text is placed by its baseline. Adding the font size to the gap puts the caption's top
    // captionGap below the drawing, and one margin below the baseline ends the page.
    const double captionBaseline = margin + drawingHeight + captionGap + captionSize;
    const double height = captionBaseline + margin;

    std::string out;
    // This is only a size estimate of about 60 bytes per point; the string grows past it as
    // needed.
    out.reserve(200 + shape.points.size() * 60);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
    appendNumber(out, svgWidth);
    out += "\" height=\"";
    appendNumber(out, height);
    out += "\" viewBox=\"0 0 ";
    appendNumber(out, svgWidth);
    out += ' ';
    appendNumber(out, height);
    out += "\">\n";
    if (!name.empty()) {
        out += "<title>";
        appendText(out, name);
        out += "</title>\n";
    }
    out += "<rect width=\"100%\" height=\"100%\" fill=\"";
    out += backgroundColour;
    out += "\"/>\n";

    // The chord from x = 0 to x = 1, for reference.
    out += "<line class=\"chord\" x1=\"";
    // The chord lies on y = 0, running from x = 0 to x = 1 in profile units, and goes through the
    // same frame as the points.
    appendNumber(out, frame.x(0));
    out += "\" y1=\"";
    appendNumber(out, frame.y(0));
    out += "\" x2=\"";
    appendNumber(out, frame.x(1));
    out += "\" y2=\"";
    appendNumber(out, frame.y(0));
    out += "\" stroke=\"";
    out += chordColour;
    out += "\" stroke-width=\"1\"/>\n";

    appendSurface(out, frame, shape, 0, shape.upperCount(), "upper", upperColour);
    // The lower surface takes lowerCount points starting at index shape.leadingEdge of the same
    // point list.
    appendSurface(out, frame, shape, shape.leadingEdge, shape.lowerCount(), "lower", lowerColour);

    // The guard keeps front() from being called on an empty list; with no points, neither group is
    // written.
    if (!shape.points.empty()) {
        out += "<g class=\"points\" fill=\"";
        out += pointColour;
        out += "\">\n";
        for (const ProfilePoint& p : shape.points) {
            appendCircle(out, frame, p, pointRadius);
            out += '\n';
        }
        out += "</g>\n";
        out += "<g class=\"first-point\" fill=\"none\" stroke=\"";
        out += firstPointColour;
        out += "\" stroke-width=\"";
        appendNumber(out, firstPointLineWidth);
        out += "\">";
        // The ring comes after the dots group, so it is drawn on top of the first point's dot.
        appendCircle(out, frame, shape.points.front(), firstPointRadius);
        out += "</g>\n";
    }

    out += "<text x=\"";
    // The text is centred on the page width by text-anchor="middle".
    appendNumber(out, svgWidth / 2);
    out += "\" y=\"";
    appendNumber(out, captionBaseline);
    out += "\" font-family=\"sans-serif\" font-size=\"";
    appendNumber(out, captionSize);
    out += "\" text-anchor=\"middle\" fill=\"";
    out += captionColour;
    out += "\">";
    appendText(out, profileCaption(shape));
    out += "</text>\n";
    out += "</svg>\n";
    return out;
}

}  // namespace normaprofil

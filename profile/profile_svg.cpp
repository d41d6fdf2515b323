/*
 * Turns a picture into SVG text. pictureSvg sizes the page from the picture's bounds, fits the
 * profile's frame inside the margins, and writes the shared opening. It then visits each primitive
 * with SvgWriter, which appends one element per primitive to the same string, using the frame to
 * map listing units to pixels. The caption's baseline is computed once, under the drawing.
 * profileSvg only builds the picture first.
 */
#include "profile_svg.h"

#include <algorithm>
#include <variant>

#include "markup_text.h"
#include "profile_drawing.h"
#include "profile_picture.h"
#include "svg_opening.h"

namespace normaprofil {
namespace {

using namespace drawing;

constexpr double captionSize = 16;    // font size in pixels
constexpr double captionGap = 12;     // between the drawing and the caption's top
// For example, bounds five times as tall as wide would ask for 5 × drawingWidth and get 4 ×
// drawingWidth.
constexpr double maxHeightRatio = 4;  // a very tall drawing is kept to 4 widths

// Lengths with at most two decimals.
constexpr int lengthDecimals = 2;
// Every length and coordinate passes through here, so the document's precision is set in one
// place.
void appendNumber(std::string& out, double v) { appendDecimal(out, v, lengthDecimals); }

void appendText(std::string& out, std::string_view bytes) { appendXmlText(out, bytes); }

void appendPoint(std::string& out, const ProfileFrame& frame, const ProfilePoint& p) {
    appendNumber(out, frame.x(p.x));
    out += ',';
    appendNumber(out, frame.y(p.y));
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

// The class attribute's value of each part.
std::string_view className(Role role) {
    // The final return is reached only for a value outside the enumerators, giving an empty class.
    switch (role) {
    case Role::chord: return "chord";
    case Role::upper: return "upper";
    case Role::lower: return "lower";
    case Role::points: return "points";
    case Role::firstPoint: return "first-point";
    case Role::caption: return "caption";
    }
    return "";
}

// Writes each primitive; the caption goes under the drawing, at `captionBaseline`.
class SvgWriter {
public:
    // Keeps references to the output and the frame, so both must outlive the writer; in pictureSvg
    // both are locals of the same call.
    SvgWriter(std::string& out, const ProfileFrame& frame, double captionBaseline)
        : out_(out), frame_(frame), captionBaseline_(captionBaseline) {}

    void operator()(const Line& line) {
        out_ += "<line class=\"";
        out_ += className(line.role);
        out_ += "\" x1=\"";
        appendNumber(out_, frame_.x(line.from.x));
        out_ += "\" y1=\"";
        appendNumber(out_, frame_.y(line.from.y));
        out_ += "\" x2=\"";
        appendNumber(out_, frame_.x(line.to.x));
        out_ += "\" y2=\"";
        appendNumber(out_, frame_.y(line.to.y));
        out_ += "\" stroke=\"";
        out_ += line.colour;
        out_ += "\" stroke-width=\"";
        appendNumber(out_, line.width);
        out_ += "\"/>\n";
    }

    // Points are written "x,y" separated by spaces, each mapped through the frame.
    void operator()(const Polyline& line) {
        out_ += "<polyline class=\"";
        out_ += className(line.role);
        out_ += "\" fill=\"none\" stroke=\"";
        out_ += line.colour;
        out_ += "\" stroke-width=\"";
        appendNumber(out_, line.width);
        out_ += "\" stroke-linejoin=\"round\" points=\"";
        for (std::size_t i = 0; i < line.points.size(); ++i) {
            if (i != 0) out_ += ' ';
            appendPoint(out_, frame_, line.points[i]);
        }
        out_ += "\"/>\n";
    }

    // The fill goes on the group, so each circle carries only its position and radius. The radius
    // is written unscaled, so a dot keeps its pixel size at any scale.
    void operator()(const Dots& dots) {
        out_ += "<g class=\"";
        out_ += className(dots.role);
        out_ += "\" fill=\"";
        out_ += dots.colour;
        out_ += "\">\n";
        for (const ProfilePoint& p : dots.centres) {
            appendCircle(out_, frame_, p, dots.radius);
            out_ += '\n';
        }
        out_ += "</g>\n";
    }

    // The ring's circle sits in a group that carries the stroke and fill="none", leaving the
    // circle element as plain as a dot's.
    void operator()(const Ring& ring) {
        out_ += "<g class=\"";
        out_ += className(ring.role);
        out_ += "\" fill=\"none\" stroke=\"";
        out_ += ring.colour;
        out_ += "\" stroke-width=\"";
        appendNumber(out_, ring.width);
        out_ += "\">";
        appendCircle(out_, frame_, ring.centre, ring.radius);
        out_ += "</g>\n";
    }

    // x is half the page width and text-anchor is middle, so the caption is centred on the page; y
    // is its baseline, not its top.
    void operator()(const Caption& caption) {
        out_ += "<text x=\"";
        appendNumber(out_, svgWidth / 2);
        out_ += "\" y=\"";
        appendNumber(out_, captionBaseline_);
        out_ += "\" font-family=\"sans-serif\" font-size=\"";
        appendNumber(out_, captionSize);
        out_ += "\" text-anchor=\"middle\" fill=\"";
        out_ += caption.colour;
        out_ += "\">";
        appendText(out_, caption.text);
        out_ += "</text>\n";
    }

private:
    std::string& out_;
    const ProfileFrame& frame_;
    double captionBaseline_;
};

}  // namespace

std::string pictureSvg(const ProfilePicture& picture, std::string_view name) {
    const ProfileBounds& bounds = picture.bounds;
    // For bounds 1 wide and 0.12 tall, drawingHeight is 0.12 × drawingWidth. The caption's top
    // then sits captionGap below the drawing, and its baseline one font size lower. The page
    // height adds a bottom margin under that baseline.
    const double drawingWidth = svgWidth - 2 * margin;
    const double drawingHeight =
        std::min(bounds.height() * drawingWidth / bounds.width(), maxHeightRatio * drawingWidth);
    const ProfileFrame frame = fitProfile(bounds, margin, margin, drawingWidth, drawingHeight);
    const double captionBaseline = margin + drawingHeight + captionGap + captionSize;
    const double height = captionBaseline + margin;

    // Only sizes the reservation: about 60 bytes per circle plus 200 for the rest. The string
    // still grows if that is short.
    std::size_t points = 0;
    for (const Primitive& primitive : picture.primitives) {
        if (const auto* dots = std::get_if<Dots>(&primitive)) points += dots->centres.size();
    }
    std::string out;
    out.reserve(200 + points * 60);
    // An empty unit gives pixel sizes.
    appendSvgOpening(out, svgWidth, height, lengthDecimals, "", name, picture.background);
    SvgWriter writer(out, frame, captionBaseline);
    // Visiting in list order keeps the painting order, with the caption last.
    for (const Primitive& primitive : picture.primitives) std::visit(writer, primitive);
    out += "</svg>\n";
    return out;
}

std::string profileSvg(const ProfileShape& shape, std::string_view name) {
    return pictureSvg(drawing::profilePicture(shape), name);
}

}  // namespace normaprofil

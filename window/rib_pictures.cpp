/*
 * Builds the rib dialog's pictures as polylines and captions in millimetres. Each line is turned
 * into profile points, measured into a running Bounds and appended to the picture. The picture's
 * bounds are set from that box only after every line is in, and the caption is pushed last.
 * ribPicture lays the uncut rib outline under the lines of printedRib, and planPicture draws the
 * lines of planDrawing, colouring each by its layer.
 */
#include "rib_pictures.h"

#include <algorithm>

#include "cp1252_form.h"
#include "french_texts.h"
#include "profile_drawing.h"
#include "rib_sheets.h"

namespace normaprofil::window {
namespace {

using drawing::Role;

// Copies the points. A closed line gets its first point again at the end, so a square of 4 points
// becomes 5 and the polyline returns to its start. An empty line stays empty.
std::vector<ProfilePoint> points(const std::vector<MmPoint>& line, bool closed) {
    std::vector<ProfilePoint> out;
    out.reserve(line.size() + 1);
    for (const MmPoint& p : line) out.push_back({p.x, p.y});
    if (closed && !line.empty()) out.push_back(out.front());
    return out;
}

// The box of every point drawn.
class Bounds {
public:
    // The first point seeds all four sides, so the box never mixes in its default value once any
    // point is taken.
    void take(const std::vector<ProfilePoint>& line) {
        for (const ProfilePoint& p : line) {
            if (empty_) {
                box_ = {p.x, p.x, p.y, p.y};
                empty_ = false;
            }
            box_.left = std::min(box_.left, p.x);
            box_.right = std::max(box_.right, p.x);
            box_.bottom = std::min(box_.bottom, p.y);
            box_.top = std::max(box_.top, p.y);
        }
    }
    // A box of some width, so that the picture has a scale.
    ProfileBounds box() const {
        ProfileBounds b = box_;
        // A single point or a vertical line has zero width; widening it to 1 mm keeps the scale
        // finite, and the negated test also catches a NaN width.
        if (!(b.width() > 0)) b.right = b.left + 1;
        return b;
    }

private:
    ProfileBounds box_;
    bool empty_ = true;
};

void add(drawing::ProfilePicture& picture, Bounds& bounds, Role role, std::vector<ProfilePoint> line,
         std::string_view colour) {
    // Lines of fewer than two points draw nothing and stay out of the bounds.
    if (line.size() < 2) return;
    bounds.take(line);
    picture.primitives.push_back(drawing::Polyline{role, std::move(line), colour, ribLineWidth});
}

// Outline lines take the given outline colour and mark lines the marks colour; every other layer,
// chord included, takes the shared chord colour.
std::string_view colourOf(const TemplateLine& line, std::string_view outline, std::string_view marks) {
    switch (line.layer) {
    case TemplateLayer::outline: return outline;
    case TemplateLayer::marks: return marks;
    default: break;
    }
    return drawing::chordColour;
}

}  // namespace

drawing::ProfilePicture emptyPicture() {
    drawing::ProfilePicture picture;
    picture.background = drawing::backgroundColour;
    return picture;
}

drawing::ProfilePicture ribPicture(const RibSet& set, const Rib& rib) {
    drawing::ProfilePicture picture = emptyPicture();
    Bounds bounds;
    add(picture, bounds, Role::chord, points(rib.outline.points, true), ribProfileColour);
    const TemplateDrawing printed = printedRib(set, rib);
    for (const TemplateLine& line : printed.lines) {
        // Only chord-layer lines keep the chord role; every other printed line is drawn as upper.
        const Role role = line.layer == TemplateLayer::chord ? Role::chord : Role::upper;
        add(picture, bounds, role, points(line.points, line.closed), colourOf(line, ribCutColour, ribCutColour));
    }
    picture.bounds = bounds.box();
    // "nervure 1 — station 0 mm — corde 200 mm": the plan's caption names the profiles.
    const std::string_view separator = text::cp1252Form<texts::titleNameSeparator>;
    std::string caption = std::string(text::cp1252Form<texts::ribWord>) + std::to_string(rib.number);
    caption.append(separator).append(text::cp1252Form<texts::ribStationWord>) += frenchMillimetres(rib.station) + " mm";
    caption.append(separator).append(text::cp1252Form<texts::chordWord>) += frenchMillimetres(rib.chord) + " mm";
    picture.primitives.push_back(drawing::Caption{Role::caption, std::move(caption), drawing::captionColour});
    return picture;
}

drawing::ProfilePicture planPicture(const RibSet& set) {
    drawing::ProfilePicture picture = emptyPicture();
    Bounds bounds;
    const ProfileTemplate plan = planDrawing(set);
    for (std::size_t i = 0; i < plan.drawing.lines.size(); ++i) {
        const TemplateLine& line = plan.drawing.lines[i];
        // The leading and trailing edges come first.
        const std::string_view outline = i < 2 ? planEdgeColour : ribCutColour;
        add(picture, bounds, Role::upper, points(line.points, line.closed), colourOf(line, outline, planSparColour));
    }
    picture.bounds = bounds.box();
    picture.primitives.push_back(drawing::Caption{
        Role::caption, set.name + std::string(text::cp1252Form<texts::ribPlanTitle>), drawing::captionColour});
    return picture;
}

}  // namespace normaprofil::window

// The rib set on any listing and any numbers in range: the listing is the
// input less its last 44 bytes, which give the panel's numbers, each byte a
// share of its range. A listing that the transformation takes makes the set
// (blended, when a byte asks, with the same listing at half its thickness);
// then every coordinate is finite, every cut is a closed outline of at least
// three points or a circle of positive radius, what the files draw is
// finite, and the files are whole. Listings that reach far outside their
// chord are left out.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "line_list.h"
#include "profile_figures.h"
#include "rib_files.h"
#include "rib_set.h"
#include "rib_sheets.h"
#include "transformation.h"

namespace normaprofil {
namespace {

using fuzz::fail;

constexpr std::size_t parameterBytes = 44;
// In chords, from the leading edge.
constexpr double farOutside = 3;

class Numbers {
public:
    explicit Numbers(std::string_view bytes) : bytes_(bytes) {}
    // The next byte as a share of [least, most].
    double between(double least, double most) {
        const double share = static_cast<unsigned char>(bytes_[next_++]) / 255.0;
        return least + share * (most - least);
    }
    bool yes() { return static_cast<unsigned char>(bytes_[next_++]) >= 128; }

private:
    std::string_view bytes_;
    std::size_t next_ = 0;
};

WingPanel wingOf(Numbers n) {
    WingPanel w;
    w.rootChord = n.between(1, 600);
    w.tipChord = n.between(1, 600);
    w.span = n.between(1, 2000);
    const int ribs = static_cast<int>(n.between(2, 6.99));
    w.stations = evenlySpacedStations(ribs, w.span);
    w.twist = n.between(-maxTwist, maxTwist);
    w.pivot = n.between(0, 100);
    w.sweep = n.between(-1000, 1000);
    const bool caps = n.yes();
    const double capThickness = n.between(0, 20);
    w.capStrips = caps ? capThickness : 0;
    for (auto* sheeting : {&w.upperSheeting, &w.lowerSheeting}) {
        const bool present = n.yes();
        const double thickness = n.between(0, 20), a = n.between(0, 100), b = n.between(0, 100);
        if (present) *sheeting = SheetingRange{thickness, std::min(a, b), std::max(a, b)};
    }
    const int spars = static_cast<int>(n.between(0, 3.99));
    for (int i = 0; i < 3; ++i) {
        const double position = n.between(0, 100), face = n.between(0, 2.99), size = n.between(0.1, 30);
        const auto kind = static_cast<SparFace>(static_cast<int>(face));
        if (i < spars) w.spars.push_back(Spar{position, kind, size, size / 2, size});
    }
    w.leadingEdgeDepth = n.between(0, 50);
    w.trailingEdgeDepth = n.between(0, 50);
    if (n.yes()) w.lighteningWeb = n.between(0.1, 10);
    if (n.yes()) {
        w.pins = {n.between(0, 100), n.between(0, 100)};
        w.pinDiameter = n.between(0.1, 10);
    }
    if (n.yes()) w.tabs = BuildingTabs{n.between(0, 50), {n.between(0, 100), n.between(0, 100)}, n.between(0.1, 20)};
    w.kerf = n.between(0, 2);
    w.boardWidth = n.between(10, 2000);
    w.boardHeight = n.between(10, 500);
    return w;
}

void checkPoint(MmPoint p, const char* what) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) fail(what);
}

void checkRing(const std::vector<MmPoint>& ring) {
    if (ring.size() < 3) fail("a cut of fewer than three points");
    for (const MmPoint& p : ring) checkPoint(p, "a cut's point not finite");
}

void checkDrawing(const TemplateDrawing& drawing) {
    for (const TemplateLine& line : drawing.lines) {
        for (const MmPoint& p : line.points) checkPoint(p, "a drawn point not finite");
    }
    for (const TemplateText& text : drawing.texts) checkPoint(text.at, "a text's place not finite");
}

}  // namespace
}  // namespace normaprofil

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace normaprofil;
    if (size < parameterBytes) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const WingPanel wing = wingOf(Numbers(bytes.substr(size - parameterBytes)));
    const bool blend = (data[size - 1] & 1) != 0;
    LineList listing{std::string(bytes.substr(0, size - parameterBytes))};
    LineList diagnostics;
    if (!runTransformation(listing, diagnostics).succeeded) return 0;
    const ProfileShape root = readProfile(listing);
    ProfileShape tip = root;
    for (ProfilePoint& p : tip.points) p.y /= 2;
    RibSet set;
    try {
        // A listing whose points lie chords away from its chord makes ribs
        // of that length, tiled on thousands of pages: files that grow with
        // the rib and take seconds to write, which tells nothing more.
        for (const MmPoint& p : chordFrame(root).points) {
            if (std::abs(p.x) > farOutside || std::abs(p.y) > farOutside) return 0;
        }
        set = makeRibSet(wing, root, listing.Get(0), blend ? &tip : nullptr, "demi");
    } catch (const RibError&) {
        return 0;
    }
    for (const Rib& rib : set.ribs) {
        for (const MmPoint& p : rib.outline.points) checkPoint(p, "an outline's point not finite");
        for (const RibPiece& piece : rib.cut.pieces) {
            checkRing(piece.outer);
            for (const auto& inner : piece.inners) checkRing(inner);
        }
        for (const RibCircle& c : rib.cut.circles) {
            checkPoint(c.centre, "a hole's centre not finite");
            if (!(c.radius > 0) || !std::isfinite(c.radius)) fail("a hole's radius not positive");
        }
        if (!std::isfinite(rib.cut.area) || rib.cut.area < 0) fail("a rib's area");
    }
    // What the files draw: the nested sheets, the printed pages, the plan.
    const Nesting nesting = nestRibs(set);
    for (const NestedRib& rib : nesting.ribs) {
        for (const auto& path : rib.cuts) checkRing(path);
        for (const RibCircle& c : rib.circles) {
            checkPoint(c.centre, "a nested hole's centre not finite");
            if (!(c.radius > 0)) fail("a nested hole's radius not positive");
        }
    }
    const PrintedSet printed = printedSet(set, Paper::a4);
    for (const TemplateDrawing& drawing : printed.drawings) checkDrawing(drawing);
    for (const PdfPage& page : printed.pages) {
        for (const PdfPart& part : page.parts) checkPoint({part.offsetX, part.offsetY}, "a page's offset not finite");
    }
    if (!ribSetDxf(set).ends_with("  0\nEOF\n")) fail("the DXF's end");
    if (!ribSetSvg(set).ends_with("</svg>\n")) fail("the SVG's end");
    const std::string pdf = ribSetPdf(set, Paper::a4);
    if (!pdf.starts_with("%PDF-1.4\n") || !pdf.ends_with("%%EOF\n")) fail("the PDF's frame");
    return 0;
}

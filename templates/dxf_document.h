#pragma once
// A DXF file (AutoCAD 2000) in millimetres ($INSUNITS 4), texts in code
// page 1252: its header, tables, blocks and objects, around the entities
// that each drawing writes. The template and the rib sets share it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "profile_template.h"

namespace normaprofil {

// The group codes and values of a DXF file, with the handles of its objects.
class DxfOut {
public:
    std::string text;

    void code(int group, std::string_view value);
    void code(int group, double value);
    void integer(int group, long value);
    void point(int group, MmPoint p);
    void point3(int group, MmPoint p);
    // A new handle, in hexadecimal as DXF writes them.
    std::string handle();
    unsigned seed() const { return next_; }

    // Entities of the model space on `layer`.
    void line(std::string_view layer, MmPoint a, MmPoint b);
    void polyline(std::string_view layer, const std::vector<MmPoint>& points, bool closed);
    void circle(std::string_view layer, MmPoint centre, double radius);
    // One line of text in characters that CAD fonts draw (code page 1252
    // with ASCII stand-ins for the rest), cut to the 250 characters a TEXT
    // entity holds; its baseline turned anticlockwise by `angle` degrees,
    // and its characters backwards along it where `backwards` (a text read
    // from the sheet's other face).
    void text_(std::string_view layer, MmPoint at, double size, std::string_view bytes, double angle = 0,
               bool backwards = false);

private:
    void beginEntity(const char* type, std::string_view layer);
    unsigned next_ = 0x100;  // the fixed objects take smaller handles
};

struct DxfLayer {
    std::string_view name;
    int colour;  // AutoCAD's colour number: 1 red, 7 black on white, 8 and 9 greys
};

// The whole file: `extents` in the header and the view, `layers` in its
// table, and what `entities` writes in its ENTITIES section.
std::string dxfDocument(const MmBox& extents, const std::vector<DxfLayer>& layers,
                        const std::function<void(DxfOut&)>& entities);

}  // namespace normaprofil

/*
 * Writes a template drawing as DXF. Each layer gets a table entry with a black or grey colour
 * number. Each line becomes a single segment or a polyline on its layer, and texts go on the text
 * layer. templateDxf hands the layers and the entities to dxfDocument together with the template's
 * box.
 */
#include "template_writers.h"

#include "dxf_document.h"

namespace normaprofil {
namespace {

// The layer table follows this order.
constexpr TemplateLayer layers[] = {TemplateLayer::outline, TemplateLayer::chord, TemplateLayer::marks,
                                    TemplateLayer::scale, TemplateLayer::text};

// AutoCAD colour numbers: 7 black on white, 8 and 9 greys.
int aciColour(TemplateLayer layer) {
    switch (layer) {
    case TemplateLayer::chord: return 9;
    case TemplateLayer::marks: return 8;
    case TemplateLayer::outline:
    case TemplateLayer::scale:
    case TemplateLayer::text: break;
    }
    return 7;
}

}  // namespace

std::vector<DxfLayer> templateDxfLayers() {
    std::vector<DxfLayer> table;
    for (const TemplateLayer layer : layers) table.push_back({layerName(layer), aciColour(layer)});
    return table;
}

void templateDxfEntities(DxfOut& dxf, const TemplateDrawing& drawing, std::size_t outline) {
    for (std::size_t i = 0; i < drawing.lines.size(); ++i) {
        const TemplateLine& line = drawing.lines[i];
        // An open two-point line becomes a single segment entity, except the outline, which stays
        // a polyline even when it has only two points.
        if (line.points.size() == 2 && !line.closed && i != outline) {
            dxf.line(layerName(line.layer), line.points[0], line.points[1]);
        } else {
            dxf.polyline(layerName(line.layer), line.points, line.closed);
        }
    }
    for (const TemplateText& text : drawing.texts)
        dxf.text_(layerName(TemplateLayer::text), text.at, text.size, text.text);
}

std::string templateDxf(const ProfileTemplate& tmpl) {
    return dxfDocument(tmpl.box, templateDxfLayers(),
                       [&](DxfOut& dxf) { templateDxfEntities(dxf, tmpl.drawing, tmpl.outline); });
}

}  // namespace normaprofil

/*
 * Builds the bytes of each asked-for drawing of a listing: without a chord only the SVG picture,
 * with one a template made once and written in each format that has a path.
 */
#include "drawings.h"

#include <utility>

#include "profile_figures.h"
#include "profile_svg.h"
#include "profile_template.h"
#include "template_writers.h"

namespace normaprofil::cli {

std::vector<Drawing> drawingsOf(const Arguments& args, const LineList& data, const DrawingPaths& to) {
    std::vector<Drawing> drawings;
    // A chord of 0 means --chord was not given.
    if (args.chord == 0) {
        if (!to.svg.empty()) drawings.push_back({to.svg, profileSvg(readProfile(data), data.view(0))});
        return drawings;
    }
    // Returns early so that no template is made when no drawing is asked for.
    if (to.svg.empty() && to.dxf.empty() && to.pdf.empty()) return drawings;
    const ProfileTemplate tmpl = makeTemplate(readProfile(data), data.view(0), args.chord);
    // The same template gives each file, in the order SVG, DXF, PDF.
    for (const auto& [path, format] : {std::pair{&to.svg, TemplateFormat::svg}, std::pair{&to.dxf, TemplateFormat::dxf},
                                       std::pair{&to.pdf, TemplateFormat::pdf}}) {
        if (!path->empty()) drawings.push_back({*path, templateFile(tmpl, format, args.paper, data.view(0))});
    }
    return drawings;
}

}  // namespace normaprofil::cli

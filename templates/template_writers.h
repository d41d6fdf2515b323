#pragma once
// A profile's template as files: SVG and DXF of the whole template at true
// scale, PDF tiled over sheets at 1:1. Bytes only; writing them out is the
// caller's job.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dxf_document.h"
#include "pdf_document.h"
#include "profile_template.h"

namespace normaprofil {

// UTF-8 SVG whose width and height are in mm and whose viewBox counts
// millimetres, so that a browser or a drawing program prints it at size.
// `name` (code page 1252) becomes its title; empty gives none.
std::string templateSvg(const ProfileTemplate& tmpl, std::string_view name);

// DXF (AutoCAD 2000) in millimetres ($INSUNITS 4), texts in code page 1252:
// the outline as one LWPOLYLINE through the points in their order, closed
// for a profile; the chord line and ticks, the edge marks, the scale bar
// and the texts on layers of their own.
std::string templateDxf(const ProfileTemplate& tmpl);
// Its layers, and its drawing's entities: every line of two points a LINE
// but the line at index `outline`, the others and it LWPOLYLINEs.
std::vector<DxfLayer> templateDxfLayers();
void templateDxfEntities(DxfOut& dxf, const TemplateDrawing& drawing, std::size_t outline);

// PDF, one page per sheet of `layout` at 1:1: vector lines, texts in the
// standard Helvetica font with WinAnsi encoding (code page 1252), each sheet
// clipped to its printable area, with its marks. `name` becomes its title.
std::string templatePdf(const ProfileTemplate& tmpl, const SheetLayout& layout, std::string_view name);
// Those pages, which point into `tmpl`: what a printer prints.
std::vector<PdfPage> templatePages(const ProfileTemplate& tmpl, const SheetLayout& layout);

enum class TemplateFormat { pdf, svg, dxf };
// The format that a file name's extension asks for (".pdf", ".svg" or
// ".dxf", in any case), or nothing.
std::optional<TemplateFormat> templateFormatOf(std::string_view fileName);
// The template's file in `format`; `paper` counts for the PDF alone.
std::string templateFile(const ProfileTemplate& tmpl, TemplateFormat format, Paper paper, std::string_view name);

}  // namespace normaprofil

#pragma once
// The rib set's files, bytes only (writing them out is the caller's job):
// - PDF: every rib at 1:1 packed in rows on the paper, then the plan tiled;
// - DXF (AutoCAD 2000, mm): the ribs nested on stock sheets side by side,
//   the sheets' frames on layer PLANCHE, every cut a closed LWPOLYLINE or a
//   CIRCLE on DECOUPE, moved outwards by half the kerf, the chord lines and
//   labels on GRAVURE;
// - SVG in mm: the same sheets, cuts in red, engraving in black;
// and the plan alone in any of the three.

#include <string>

#include "rib_set.h"
#include "rib_sheets.h"
#include "template_writers.h"

namespace normaprofil {

std::string ribSetPdf(const RibSet& set, Paper paper);
std::string ribSetDxf(const RibSet& set);
std::string ribSetSvg(const RibSet& set);
std::string ribSetFile(const RibSet& set, TemplateFormat format, Paper paper);
// The DXF and SVG of a nesting already made (nestRibs), for a caller that
// writes both or shows its summary too.
std::string ribSetDxf(const RibSet& set, const Nesting& nesting);
std::string ribSetSvg(const RibSet& set, const Nesting& nesting);
std::string ribPlanFile(const RibSet& set, TemplateFormat format, Paper paper);

}  // namespace normaprofil

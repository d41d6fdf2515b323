#pragma once
// The drawings of one listing's successful result, for the single and the
// folder conversions: the SVG picture, or with --chord the templates at
// true scale.

#include <string>
#include <vector>

#include "arguments.h"
#include "line_list.h"

namespace normaprofil::cli {

// Where a result's drawings go; empty for none.
struct DrawingPaths {
    std::string svg;
    std::string dxf;
    std::string pdf;
};

// A drawing to write: where, and its bytes.
struct Drawing {
    std::string path;
    std::string bytes;
};

// The drawings of a successful result: without a chord the SVG picture,
// with one the templates at true scale. Throws TemplateError.
std::vector<Drawing> drawingsOf(const Arguments& args, const LineList& data, const DrawingPaths& to);

}  // namespace normaprofil::cli

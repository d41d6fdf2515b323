#pragma once
// The templates for cutting a core by hand with a wire bow: the wire's path
// at each face at true scale (the core's outline offset by half that face's
// kerf), seen from the root as the machine sees the block, inside the
// block's end, with the face's chord line and numbered marks at
// corresponding points, every markSpacing mm along the root's path: the two
// who hold the bow pass each number together. Tiled on sheets at 1:1 like
// the profile's templates, the 100 mm bar under each.

#include <string>
#include <string_view>

#include "core_cut.h"
#include "profile_template.h"

namespace normaprofil {

inline constexpr double markSpacing = 10;

struct CoreTemplates {
    ProfileTemplate root;
    ProfileTemplate tip;
};

// `rootName` and `tipName` in code page 1252; an empty tip name is the root's.
CoreTemplates coreTemplates(const CoreCut& cut, const WingPanel& wing, std::string_view rootName,
                            std::string_view tipName);

// The PDF: the root's sheets, then the tip's.
std::string coreTemplatesPdf(const CoreTemplates& templates, Paper paper, std::string_view title);

}  // namespace normaprofil

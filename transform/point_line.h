#pragma once
// A coordinate line read the way the transformation reads it, for the run
// and for the profile's picture alike: spacing tidied (only the space
// character counts), split at the first space, x and y each read by
// StrToCoord with six decimals; and a point written back as the run writes it.

#include <string>
#include <string_view>

#include "coord.h"
#include "number_form.h"

namespace normaprofil {

// The line without spaces at either end and with every run of spaces
// inside made one. Returns `line` itself (or a part of it) when only its
// ends change or nothing does; otherwise the tidied text, built in `scratch`
// (which may hold more bytes than the text returned).
std::string_view tidiedLine(std::string_view line, std::string& scratch);

// What a tidy line holds as a point.
struct PointFields {
    bool hasSpace = false;  // false: the line has only one field, and x and y are CoordError
    Coord x = CoordError;
    Coord y = CoordError;
    bool isPoint() const { return hasSpace && x != CoordError && y != CoordError; }
};
PointFields readPointFields(std::string_view tidyLine);

// The longest point line: two number forms and the space between them.
inline constexpr std::size_t maxPointLineLength = 2 * maxCoordFormLength + 1;
// Writes the point as the reformatting writes every good line: x and y in
// the number form with '.', one space between them. `out` has room for
// maxPointLineLength characters; returns the end of what was written.
char* writePointLine(char* out, Coord x, Coord y);

}  // namespace normaprofil

#pragma once
// Parts placed on stock sheets, as few sheets as possible, each part by its
// true outline: every part keeps `gap` to every other and `margin` to its
// sheet's edge, turned or mirrored only as allowed, and a small part may sit
// inside another's round hole with the gap all round. The same parts give
// the same placements on every run and every system: only exact moves
// (quarter turns, mirrors, translations), a fixed amount of search, no
// thread and no unordered container.

#include <cstddef>
#include <vector>

#include "profile_template.h"

namespace normaprofil {

struct NestCircle {
    MmPoint centre;
    double radius = 0;
};

// A part in its own frame: the closed rings of its outlines (the last point
// not repeating the first; openings may be among them, as only the outer
// edges count), and its round holes that another part may sit in.
struct NestPart {
    std::vector<std::vector<MmPoint>> rings;
    std::vector<NestCircle> holes;
};

// Flipped about the x axis first (y to -y) where mirrored, then turned
// anticlockwise by a quarter turn `quarterTurns` times.
struct Orientation {
    int quarterTurns = 0;  // 0 to 3
    bool mirrored = false;
    friend bool operator==(const Orientation&, const Orientation&) = default;
};
MmPoint oriented(MmPoint p, Orientation o);

struct NestSettings {
    double sheetWidth = 1000;  // along x
    double sheetHeight = 100;
    double gap = 3;     // between parts, hole edges included
    double margin = 5;  // from the sheet's edge
    // The orientations a part may take, in order of preference: of two
    // equally good places, the earlier orientation wins.
    std::vector<Orientation> orientations{{0, false}, {2, false}};
    // The search: how many orders of the parts are tried after the first
    // few (each order is one placement of every part).
    int tries = 60;
};

struct PartPlacement {
    std::size_t sheet = 0;
    Orientation orientation;
    MmPoint offset;  // a point p of the part lies at oriented(p) + offset, the sheet's bottom left at (0, 0)
    bool inHole = false;
    bool fits = true;  // false: larger than the sheet in every allowed orientation, alone on a sheet of its own
};

struct NestLayout {
    std::size_t sheets = 0;
    std::vector<PartPlacement> placements;  // in the parts' order
    double lastLength = 0;  // of the last sheet, from its left edge to its last part's end plus the margin
};

// The column width of the placement: parts stand at multiples of it along
// the sheet, and each part is seen as the lowest and highest points of its
// outline over each column.
inline constexpr double nestColumn = 0.5;  // mm

NestLayout nestParts(const std::vector<NestPart>& parts, const NestSettings& settings);

// Whether the part fits an empty sheet, margins included, in an allowed
// orientation.
bool fitsSheet(const NestPart& part, const NestSettings& settings);

// The area inside a part's outer edges, its openings not taken away.
double outerArea(const NestPart& part);

}  // namespace normaprofil

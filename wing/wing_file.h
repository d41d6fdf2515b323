#pragma once
// The wing file: one TOML text that describes a wing panel, its listings,
// its ribs and what is cut from them. Lengths are in mm, positions in % of
// the local chord from the leading edge, angles in degrees. A file with an
// unknown key, a missing one, a value of the wrong type or out of range is
// refused whole, with a French message that names the key and its line.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace normaprofil {

// A wing file refused; the message is French, in UTF-8, and starts with the
// file's name and the line.
class WingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Sheeting over part of a surface: the outline moved inwards by `thickness`
// from `from` to `to` (% of the chord).
struct SheetingRange {
    double thickness = 0;
    double from = 0;
    double to = 0;
};

enum class SparFace { upper, lower, tube };

struct Spar {
    double position = 0;  // % of the chord, of its middle
    SparFace face = SparFace::upper;
    double width = 0;     // notch, along the chord
    double height = 0;    // notch, from the surface inwards
    double diameter = 0;  // tube
};

struct BuildingTabs {
    double height = 0;  // below the root rib's lowest point
    std::vector<double> positions;
    double width = 0;
};

struct WingPanel {
    std::string rootListing;  // as the file writes them, relative to it
    std::string tipListing;   // empty: the root's
    double rootChord = 0;
    double tipChord = 0;
    double span = 0;
    std::vector<double> stations;  // distances from the root, increasing, root and tip included
    double sweep = 0;              // the tip's leading edge behind the root's
    double twist = 0;              // at the tip; negative: nose down
    double pivot = 25;
    std::optional<SheetingRange> upperSheeting;
    std::optional<SheetingRange> lowerSheeting;
    double capStrips = 0;  // thickness elsewhere on both surfaces
    std::vector<Spar> spars;
    double leadingEdgeDepth = 0;
    double trailingEdgeDepth = 0;
    std::optional<double> lighteningWeb;  // [allegements] voile
    std::vector<double> pins;
    double pinDiameter = 0;
    std::optional<BuildingTabs> tabs;
    double kerf = 0;
    double boardWidth = 1000;  // the stock sheet the ribs are nested on
    double boardHeight = 100;
};

inline constexpr int maxRibs = 1000;
inline constexpr double maxLength = 10'000;  // mm, for every length of the file
inline constexpr double maxTwist = 45;       // degrees, either way

// Reads a wing file's text; `fileName` names it in the messages. Throws WingError.
WingPanel parseWing(std::string_view text, std::string_view fileName);

}  // namespace normaprofil

#pragma once
// The wing file: one TOML text that describes a wing panel, its listings,
// its ribs and what is cut from them. Lengths are in mm, positions in % of
// the local chord from the leading edge, angles in degrees. A file with an
// unknown key, a missing one, a value of the wrong type or out of range is
// refused whole, with a French message that names the key and its line.
// Its keys, their limits, defaults and messages are described once, in
// wing_keys.h; a member's initial value below is the value of a key left
// out.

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
    friend bool operator==(const SheetingRange&, const SheetingRange&) = default;
};

enum class SparFace { upper, lower, tube };

// What a straight cut through a rib stands square to: the board that the
// ribs stand on while the panel is built (upright in the wing, whatever the
// rib's twist), or the rib's own chord.
enum class SquareTo { board, chord };

// How the ribs may turn on the stock sheet: with the grain along the sheet's
// length and the rib's chord (turned by 180° at most), or any way (plywood).
enum class Grain { alongLength, free };

struct Spar {
    double position = 0;  // % of the chord, of its middle
    SparFace face = SparFace::upper;
    double width = 0;                   // notch, along the chord
    double height = 0;                  // notch, from the surface inwards
    double diameter = 0;                // tube
    SquareTo square = SquareTo::board;  // notch
    friend bool operator==(const Spar&, const Spar&) = default;
};

struct BuildingTabs {
    double height = 0;  // below the root rib's lowest point
    std::vector<double> positions;
    double width = 0;
    friend bool operator==(const BuildingTabs&, const BuildingTabs&) = default;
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
    SquareTo leadingEdgeSquare = SquareTo::board;
    double trailingEdgeDepth = 0;
    SquareTo trailingEdgeSquare = SquareTo::board;
    std::optional<double> lighteningWeb;  // [allegements] voile
    std::vector<double> pins;
    double pinDiameter = 0;
    std::optional<BuildingTabs> tabs;
    double kerf = 0;
    double boardWidth = 1000;  // the stock sheet the ribs are nested on
    double boardHeight = 100;
    int copies = 1;              // of every rib: 2 for a left and a right panel
    bool mirrorAllowed = false;  // a part may be turned over on the sheet
    Grain grain = Grain::alongLength;
    friend bool operator==(const WingPanel&, const WingPanel&) = default;
};

inline constexpr int maxRibs = 1000;
inline constexpr int maxCopies = 20;
inline constexpr double maxLength = 10'000;  // mm, for every length of the file
inline constexpr double maxTwist = 45;       // degrees, either way

// The stations of `count` ribs evenly spaced along `span`, root and tip
// included, the last exactly at the span: what `nervures = N` gives.
std::vector<double> evenlySpacedStations(int count, double span);
// Whether `stations` are those of their count evenly spaced along `span`.
bool evenlySpaced(const std::vector<double>& stations, double span);

// Reads a wing file's text; `fileName` names it in the messages. Throws WingError.
WingPanel parseWing(std::string_view text, std::string_view fileName);

}  // namespace normaprofil

/*
 * Turns a core's cut into G-code text: a comment header built from the panel, block and wire
 * settings, then the unit and feed-mode blocks, one block per path position, and the closing
 * blocks. Each position's tower micrometres are printed as millimetres by integer division, and
 * feeds take their decimals from feedDecimals. Names pass through commentText, which keeps them
 * single-byte ASCII and unable to close a comment early, mapping code page 1252 letters through
 * plainLetters.
 */
#include "core_gcode.h"

#include <charconv>
#include <cstdlib>

#include "markup_text.h"

namespace normaprofil {
namespace {

// Code page 1252's letters from 0xC0 on, without their accents; '?' for
// the signs among them.
constexpr char plainLetters[] =
    "AAAAAAACEEEEIIII"
    "DNOOOOO?OUUUUYTs"
    "aaaaaaaceeeeiiii"
    "dnooooo?ouuuuyty";

std::string number(double value) {
    std::string out;
    appendDecimal(out, value, 3);
    return out;
}

// Micrometres as millimetres with three decimals.
void appendCoordinate(std::string& out, std::int64_t micrometres) {
    // The sign is written apart from the magnitude so that values above -1 mm keep it: -5 gives
    // "-0.005", and -1500 gives "-1.500".
    if (micrometres < 0) out += '-';
    const std::uint64_t magnitude = static_cast<std::uint64_t>(std::llabs(micrometres));
    out += std::to_string(magnitude / 1000);
    out += '.';
    const std::string decimals = std::to_string(magnitude % 1000);
    // Zero-pads the remainder to three digits: 5 micrometres gives "005", so 1005 prints as
    // "1.005".
    out.append(3 - decimals.size(), '0');
    out += decimals;
}

void appendFeed(std::string& out, double feed) {
    char digits[64];
    // feedDecimals fixes the number of decimals, and the digits are copied up to the end that
    // to_chars reports.
    const auto result =
        std::to_chars(digits, digits + sizeof digits, feed, std::chars_format::fixed, feedDecimals(feed));
    out.append(digits, result.ptr);
}

void comment(std::string& out, const std::string& text) { out += "(" + text + ")\n"; }

}  // namespace

std::string commentText(std::string_view text, std::size_t most) {
    std::string out;
    // Bytes are cut to `most` before mapping, and each byte yields exactly one character, so the
    // result is at most `most` long.
    for (const char c : text.substr(0, most)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '(') {
            out += '[';
        } else if (c == ')') {
            out += ']';
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else if (byte >= 0xC0) {
            out += plainLetters[byte - 0xC0];
        } else {
            out += '?';
        }
    }
    return out;
}

std::string coreGcode(const CoreCut& cut, const WingPanel& wing, const HotWire& wire, const FoamBlock& block,
                      std::string_view rootName, std::string_view tipName) {
    constexpr std::size_t nameLength = 40;
    const std::string axes = gcodeAxes(wire);
    std::string out;
    comment(out, "Normaprofil : noyau au fil chaud");
    comment(out, "Emplanture : " + commentText(rootName, nameLength) + ", corde " + number(wing.rootChord) + " mm");
    // An empty tip name means the tip uses the root's listing, so the root's name is repeated.
    comment(out, "Saumon : " + commentText(tipName.empty() ? rootName : tipName, nameLength) + ", corde " +
                     number(wing.tipChord) + " mm");
    comment(out, "Envergure " + number(wing.span) + " mm, fleche " + number(wing.sweep) + " mm, vrillage " +
                     number(wing.twist) + " deg a " + number(wing.pivot) + " % de la corde");
    comment(out, "Bloc : " + number(block.length) + " x " + number(block.width) + " x " + number(block.height) +
                     " mm, coin avant bas en " + axes.substr(0, 1) + number(block.origin.x) + " " + axes.substr(1, 1) +
                     number(block.origin.y));
    comment(out, "Corde d'emplanture a " + number(block.chordHeight) + " mm du dessous, bord de fuite a " +
                     number(block.trailingEdgeGap) + " mm de l'arriere");
    comment(out, "Tours a " + number(wire.towerGap) + " mm, emplanture a " + number(wire.rootPosition) +
                     " mm de la tour " + axes.substr(0, 2) + ", course " + number(wire.travelX) + " x " +
                     number(wire.travelY) + " mm");
    comment(out, "Saignee " + number(wire.rootKerf) + " mm a l'emplanture, " + number(wire.tipKerf) +
                     " mm au saumon, vitesse " + number(wire.speed) + " mm/min");
    comment(out, std::string("Axes ") + axes + ", " + (wire.dialect == GcodeDialect::grbl ? "GRBL" : "LinuxCNC") +
                     (wire.inverseTime ? ", G93 temps inverse" : ", G94 mm/min"));
    out += "G21 G90\n";
    out += wire.inverseTime ? "G93\n" : "G94\n";
    for (std::size_t i = 0; i < cut.path.size(); ++i) {
        const WirePosition& w = cut.path[i];
        // The heat comes on after the rapid move to the start point, just before the first G1, and
        // only when heat is above zero.
        if (i == 1 && wire.heat > 0) out += "M3 S" + number(wire.heat) + "\n";
        // Position 0 is the rapid move and takes no F; every later position writes its own feed.
        out += i == 0 ? "G0" : "G1";
        for (std::size_t k = 0; k < 4; ++k) {
            out += ' ';
            out += axes[k];
            appendCoordinate(out, w.towers[k]);
        }
        if (i > 0) {
            out += " F";
            appendFeed(out, w.feed);
        }
        out += '\n';
    }
    if (wire.heat > 0) out += "M5\n";
    out += "M2\n";
    return out;
}

}  // namespace normaprofil

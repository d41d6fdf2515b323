#include "wing_writing.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace normaprofil {
namespace {

// The shortest decimal that reads back as `value`, always with a point or
// an exponent, so that TOML reads a float.
std::string number(double value) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    std::string text(digits, result.ptr);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

std::string numbers(const std::vector<double>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) text += (i > 0 ? ", " : "") + number(values[i]);
    return text + "]";
}

// A TOML basic string: quotes and backslashes escaped, control characters
// as \uXXXX.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

class TomlOut {
public:
    void section(std::string_view name) {
        if (!text_.empty()) text_ += '\n';
        text_.append("[").append(name).append("]\n");
    }
    void spars() { text_ += "\n[[longeron]]\n"; }
    void value(std::string_view key, std::string_view value) { text_.append(key).append(" = ").append(value) += '\n'; }
    void value(std::string_view key, double v) { value(key, number(v)); }
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

// Whether `stations` are those that `nervures = N` gives for the span.
bool evenlySpaced(const std::vector<double>& stations, double span) {
    return stations.size() >= 2 && stations == evenlySpacedStations(static_cast<int>(stations.size()), span);
}

std::string sheeting(const SheetingRange& range) {
    return "{ epaisseur = " + number(range.thickness) + ", de = " + number(range.from) + ", a = " + number(range.to) +
           " }";
}

const char* faceName(SparFace face) {
    switch (face) {
    case SparFace::lower: return "intrados";
    case SparFace::tube: return "tube";
    case SparFace::upper: break;
    }
    return "extrados";
}

}  // namespace

std::string wingText(const WingPanel& wing) {
    TomlOut out;
    out.section("profils");
    out.value("emplanture", quoted(wing.rootListing));
    if (!wing.tipListing.empty()) out.value("saumon", quoted(wing.tipListing));

    out.section("panneau");
    out.value("corde_emplanture", wing.rootChord);
    out.value("corde_saumon", wing.tipChord);
    out.value("envergure", wing.span);
    if (evenlySpaced(wing.stations, wing.span)) {
        out.value("nervures", std::to_string(wing.stations.size()));
    } else {
        out.value("positions", numbers(wing.stations));
    }
    out.value("fleche", wing.sweep);
    out.value("vrillage", wing.twist);
    out.value("pivot", wing.pivot);

    if (wing.upperSheeting || wing.lowerSheeting) {
        out.section("coffrage");
        if (wing.upperSheeting) out.value("extrados", sheeting(*wing.upperSheeting));
        if (wing.lowerSheeting) out.value("intrados", sheeting(*wing.lowerSheeting));
    }
    if (wing.capStrips != 0) {
        out.section("baguettes");
        out.value("epaisseur", wing.capStrips);
    }
    for (const Spar& spar : wing.spars) {
        out.spars();
        out.value("position", spar.position);
        out.value("face", quoted(faceName(spar.face)));
        if (spar.face == SparFace::tube) {
            out.value("diametre", spar.diameter);
        } else {
            out.value("largeur", spar.width);
            out.value("hauteur", spar.height);
        }
    }
    if (wing.leadingEdgeDepth != 0) {
        out.section("bord_attaque");
        out.value("profondeur", wing.leadingEdgeDepth);
    }
    if (wing.trailingEdgeDepth != 0) {
        out.section("bord_fuite");
        out.value("profondeur", wing.trailingEdgeDepth);
    }
    if (wing.lighteningWeb) {
        out.section("allegements");
        out.value("voile", *wing.lighteningWeb);
    }
    if (!wing.pins.empty() || wing.pinDiameter != 0) {
        out.section("reperes");
        out.value("pions", numbers(wing.pins));
        out.value("diametre", wing.pinDiameter);
    }
    if (wing.tabs) {
        out.section("pattes");
        out.value("hauteur", wing.tabs->height);
        out.value("positions", numbers(wing.tabs->positions));
        out.value("largeur", wing.tabs->width);
    }
    out.section("decoupe");
    out.value("trait", wing.kerf);
    out.value("planche", numbers({wing.boardWidth, wing.boardHeight}));
    return out.take();
}

std::vector<double> evenlySpacedStations(int count, double span) {
    std::vector<double> stations;
    for (int i = 0; i < count; ++i) stations.push_back(i + 1 == count ? span : span * i / (count - 1));
    return stations;
}

}  // namespace normaprofil

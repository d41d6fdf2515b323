#include "wing_file.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <toml++/toml.h>

#include "french_texts.h"

namespace normaprofil {
namespace {

using std::string;

// One table of the file: its keys are taken one by one, and any left over
// is refused as unknown.
class Section {
public:
    Section(const toml::table& table, string path, std::string_view fileName)
        : table_(table), path_(std::move(path)), fileName_(fileName) {}

    [[noreturn]] void fail(std::size_t line, const string& message) const {
        throw WingError(string(fileName_) + texts::wingLine + std::to_string(std::max<std::size_t>(line, 1)) + " : " +
                        message);
    }
    string keyName(std::string_view key) const { return path_.empty() ? string(key) : path_ + "." + string(key); }
    std::size_t line() const { return table_.source().begin.line; }
    std::size_t lineOf(std::string_view key) const {
        for (const auto& [k, v] : table_) {
            if (k.str() == key) return k.source().begin.line != 0 ? k.source().begin.line : v.source().begin.line;
        }
        return line();
    }
    const toml::node* find(std::string_view key) const { return table_.get(key); }
    bool has(std::string_view key) const { return find(key) != nullptr; }

    // Refuses the first key, in the file's order, that is not one of `known`.
    void onlyKeys(std::initializer_list<std::string_view> known) const {
        const toml::key* unknown = nullptr;
        for (const auto& [k, v] : table_) {
            if (std::find(known.begin(), known.end(), k.str()) != known.end()) continue;
            if (unknown == nullptr || k.source().begin.line < unknown->source().begin.line) unknown = &k;
        }
        if (unknown != nullptr) fail(unknown->source().begin.line, texts::wingUnknownKey + keyName(unknown->str()));
    }

    const toml::node& required(std::string_view key) const {
        const toml::node* node = find(key);
        if (node == nullptr) fail(line(), texts::wingMissingKey + keyName(key));
        return *node;
    }
    [[noreturn]] void wrong(std::string_view key, const char* what) const {
        fail(lineOf(key), texts::wingTheKey + keyName(key) + texts::wingMustBe + what);
    }

    double number(std::string_view key, double least, double most, bool leastIncluded, const char* what) const {
        const toml::node& node = required(key);
        return numberOf(node, key, least, most, leastIncluded, what);
    }
    double numberOr(std::string_view key, double otherwise, double least, double most, bool leastIncluded,
                    const char* what) const {
        const toml::node* node = find(key);
        return node == nullptr ? otherwise : numberOf(*node, key, least, most, leastIncluded, what);
    }
    double numberOf(const toml::node& node, std::string_view key, double least, double most, bool leastIncluded,
                    const char* what) const {
        double value = 0;
        if (const auto* i = node.as_integer()) {
            value = static_cast<double>(i->get());
        } else if (const auto* f = node.as_floating_point()) {
            value = f->get();
        } else {
            wrong(key, texts::wingANumber);
        }
        const bool aboveLeast = leastIncluded ? value >= least : value > least;
        if (!std::isfinite(value) || !aboveLeast || value > most) wrong(key, what);
        return value;
    }
    std::vector<double> numbers(std::string_view key, double least, double most, const char* what) const {
        const toml::node& node = required(key);
        const toml::array* array = node.as_array();
        if (array == nullptr) wrong(key, texts::wingANumberList);
        std::vector<double> values;
        for (const toml::node& item : *array) {
            if (!item.is_number()) wrong(key, texts::wingANumberList);
            values.push_back(numberOf(item, key, least, most, true, what));
        }
        return values;
    }
    string text(std::string_view key) const {
        const toml::node& node = required(key);
        const auto* value = node.as_string();
        if (value == nullptr || value->get().empty()) wrong(key, texts::wingAText);
        return value->get();
    }
    const toml::table* table(std::string_view key) const {
        const toml::node* node = find(key);
        if (node == nullptr) return nullptr;
        if (!node->is_table()) wrong(key, texts::wingATable);
        return node->as_table();
    }

private:
    const toml::table& table_;
    string path_;
    std::string_view fileName_;
};

constexpr double noLimit = maxLength;

void readProfiles(const Section& profiles, WingPanel& wing) {
    profiles.onlyKeys({"emplanture", "saumon"});
    wing.rootListing = profiles.text("emplanture");
    if (profiles.has("saumon")) wing.tipListing = profiles.text("saumon");
}

void readPanel(const Section& panel, WingPanel& wing) {
    panel.onlyKeys(
        {"corde_emplanture", "corde_saumon", "envergure", "nervures", "positions", "fleche", "vrillage", "pivot"});
    wing.rootChord = panel.number("corde_emplanture", 0, noLimit, false, texts::wingPositiveLength);
    wing.tipChord = panel.numberOr("corde_saumon", wing.rootChord, 0, noLimit, false, texts::wingPositiveLength);
    wing.span = panel.number("envergure", 0, noLimit, false, texts::wingPositiveLength);
    wing.sweep = panel.numberOr("fleche", 0, -noLimit, noLimit, true, texts::wingSignedLength);
    wing.twist = panel.numberOr("vrillage", 0, -maxTwist, maxTwist, true, texts::wingAngle);
    wing.pivot = panel.numberOr("pivot", 25, 0, 100, true, texts::wingPercentage);
    if (panel.has("nervures") && panel.has("positions")) {
        panel.fail(std::max(panel.lineOf("nervures"), panel.lineOf("positions")), texts::wingCountOrPositions);
    }
    if (panel.has("positions")) {
        wing.stations = panel.numbers("positions", 0, wing.span, texts::wingStationRange);
        bool increasing = wing.stations.size() >= 2 && wing.stations.size() <= maxRibs;
        for (std::size_t i = 1; i < wing.stations.size(); ++i)
            increasing = increasing && wing.stations[i] > wing.stations[i - 1];
        if (!increasing) panel.wrong("positions", texts::wingStations);
        return;
    }
    const toml::node& count = panel.required("nervures");
    const auto* integer = count.as_integer();
    if (integer == nullptr) panel.wrong("nervures", texts::wingAnInteger);
    if (integer->get() < 2 || integer->get() > maxRibs) panel.wrong("nervures", texts::wingRibCount);
    const auto n = static_cast<int>(integer->get());
    for (int i = 0; i < n; ++i) wing.stations.push_back(i + 1 == n ? wing.span : wing.span * i / (n - 1));
}

std::optional<SheetingRange> readSheeting(const Section& sheeting, std::string_view key, std::string_view fileName) {
    const toml::table* table = sheeting.table(key);
    if (table == nullptr) return std::nullopt;
    const Section range(*table, sheeting.keyName(key), fileName);
    range.onlyKeys({"epaisseur", "de", "a"});
    SheetingRange r;
    r.thickness = range.number("epaisseur", 0, noLimit, true, texts::wingLength);
    r.from = range.number("de", 0, 100, true, texts::wingPercentage);
    r.to = range.number("a", 0, 100, true, texts::wingPercentage);
    if (r.to < r.from) range.wrong("a", texts::wingRangeEnd);
    return r;
}

Spar readSpar(const Section& spar) {
    Spar s;
    const string face = spar.text("face");
    if (face == "extrados" || face == "intrados") {
        spar.onlyKeys({"position", "face", "largeur", "hauteur"});
        s.face = face == "extrados" ? SparFace::upper : SparFace::lower;
        s.width = spar.number("largeur", 0, noLimit, false, texts::wingPositiveLength);
        s.height = spar.number("hauteur", 0, noLimit, false, texts::wingPositiveLength);
    } else if (face == "tube") {
        spar.onlyKeys({"position", "face", "diametre"});
        s.face = SparFace::tube;
        s.diameter = spar.number("diametre", 0, noLimit, false, texts::wingPositiveLength);
    } else {
        spar.wrong("face", texts::wingFaces);
    }
    s.position = spar.number("position", 0, 100, true, texts::wingPercentage);
    return s;
}

// The table of one wing file; throws WingError.
WingPanel readWing(const toml::table& file, std::string_view fileName) {
    const Section top(file, "", fileName);
    top.onlyKeys({"profils", "panneau", "coffrage", "baguettes", "longeron", "bord_attaque", "bord_fuite",
                  "allegements", "reperes", "pattes", "decoupe"});
    WingPanel wing;
    for (const char* name : {"profils", "panneau"}) {
        if (top.table(name) == nullptr) top.fail(1, texts::wingMissingKey + string(name));
    }
    readProfiles(Section(*top.table("profils"), "profils", fileName), wing);
    readPanel(Section(*top.table("panneau"), "panneau", fileName), wing);
    const auto section = [&](const char* name, std::initializer_list<std::string_view> keys) -> std::optional<Section> {
        const toml::table* table = top.table(name);
        if (table == nullptr) return std::nullopt;
        Section s(*table, name, fileName);
        s.onlyKeys(keys);
        return s;
    };
    if (const auto sheeting = section("coffrage", {"extrados", "intrados"})) {
        wing.upperSheeting = readSheeting(*sheeting, "extrados", fileName);
        wing.lowerSheeting = readSheeting(*sheeting, "intrados", fileName);
    }
    if (const auto caps = section("baguettes", {"epaisseur"})) {
        wing.capStrips = caps->number("epaisseur", 0, noLimit, true, texts::wingLength);
    }
    if (const toml::node* spars = file.get("longeron")) {
        const toml::array* array = spars->as_array();
        if (array == nullptr || !array->is_array_of_tables()) top.wrong("longeron", texts::wingATableList);
        for (const toml::node& spar : *array) {
            wing.spars.push_back(readSpar(Section(*spar.as_table(), "longeron", fileName)));
        }
    }
    if (const auto lead = section("bord_attaque", {"profondeur"})) {
        wing.leadingEdgeDepth = lead->number("profondeur", 0, noLimit, true, texts::wingLength);
    }
    if (const auto trail = section("bord_fuite", {"profondeur"})) {
        wing.trailingEdgeDepth = trail->number("profondeur", 0, noLimit, true, texts::wingLength);
    }
    if (const auto holes = section("allegements", {"voile"})) {
        wing.lighteningWeb = holes->number("voile", 0, noLimit, false, texts::wingPositiveLength);
    }
    if (const auto pins = section("reperes", {"pions", "diametre"})) {
        wing.pins = pins->numbers("pions", 0, 100, texts::wingPercentage);
        wing.pinDiameter = pins->number("diametre", 0, noLimit, false, texts::wingPositiveLength);
    }
    if (const auto tabs = section("pattes", {"hauteur", "positions", "largeur"})) {
        BuildingTabs t;
        t.height = tabs->number("hauteur", 0, noLimit, true, texts::wingLength);
        t.positions = tabs->numbers("positions", 0, 100, texts::wingPercentage);
        t.width = tabs->number("largeur", 0, noLimit, false, texts::wingPositiveLength);
        wing.tabs = std::move(t);
    }
    if (const auto cutting = section("decoupe", {"trait", "planche"})) {
        wing.kerf = cutting->numberOr("trait", 0, 0, noLimit, true, texts::wingLength);
        if (cutting->has("planche")) {
            const std::vector<double> board = cutting->numbers("planche", 0, noLimit, texts::wingBoard);
            if (board.size() != 2 || !(board[0] > 0) || !(board[1] > 0)) cutting->wrong("planche", texts::wingBoard);
            wing.boardWidth = board[0];
            wing.boardHeight = board[1];
        }
    }
    return wing;
}

}  // namespace

WingPanel parseWing(std::string_view text, std::string_view fileName) {
    toml::table file;
    try {
        file = toml::parse(text);
    } catch (const toml::parse_error& error) {
        throw WingError(string(fileName) + texts::wingLine + std::to_string(error.source().begin.line) +
                        texts::wingColumn + std::to_string(error.source().begin.column) + " : " + texts::wingSyntax);
    }
    return readWing(file, fileName);
}

}  // namespace normaprofil

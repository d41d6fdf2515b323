#include "rib_settings.h"

#include <cmath>

#include "french_texts.h"
#include "typed_numbers.h"
#include "wing_writing.h"

namespace normaprofil::window {
namespace {

// What a field must hold, with the wing file's limits and words.
enum class Rule { positiveLength, length, signedLength, angle, percentage, ribCount, stations, percentages };

struct FieldRule {
    RibFieldInfo info;
    Rule rule;
};

using enum RibField;
using G = RibGroup;
using S = RibSwitch;

const std::array<FieldRule, ribFieldCount> rules{{
    {{rootChord, G::panel, texts::rootChordLabel, texts::rootChordName, {}}, Rule::positiveLength},
    {{tipChord, G::panel, texts::tipChordLabel, texts::tipChordName, {}}, Rule::positiveLength},
    {{span, G::panel, texts::spanLabel, texts::spanName, {}}, Rule::positiveLength},
    {{ribCount, G::panel, texts::ribCountLabel, texts::ribCountName, {}}, Rule::ribCount},
    {{stations, G::panel, texts::stationsLabel, texts::stationsName, {}}, Rule::stations},
    {{sweep, G::panel, texts::sweepLabel, texts::sweepName, {}}, Rule::signedLength},
    {{twist, G::panel, texts::twistLabel, texts::twistName, {}}, Rule::angle},
    {{pivot, G::panel, texts::pivotLabel, texts::pivotName, {}}, Rule::percentage},
    {{upperThickness, G::skins, texts::thicknessLabel, texts::upperThicknessName, S::upperSheeting}, Rule::length},
    {{upperFrom, G::skins, texts::fromLabel, texts::upperFromName, S::upperSheeting}, Rule::percentage},
    {{upperTo, G::skins, texts::toLabel, texts::upperToName, S::upperSheeting}, Rule::percentage},
    {{lowerThickness, G::skins, texts::thicknessLabel, texts::lowerThicknessName, S::lowerSheeting}, Rule::length},
    {{lowerFrom, G::skins, texts::fromLabel, texts::lowerFromName, S::lowerSheeting}, Rule::percentage},
    {{lowerTo, G::skins, texts::toLabel, texts::lowerToName, S::lowerSheeting}, Rule::percentage},
    {{capStrips, G::skins, texts::capStripsLabel, texts::capStripsName, {}}, Rule::length},
    {{leadingEdge, G::edges, texts::leadingEdgeLabel, texts::leadingEdgeName, {}}, Rule::length},
    {{trailingEdge, G::edges, texts::trailingEdgeLabel, texts::trailingEdgeName, {}}, Rule::length},
    {{web, G::holes, texts::webLabel, texts::webName, S::lightening}, Rule::positiveLength},
    {{pinPositions, G::holes, texts::pinPositionsLabel, texts::pinPositionsName, S::pins}, Rule::percentages},
    {{pinDiameter, G::holes, texts::diameterLabel, texts::pinDiameterName, S::pins}, Rule::positiveLength},
    {{tabHeight, G::holes, texts::heightLabel, texts::tabHeightName, S::tabs}, Rule::length},
    {{tabPositions, G::holes, texts::tabPositionsLabel, texts::tabPositionsName, S::tabs}, Rule::percentages},
    {{tabWidth, G::holes, texts::widthLabel, texts::tabWidthName, S::tabs}, Rule::positiveLength},
    {{kerf, G::cutting, texts::kerfLabel, texts::kerfName, {}}, Rule::length},
    {{boardWidth, G::cutting, texts::boardWidthLabel, texts::boardWidthName, {}}, Rule::positiveLength},
    {{boardHeight, G::cutting, texts::boardHeightLabel, texts::boardHeightName, {}}, Rule::positiveLength},
}};

const FieldRule& ruleOf(RibField field) { return rules[static_cast<std::size_t>(field)]; }

// A number's limits and the words that say them.
struct Range {
    double least, most;
    bool leastIncluded;
    const char* what;
};

Range rangeOf(Rule rule) {
    switch (rule) {
    case Rule::positiveLength: return {0, maxLength, false, texts::wingPositiveLength};
    case Rule::length: return {0, maxLength, true, texts::wingLength};
    case Rule::signedLength: return {-maxLength, maxLength, true, texts::wingSignedLength};
    case Rule::angle: return {-maxTwist, maxTwist, true, texts::wingAngle};
    case Rule::ribCount: return {2, maxRibs, true, texts::ribCountRange};
    case Rule::stations: return {0, maxLength, true, texts::wingStationRange};
    case Rule::percentage:
    case Rule::percentages: break;
    }
    return {0, 100, true, rule == Rule::percentages ? texts::ribPercentages : texts::wingPercentage};
}

bool inRange(double value, const Range& range) {
    const bool aboveLeast = range.leastIncluded ? value >= range.least : value > range.least;
    return std::isfinite(value) && aboveLeast && value <= range.most;
}

std::string message(const char* name, const char* what) { return std::string(name) + texts::ribMustBe + what; }

// Reads the fields one by one, noting each wrong one.
class Reader {
public:
    Reader(const RibSettings& settings, ReadSettings& read) : settings_(settings), read_(read) {}

    double number(RibField field, double otherwise = 0) {
        if (!fieldUsed(settings_, field)) return otherwise;
        const FieldRule& rule = ruleOf(field);
        const Range range = rangeOf(rule.rule);
        const std::optional<double> value = typedNumber(settings_[field]);
        if (!value || !inRange(*value, range)) return wrong(field, range.what);
        if (rule.rule == Rule::ribCount && *value != std::floor(*value)) return wrong(field, range.what);
        return *value;
    }
    std::vector<double> numbers(RibField field, double most) {
        if (!fieldUsed(settings_, field)) return {};
        Range range = rangeOf(ruleOf(field).rule);
        range.most = most;
        const std::optional<std::vector<double>> values = typedNumbers(settings_[field]);
        bool right = values.has_value();
        for (std::size_t i = 0; right && i < values->size(); ++i) right = inRange((*values)[i], range);
        if (!right) {
            wrong(field, range.what);
            return {};
        }
        return *values;
    }
    double wrong(RibField field, const char* what) {
        read_.errors[static_cast<std::size_t>(field)] = message(ruleOf(field).info.name, what);
        return 0;
    }

    double sparNumber(std::size_t index, SparField field, const char* name, Rule rule) {
        const SparSettings& spar = settings_.spars[index];
        if (!sparFieldUsed(spar.face, field)) return 0;
        const Range range = rangeOf(rule);
        const std::optional<double> value = typedNumber(spar[field]);
        if (value && inRange(*value, range)) return *value;
        read_.sparErrors[index][static_cast<std::size_t>(field)] =
            std::string(name) + std::to_string(index + 1) + texts::ribMustBe + range.what;
        return 0;
    }

private:
    const RibSettings& settings_;
    ReadSettings& read_;
};

std::optional<SheetingRange> sheeting(Reader& reader, const RibSettings& settings, RibSwitch section,
                                      RibField thickness, RibField from, RibField to) {
    if (!settings[section]) return std::nullopt;
    SheetingRange range{reader.number(thickness), reader.number(from), reader.number(to)};
    if (range.to < range.from) reader.wrong(to, texts::wingRangeEnd);
    return range;
}

void show(RibSettings& settings, RibField field, double value) { settings[field] = shownNumber(value); }

}  // namespace

const RibFieldInfo& fieldInfo(RibField field) { return ruleOf(field).info; }

const char* switchLabel(RibSwitch section) {
    switch (section) {
    case S::upperSheeting: return texts::upperSheetingSwitch;
    case S::lowerSheeting: return texts::lowerSheetingSwitch;
    case S::lightening: return texts::lighteningSwitch;
    case S::pins: return texts::pinsSwitch;
    case S::tabs: break;
    }
    return texts::tabsSwitch;
}

const char* groupTitle(RibGroup group) {
    switch (group) {
    case G::profiles: return texts::ribGroupProfiles;
    case G::panel: return texts::ribGroupPanel;
    case G::skins: return texts::ribGroupSkins;
    case G::spars: return texts::ribGroupSpars;
    case G::edges: return texts::ribGroupEdges;
    case G::holes: return texts::ribGroupHoles;
    case G::cutting: break;
    }
    return texts::ribGroupCutting;
}

const char* sparFieldLabel(SparField field) {
    switch (field) {
    case SparField::position: return texts::sparPositionLabel;
    case SparField::width: return texts::widthLabel;
    case SparField::height: return texts::heightLabel;
    case SparField::diameter: break;
    }
    return texts::diameterLabel;
}

const char* faceLabel(SparFace face) {
    switch (face) {
    case SparFace::upper: return texts::upperFace;
    case SparFace::lower: return texts::lowerFace;
    case SparFace::tube: break;
    }
    return texts::tubeFace;
}

RibSettings defaultRibSettings() {
    RibSettings s;
    const std::pair<RibField, const char*> texts[] = {
        {rootChord, "200"},
        {tipChord, "200"},
        {span, "600"},
        {ribCount, "7"},
        {stations, ""},
        {sweep, "0"},
        {twist, "0"},
        {pivot, "25"},
        {upperThickness, "1,5"},
        {upperFrom, "0"},
        {upperTo, "30"},
        {lowerThickness, "1,5"},
        {lowerFrom, "0"},
        {lowerTo, "30"},
        {capStrips, "0"},
        {leadingEdge, "0"},
        {trailingEdge, "0"},
        {web, "3"},
        {pinPositions, "10; 80"},
        {pinDiameter, "2"},
        {tabHeight, "8"},
        {tabPositions, "5; 95"},
        {tabWidth, "6"},
        {kerf, "0"},
        {boardWidth, "1000"},
        {boardHeight, "100"},
    };
    for (const auto& [field, text] : texts) s[field] = text;
    return s;
}

SparSettings defaultSpar() {
    // Position, width, height, diameter.
    return SparSettings{SparFace::upper, {"30", "5", "5", "4"}};
}

bool fieldUsed(const RibSettings& settings, RibField field) {
    const std::optional<RibSwitch> section = fieldInfo(field).section;
    if (section && !settings[*section]) return false;
    if (field == ribCount) return trimmedText(settings[stations]).empty();
    return true;
}

bool sparFieldUsed(SparFace face, SparField field) {
    switch (field) {
    case SparField::position: return true;
    case SparField::width:
    case SparField::height: return face != SparFace::tube;
    case SparField::diameter: break;
    }
    return face == SparFace::tube;
}

std::string ReadSettings::groupError(RibGroup group) const {
    if (group == G::spars) {
        for (const auto& spar : sparErrors) {
            for (const std::string& error : spar) {
                if (!error.empty()) return error;
            }
        }
        return {};
    }
    for (const FieldRule& rule : rules) {
        if (rule.info.group == group && !error(rule.info.field).empty()) return error(rule.info.field);
    }
    return {};
}

std::string ReadSettings::firstError() const {
    for (std::size_t g = 0; g < ribGroupCount; ++g) {
        std::string error = groupError(static_cast<RibGroup>(g));
        if (!error.empty()) return error;
    }
    return {};
}

ReadSettings readSettings(const RibSettings& settings) {
    ReadSettings read;
    read.sparErrors.resize(settings.spars.size());
    Reader reader(settings, read);
    WingPanel w;
    w.rootChord = reader.number(rootChord);
    w.tipChord = reader.number(tipChord);
    w.span = reader.number(span);
    if (fieldUsed(settings, ribCount)) {
        const double count = reader.number(ribCount);
        if (count >= 2) w.stations = evenlySpacedStations(static_cast<int>(count), w.span);
    } else {
        // Within the span once it is right; the span's own message otherwise.
        w.stations = reader.numbers(stations, read.error(span).empty() ? w.span : maxLength);
        bool increasing = w.stations.size() >= 2 && w.stations.size() <= static_cast<std::size_t>(maxRibs);
        for (std::size_t i = 1; i < w.stations.size(); ++i)
            increasing = increasing && w.stations[i] > w.stations[i - 1];
        if (!increasing && read.error(stations).empty()) reader.wrong(stations, texts::wingStations);
    }
    w.sweep = reader.number(sweep);
    w.twist = reader.number(twist);
    w.pivot = reader.number(pivot);
    w.upperSheeting = sheeting(reader, settings, S::upperSheeting, upperThickness, upperFrom, upperTo);
    w.lowerSheeting = sheeting(reader, settings, S::lowerSheeting, lowerThickness, lowerFrom, lowerTo);
    w.capStrips = reader.number(capStrips);
    for (std::size_t i = 0; i < settings.spars.size(); ++i) {
        Spar spar;
        spar.face = settings.spars[i].face;
        spar.position = reader.sparNumber(i, SparField::position, texts::sparPositionName, Rule::percentage);
        spar.width = reader.sparNumber(i, SparField::width, texts::sparWidthName, Rule::positiveLength);
        spar.height = reader.sparNumber(i, SparField::height, texts::sparHeightName, Rule::positiveLength);
        spar.diameter = reader.sparNumber(i, SparField::diameter, texts::sparDiameterName, Rule::positiveLength);
        w.spars.push_back(spar);
    }
    w.leadingEdgeDepth = reader.number(leadingEdge);
    w.trailingEdgeDepth = reader.number(trailingEdge);
    if (settings[S::lightening]) w.lighteningWeb = reader.number(web);
    if (settings[S::pins]) {
        w.pins = reader.numbers(pinPositions, 100);
        w.pinDiameter = reader.number(pinDiameter);
    }
    if (settings[S::tabs]) {
        const double height = reader.number(tabHeight);
        std::vector<double> positions = reader.numbers(tabPositions, 100);
        w.tabs = BuildingTabs{height, std::move(positions), reader.number(tabWidth)};
    }
    w.kerf = reader.number(kerf);
    w.boardWidth = reader.number(boardWidth);
    w.boardHeight = reader.number(boardHeight);
    if (read.firstError().empty()) read.wing = std::move(w);
    return read;
}

RibSettings settingsOf(const WingPanel& wing) {
    RibSettings s = defaultRibSettings();
    show(s, rootChord, wing.rootChord);
    show(s, tipChord, wing.tipChord);
    show(s, span, wing.span);
    s[ribCount] = std::to_string(wing.stations.size());
    const bool even = wing.stations == evenlySpacedStations(static_cast<int>(wing.stations.size()), wing.span);
    s[stations] = even ? "" : shownNumbers(wing.stations);
    show(s, sweep, wing.sweep);
    show(s, twist, wing.twist);
    show(s, pivot, wing.pivot);
    const auto showSheeting = [&](const std::optional<SheetingRange>& range, RibSwitch section, RibField thickness,
                                  RibField from, RibField to) {
        s[section] = range.has_value();
        if (!range) return;
        show(s, thickness, range->thickness);
        show(s, from, range->from);
        show(s, to, range->to);
    };
    showSheeting(wing.upperSheeting, S::upperSheeting, upperThickness, upperFrom, upperTo);
    showSheeting(wing.lowerSheeting, S::lowerSheeting, lowerThickness, lowerFrom, lowerTo);
    show(s, capStrips, wing.capStrips);
    for (const Spar& spar : wing.spars) {
        SparSettings shown = defaultSpar();
        shown.face = spar.face;
        shown[SparField::position] = shownNumber(spar.position);
        if (spar.face == SparFace::tube) {
            shown[SparField::diameter] = shownNumber(spar.diameter);
        } else {
            shown[SparField::width] = shownNumber(spar.width);
            shown[SparField::height] = shownNumber(spar.height);
        }
        s.spars.push_back(std::move(shown));
    }
    show(s, leadingEdge, wing.leadingEdgeDepth);
    show(s, trailingEdge, wing.trailingEdgeDepth);
    s[S::lightening] = wing.lighteningWeb.has_value();
    if (wing.lighteningWeb) show(s, web, *wing.lighteningWeb);
    s[S::pins] = !wing.pins.empty() || wing.pinDiameter != 0;
    if (s[S::pins]) {
        s[pinPositions] = shownNumbers(wing.pins);
        show(s, pinDiameter, wing.pinDiameter);
    }
    s[S::tabs] = wing.tabs.has_value();
    if (wing.tabs) {
        show(s, tabHeight, wing.tabs->height);
        s[tabPositions] = shownNumbers(wing.tabs->positions);
        show(s, tabWidth, wing.tabs->width);
    }
    show(s, kerf, wing.kerf);
    show(s, boardWidth, wing.boardWidth);
    show(s, boardHeight, wing.boardHeight);
    return s;
}

std::string sparSummary(const SparSettings& spar) {
    const auto typed = [&](SparField field) { return std::string(trimmedText(spar[field])); };
    std::string summary = typed(SparField::position) + " % " + faceLabel(spar.face) + " ";
    if (spar.face == SparFace::tube) return summary + typed(SparField::diameter);
    return summary + typed(SparField::width) + " \u00D7 " + typed(SparField::height);
}

}  // namespace normaprofil::window

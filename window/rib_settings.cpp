/*
 * Checks and converts the rib dialog's typed fields. A table indexed by RibField gives each field
 * its group, words, optional switch and wing file key. Reader parses a field's text, tests it
 * against that key, and on failure writes a named message into ReadSettings and returns 0 so
 * reading goes on. readSettings reads every field into a WingPanel and keeps the panel only when
 * no message was written. settingsOf runs the other way: it starts from the defaults and shows
 * each panel value as text.
 */
#include "rib_settings.h"

#include <cmath>

#include "french_texts.h"
#include "typed_numbers.h"

namespace normaprofil::window {
namespace {

using enum RibField;
using Group = RibGroup;
using Switch = RibSwitch;
namespace keys = wingfile::keys;
using wingfile::WingKey;

// Each field, its group and words, and the wing file key whose limits and
// message it takes.
const std::array<RibFieldInfo, ribFieldCount> fields{{
    {rootChord, Group::panel, texts::rootChordLabel, texts::rootChordName, {}, &keys::rootChord},
    {tipChord, Group::panel, texts::tipChordLabel, texts::tipChordName, {}, &keys::tipChord},
    {span, Group::panel, texts::spanLabel, texts::spanName, {}, &keys::span},
    {ribCount, Group::panel, texts::ribCountLabel, texts::ribCountName, {}, &keys::ribCount},
    {stations, Group::panel, texts::stationsLabel, texts::stationsName, {}, &keys::stations},
    {sweep, Group::panel, texts::sweepLabel, texts::sweepName, {}, &keys::sweep},
    {twist, Group::panel, texts::twistLabel, texts::twistName, {}, &keys::twist},
    {pivot, Group::panel, texts::pivotLabel, texts::pivotName, {}, &keys::pivot},
    {upperThickness, Group::skins, texts::thicknessLabel, texts::upperThicknessName, Switch::upperSheeting,
     &keys::sheetingThickness},
    {upperFrom, Group::skins, texts::fromLabel, texts::upperFromName, Switch::upperSheeting, &keys::sheetingFrom},
    {upperTo, Group::skins, texts::toLabel, texts::upperToName, Switch::upperSheeting, &keys::sheetingTo},
    {lowerThickness, Group::skins, texts::thicknessLabel, texts::lowerThicknessName, Switch::lowerSheeting,
     &keys::sheetingThickness},
    {lowerFrom, Group::skins, texts::fromLabel, texts::lowerFromName, Switch::lowerSheeting, &keys::sheetingFrom},
    {lowerTo, Group::skins, texts::toLabel, texts::lowerToName, Switch::lowerSheeting, &keys::sheetingTo},
    {capStrips, Group::skins, texts::capStripsLabel, texts::capStripsName, {}, &keys::capStrips},
    {leadingEdge, Group::edges, texts::leadingEdgeLabel, texts::leadingEdgeName, {}, &keys::leadingEdgeDepth},
    {trailingEdge, Group::edges, texts::trailingEdgeLabel, texts::trailingEdgeName, {}, &keys::trailingEdgeDepth},
    {web, Group::holes, texts::webLabel, texts::webName, Switch::lightening, &keys::web},
    {pinPositions, Group::holes, texts::pinPositionsLabel, texts::pinPositionsName, Switch::pins, &keys::pins},
    {pinDiameter, Group::holes, texts::diameterLabel, texts::pinDiameterName, Switch::pins, &keys::pinDiameter},
    {tabHeight, Group::holes, texts::heightLabel, texts::tabHeightName, Switch::tabs, &keys::tabHeight},
    {tabPositions, Group::holes, texts::tabPositionsLabel, texts::tabPositionsName, Switch::tabs, &keys::tabPositions},
    {tabWidth, Group::holes, texts::widthLabel, texts::tabWidthName, Switch::tabs, &keys::tabWidth},
    {kerf, Group::cutting, texts::kerfLabel, texts::kerfName, {}, &keys::kerf},
    {boardWidth, Group::cutting, texts::boardWidthLabel, texts::boardWidthName, {}, &keys::board},
    {boardHeight, Group::cutting, texts::boardHeightLabel, texts::boardHeightName, {}, &keys::board},
    {copies, Group::cutting, texts::copiesLabel, texts::copiesName, {}, &keys::copies},
}};

// A spar's fields' keys and the words that name them, in SparField's order.
struct SparFieldInfo {
    const char* label;
    const char* name;  // "La largeur du longeron " and its number
    // Gives the limits for the spar field's check and tells sparFieldUsed whether a face uses the
    // field.
    const WingKey* key;
};
// sparFieldInfo indexes this by SparField's value, so the rows must follow that enum's order.
const std::array<SparFieldInfo, sparFieldCount> sparFields{{
    {texts::sparPositionLabel, texts::sparPositionName, &keys::sparPosition},
    {texts::widthLabel, texts::sparWidthName, &keys::sparWidth},
    {texts::heightLabel, texts::sparHeightName, &keys::sparHeight},
    {texts::diameterLabel, texts::sparDiameterName, &keys::sparDiameter},
}};
const SparFieldInfo& sparFieldInfo(SparField field) { return sparFields[static_cast<std::size_t>(field)]; }

// What a field must hold: its key's words, or for one number of a pair, the
// words of each number.
std::string fieldMustBe(const WingKey& key) {
    // One field holds only one number of a pair key, so it takes the rule's words for a single
    // number; other keys take mustBe's words for the whole value.
    return key.type == wingfile::KeyType::pair ? key.rule->what : wingfile::mustBe(key);
}

// The three parts are joined with no space added, so the texts carry their own spacing.
std::string message(const char* name, const std::string& what) { return std::string(name) + texts::ribMustBe + what; }

// Reads the fields one by one, noting each wrong one.
class Reader {
public:
    // Holds references only, so the settings and the ReadSettings must outlive the Reader.
    Reader(const RibSettings& settings, ReadSettings& read) : settings_(settings), read_(read) {}

    double number(RibField field, double otherwise = 0) {
        // A field that does not count is not checked and gives `otherwise`, so a disabled field
        // never gets a message.
        if (!fieldUsed(settings_, field)) return otherwise;
        const WingKey& key = *fieldInfo(field).key;
        const std::optional<double> value = typedNumber(settings_[field]);
        // Text that does not parse and a number outside the key's limits give the same message.
        if (!value || wingfile::numberFit(key, *value) != wingfile::Fit::right)
            return markWrong(field, fieldMustBe(key));
        return *value;
    }
    std::vector<double> numbers(RibField field, std::optional<double> most = std::nullopt) {
        if (!fieldUsed(settings_, field)) return {};
        const WingKey& key = *fieldInfo(field).key;
        const std::optional<std::vector<double>> values = typedNumbers(settings_[field]);
        // `most` is passed as the first of the two limits that listFits takes, the second left
        // open.
        if (!values || !wingfile::listFits(key, *values, {most, std::nullopt})) {
            markWrong(field, fieldMustBe(key));
            return {};
        }
        return *values;
    }
    // Replaces any earlier message for the field and returns 0, so number can return it as the
    // field's value.
    double markWrong(RibField field, const std::string& what) {
        read_.errors[static_cast<std::size_t>(field)] = message(fieldInfo(field).name, what);
        return 0;
    }

    double sparNumber(std::size_t index, SparField field) {
        const SparSettings& spar = settings_.spars[index];
        // Unlike number, a field that the spar's face does not use gives 0 without being checked.
        if (!sparFieldUsed(spar.face, field)) return 0;
        const SparFieldInfo& info = sparFieldInfo(field);
        const std::optional<double> value = typedNumber(spar[field]);
        if (value && wingfile::numberFit(*info.key, *value) == wingfile::Fit::right) return *value;
        // The message names the spar by its place counting from 1, so index 0 gives the name
        // followed by "1". sparErrors must already have an entry at index.
        read_.sparErrors[index][static_cast<std::size_t>(field)] =
            std::string(info.name) + std::to_string(index + 1) + texts::ribMustBe + fieldMustBe(*info.key);
        return 0;
    }

private:
    const RibSettings& settings_;
    ReadSettings& read_;
};

std::optional<SheetingRange> sheeting(Reader& reader, const RibSettings& settings, RibSwitch section,
                                      RibField thickness, RibField from, RibField to) {
    // With its switch off, the section is absent and its three fields are neither read nor
    // checked.
    if (!settings[section]) return std::nullopt;
    SheetingRange range{reader.number(thickness), reader.number(from), reader.number(to)};
    // The end must not fall below the start. With from 30 and to 20, the at-least words replace
    // any message that `to` already had.
    if (wingfile::numberFit(keys::sheetingTo, range.to, {std::nullopt, range.from}) == wingfile::Fit::belowLeast)
        reader.markWrong(to, wingfile::atLeastOf(keys::sheetingTo));
    return range;
}

void show(RibSettings& settings, RibField field, double value) { settings[field] = shownNumber(value); }

template <class Choice>
Choice chosen(const RibSettings& settings, RibChoice choice) {
    // The stored index is cast straight to the enum, so a key's word list and the enum must share
    // one order.
    return static_cast<Choice>(settings[choice]);
}

}  // namespace

// The table is indexed by the field's enum value, so its rows must stay in RibField's order.
// groupError also scans the rows in this order, which decides which message a group shows first.
const RibFieldInfo& fieldInfo(RibField field) { return fields[static_cast<std::size_t>(field)]; }

const char* switchLabel(RibSwitch section) {
    switch (section) {
    case Switch::upperSheeting: return texts::upperSheetingSwitch;
    case Switch::lowerSheeting: return texts::lowerSheetingSwitch;
    case Switch::lightening: return texts::lighteningSwitch;
    case Switch::pins: return texts::pinsSwitch;
    case Switch::tabs: return texts::tabsSwitch;
    // The last case breaks out to the return after the switch, so every path returns a label,
    // including any value outside the enum.
    case Switch::mirrorAllowed: break;
    }
    return texts::mirrorSwitch;
}

const char* groupTitle(RibGroup group) {
    switch (group) {
    case Group::profiles: return texts::ribGroupProfiles;
    case Group::panel: return texts::ribGroupPanel;
    case Group::skins: return texts::ribGroupSkins;
    case Group::spars: return texts::ribGroupSpars;
    case Group::edges: return texts::ribGroupEdges;
    case Group::holes: return texts::ribGroupHoles;
    case Group::cutting: break;
    }
    return texts::ribGroupCutting;
}

const char* sparFieldLabel(SparField field) { return sparFieldInfo(field).label; }

// The face's enum value indexes the key's word list, so that list must follow SparFace's order.
const char* faceLabel(SparFace face) { return keys::sparFace.words[static_cast<std::size_t>(face)]; }

const char* choiceLabel(RibChoice choice) {
    switch (choice) {
    case RibChoice::leadingEdgeSquare: return texts::leadingEdgeSquareLabel;
    case RibChoice::trailingEdgeSquare: return texts::trailingEdgeSquareLabel;
    case RibChoice::grain: break;
    }
    return texts::grainLabel;
}

const WingKey& choiceKey(RibChoice choice) {
    switch (choice) {
    case RibChoice::leadingEdgeSquare: return keys::leadingEdgeSquare;
    case RibChoice::trailingEdgeSquare: return keys::trailingEdgeSquare;
    case RibChoice::grain: break;
    }
    return keys::grain;
}

const char* sparSquareLabel() { return texts::sparSquareLabel; }

RibSettings defaultRibSettings() {
    RibSettings settings;
    // Numbers are typed as a French user would, with a decimal comma. The empty stations text lets
    // the rib count apply. Switches stay off and choices stay 0 from RibSettings' initialisers.
    const std::pair<RibField, const char*> shown[] = {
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
        {copies, "1"},
    };
    for (const auto& [field, text] : shown) settings[field] = text;
    return settings;
}

SparSettings defaultSpar() {
    // Position, width, height, diameter.
    return SparSettings{SparFace::upper, SquareTo::board, {"30", "5", "5", "4"}};
}

bool fieldUsed(const RibSettings& settings, RibField field) {
    const std::optional<RibSwitch> section = fieldInfo(field).section;
    if (section && !settings[*section]) return false;
    // The rib count counts only while the stations text is blank after trimming: "  " keeps it in
    // use, while "0; 300" turns it off.
    if (field == ribCount) return trimmedText(settings[stations]).empty();
    return true;
}

bool sparFieldUsed(SparFace face, SparField field) {
    // A temporary spar with only the face set lets the key decide whether the field applies.
    Spar spar;
    spar.face = face;
    return wingfile::keyUsed(*sparFieldInfo(field).key, &spar);
}

std::string ReadSettings::groupError(RibGroup group) const {
    // Spars have no rows in the fields table, so their messages are scanned spar by spar, each in
    // SparField's order.
    if (group == Group::spars) {
        for (const auto& spar : sparErrors) {
            for (const std::string& error : spar) {
                if (!error.empty()) return error;
            }
        }
        return {};
    }
    for (const RibFieldInfo& info : fields) {
        if (info.group == group && !error(info.field).empty()) return error(info.field);
    }
    return {};
}

std::string ReadSettings::firstError() const {
    // Groups are scanned in enum order. The profiles group has no row in the fields table and no
    // branch of its own, so it never yields a message here.
    for (std::size_t g = 0; g < ribGroupCount; ++g) {
        std::string error = groupError(static_cast<RibGroup>(g));
        if (!error.empty()) return error;
    }
    return {};
}

ReadSettings readSettings(const RibSettings& settings) {
    ReadSettings read;
    // Sized before any reading so that sparNumber can store a message for any spar.
    read.sparErrors.resize(settings.spars.size());
    Reader reader(settings, read);
    WingPanel wing;
    wing.rootChord = reader.number(rootChord);
    wing.tipChord = reader.number(tipChord);
    wing.span = reader.number(span);
    if (fieldUsed(settings, ribCount)) {
        const double count = reader.number(ribCount);
        // Stations are built only from a right count, truncated to int, over the span as read.
        if (read.error(ribCount).empty()) wing.stations = evenlySpacedStations(static_cast<int>(count), wing.span);
    } else {
        // Within the span once it is right; the span's own message otherwise.
        wing.stations = reader.numbers(stations, read.error(span).empty() ? std::optional(wing.span) : std::nullopt);
    }
    wing.sweep = reader.number(sweep);
    wing.twist = reader.number(twist);
    wing.pivot = reader.number(pivot);
    wing.upperSheeting = sheeting(reader, settings, Switch::upperSheeting, upperThickness, upperFrom, upperTo);
    wing.lowerSheeting = sheeting(reader, settings, Switch::lowerSheeting, lowerThickness, lowerFrom, lowerTo);
    wing.capStrips = reader.number(capStrips);
    for (std::size_t i = 0; i < settings.spars.size(); ++i) {
        Spar spar;
        spar.face = settings.spars[i].face;
        spar.square = settings.spars[i].square;
        spar.position = reader.sparNumber(i, SparField::position);
        spar.width = reader.sparNumber(i, SparField::width);
        spar.height = reader.sparNumber(i, SparField::height);
        spar.diameter = reader.sparNumber(i, SparField::diameter);
        wing.spars.push_back(spar);
    }
    wing.leadingEdgeDepth = reader.number(leadingEdge);
    wing.leadingEdgeSquare = chosen<SquareTo>(settings, RibChoice::leadingEdgeSquare);
    wing.trailingEdgeDepth = reader.number(trailingEdge);
    wing.trailingEdgeSquare = chosen<SquareTo>(settings, RibChoice::trailingEdgeSquare);
    // Optional values stay unset while their switch is off, and their fields are not checked.
    if (settings[Switch::lightening]) wing.lighteningWeb = reader.number(web);
    if (settings[Switch::pins]) {
        wing.pins = reader.numbers(pinPositions);
        wing.pinDiameter = reader.number(pinDiameter);
    }
    if (settings[Switch::tabs]) {
        const double height = reader.number(tabHeight);
        std::vector<double> positions = reader.numbers(tabPositions);
        wing.tabs = BuildingTabs{height, std::move(positions), reader.number(tabWidth)};
    }
    wing.kerf = reader.number(kerf);
    wing.boardWidth = reader.number(boardWidth);
    wing.boardHeight = reader.number(boardHeight);
    // The count is truncated to int.
    wing.copies = static_cast<int>(reader.number(copies));
    wing.mirrorAllowed = settings[Switch::mirrorAllowed];
    wing.grain = chosen<Grain>(settings, RibChoice::grain);
    // The panel is kept only when no group, spars included, holds a message; otherwise wing stays
    // empty and the messages say why.
    if (read.firstError().empty()) read.wing = std::move(wing);
    return read;
}

RibSettings settingsOf(const WingPanel& wing) {
    // Starting from the defaults keeps the fields of absent sections filled, so switching one on
    // shows usable values.
    RibSettings settings = defaultRibSettings();
    show(settings, rootChord, wing.rootChord);
    show(settings, tipChord, wing.tipChord);
    show(settings, span, wing.span);
    // The count always shows the number of stations. The stations text is cleared when they are
    // evenly spaced, so reading back takes the count path: 7 even stations give "7" and "".
    settings[ribCount] = std::to_string(wing.stations.size());
    settings[stations] = evenlySpaced(wing.stations, wing.span) ? "" : shownNumbers(wing.stations);
    show(settings, sweep, wing.sweep);
    show(settings, twist, wing.twist);
    show(settings, pivot, wing.pivot);
    const auto showSheeting = [&](const std::optional<SheetingRange>& range, const WingKey& key, RibSwitch section,
                                  RibField thickness, RibField from, RibField to) {
        // The switch is on exactly when the wing file would hold the section's table for this
        // panel.
        settings[section] = wingfile::holdsTable(key, &wing);
        if (!range) return;
        show(settings, thickness, range->thickness);
        show(settings, from, range->from);
        show(settings, to, range->to);
    };
    showSheeting(wing.upperSheeting, keys::upperSheeting, Switch::upperSheeting, upperThickness, upperFrom, upperTo);
    showSheeting(wing.lowerSheeting, keys::lowerSheeting, Switch::lowerSheeting, lowerThickness, lowerFrom, lowerTo);
    show(settings, capStrips, wing.capStrips);
    for (const Spar& spar : wing.spars) {
        SparSettings shown = defaultSpar();
        shown.face = spar.face;
        shown.square = spar.square;
        for (std::size_t f = 0; f < sparFieldCount; ++f) {
            const auto field = static_cast<SparField>(f);
            // Fields the face does not use keep defaultSpar's texts. Used ones are read through
            // the key's getter, which must hold a double.
            if (!sparFieldUsed(spar.face, field)) continue;
            shown[field] = shownNumber(std::get<double>(*sparFieldInfo(field).key->get(&spar)));
        }
        settings.spars.push_back(std::move(shown));
    }
    show(settings, leadingEdge, wing.leadingEdgeDepth);
    settings[RibChoice::leadingEdgeSquare] = static_cast<std::size_t>(wing.leadingEdgeSquare);
    show(settings, trailingEdge, wing.trailingEdgeDepth);
    settings[RibChoice::trailingEdgeSquare] = static_cast<std::size_t>(wing.trailingEdgeSquare);
    settings[Switch::lightening] = wingfile::holdsTable(keys::lighteningSection, &wing);
    if (wing.lighteningWeb) show(settings, web, *wing.lighteningWeb);
    settings[Switch::pins] = wingfile::holdsTable(keys::pinSection, &wing);
    // Pin texts are replaced only when the section is on; otherwise the default texts stay.
    if (settings[Switch::pins]) {
        settings[pinPositions] = shownNumbers(wing.pins);
        show(settings, pinDiameter, wing.pinDiameter);
    }
    settings[Switch::tabs] = wingfile::holdsTable(keys::tabSection, &wing);
    // Tab texts come from the tabs themselves, so the fields stay at their defaults when the panel
    // has none.
    if (wing.tabs) {
        show(settings, tabHeight, wing.tabs->height);
        settings[tabPositions] = shownNumbers(wing.tabs->positions);
        show(settings, tabWidth, wing.tabs->width);
    }
    show(settings, kerf, wing.kerf);
    show(settings, boardWidth, wing.boardWidth);
    show(settings, boardHeight, wing.boardHeight);
    settings[copies] = std::to_string(wing.copies);
    settings[Switch::mirrorAllowed] = wing.mirrorAllowed;
    settings[RibChoice::grain] = static_cast<std::size_t>(wing.grain);
    return settings;
}

std::string sparSummary(const SparSettings& spar) {
    const auto typed = [&](SparField field) { return std::string(trimmedText(spar[field])); };
    // Shows the trimmed position, " % ", the face's word and a space. A tube then adds its
    // diameter, and any other face adds width × height, as in "5 × 5" for the default spar.
    std::string summary = typed(SparField::position) + " % " + faceLabel(spar.face) + " ";
    if (spar.face == SparFace::tube) return summary + typed(SparField::diameter);
    return summary + typed(SparField::width) + " \u00D7 " + typed(SparField::height);
}

}  // namespace normaprofil::window

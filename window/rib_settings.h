#pragma once
// The settings of the "Nervures…" dialog, for every front end: a field for
// each value of the wing file, grouped as a builder thinks of them, kept as
// typed (UTF-8); the check boxes that put an optional section in or say yes
// to a key; the choices among a key's words; the spars. Each field is
// checked where it is typed against its wing file key (wing_keys.h), with a
// French message that names it; together the fields make a WingPanel, and a
// WingPanel gives them back.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "wing_file.h"
#include "wing_keys.h"

namespace normaprofil::window {

enum class RibGroup { profiles, panel, skins, spars, edges, holes, cutting };
inline constexpr std::size_t ribGroupCount = 7;

// The fields, in the dialog's order.
enum class RibField {
    rootChord,
    tipChord,
    span,
    ribCount,
    stations,  // empty: ribCount ribs evenly spaced
    sweep,
    twist,
    pivot,
    upperThickness,
    upperFrom,
    upperTo,
    lowerThickness,
    lowerFrom,
    lowerTo,
    capStrips,
    leadingEdge,
    trailingEdge,
    web,
    pinPositions,
    pinDiameter,
    tabHeight,
    tabPositions,
    tabWidth,
    kerf,
    boardWidth,
    boardHeight,
    copies,
};
inline constexpr std::size_t ribFieldCount = 27;

// The check boxes: those of the optional sections, and a yes-or-no key.
enum class RibSwitch { upperSheeting, lowerSheeting, lightening, pins, tabs, mirrorAllowed };
inline constexpr std::size_t ribSwitchCount = 6;

// The choices among a key's words (a spar's face and square are its own).
enum class RibChoice { leadingEdgeSquare, trailingEdgeSquare, grain };
inline constexpr std::size_t ribChoiceCount = 3;

// A spar's fields; which of them count follows its face.
enum class SparField { position, width, height, diameter };
inline constexpr std::size_t sparFieldCount = 4;

struct RibFieldInfo {
    RibField field;
    RibGroup group;
    const char* label;  // beside the field
    const char* name;   // in its message: "La corde à l'emplanture"
    std::optional<RibSwitch> section;
    // The wing file's key that the field holds (one number of it, for a pair).
    const wingfile::WingKey* key;
};
const RibFieldInfo& fieldInfo(RibField field);
const char* switchLabel(RibSwitch section);
const char* groupTitle(RibGroup group);
const char* sparFieldLabel(SparField field);
// The faces in the dialog's list, with the wing file's words.
inline constexpr std::array<SparFace, 3> sparFaces{SparFace::upper, SparFace::lower, SparFace::tube};
const char* faceLabel(SparFace face);
// A choice's label, its key, and its words (the wing file's) in its list.
const char* choiceLabel(RibChoice choice);
const wingfile::WingKey& choiceKey(RibChoice choice);
const char* sparSquareLabel();

struct SparSettings {
    SparFace face = SparFace::upper;
    SquareTo square = SquareTo::board;
    std::array<std::string, sparFieldCount> texts;
    std::string& operator[](SparField f) { return texts[static_cast<std::size_t>(f)]; }
    const std::string& operator[](SparField f) const { return texts[static_cast<std::size_t>(f)]; }
};

struct RibSettings {
    std::array<std::string, ribFieldCount> texts;
    std::array<bool, ribSwitchCount> switches{};
    std::array<std::size_t, ribChoiceCount> choices{};  // the word's place in its key's words
    std::vector<SparSettings> spars;

    std::string& operator[](RibField f) { return texts[static_cast<std::size_t>(f)]; }
    const std::string& operator[](RibField f) const { return texts[static_cast<std::size_t>(f)]; }
    bool& operator[](RibSwitch s) { return switches[static_cast<std::size_t>(s)]; }
    bool operator[](RibSwitch s) const { return switches[static_cast<std::size_t>(s)]; }
    std::size_t& operator[](RibChoice c) { return choices[static_cast<std::size_t>(c)]; }
    std::size_t operator[](RibChoice c) const { return choices[static_cast<std::size_t>(c)]; }
};

// A plain panel, the optional sections off with their fields filled.
RibSettings defaultRibSettings();
// A new spar's fields.
SparSettings defaultSpar();

// Whether a field counts: its section is on, and for the rib count, no
// positions are typed; for a spar's field, its face uses it.
bool fieldUsed(const RibSettings& settings, RibField field);
bool sparFieldUsed(SparFace face, SparField field);

// What the fields make: the panel when every field that counts holds a
// right value, and the message of each wrong one (empty when right).
struct ReadSettings {
    std::optional<WingPanel> wing;  // without its listings' names
    std::array<std::string, ribFieldCount> errors;
    std::vector<std::array<std::string, sparFieldCount>> sparErrors;

    const std::string& error(RibField f) const { return errors[static_cast<std::size_t>(f)]; }
    // The first wrong field's message in the group, or empty.
    std::string groupError(RibGroup group) const;
    // The first wrong field's message, or empty.
    std::string firstError() const;
};
ReadSettings readSettings(const RibSettings& settings);

// The fields of a panel, each shown so that it reads back as the same value.
RibSettings settingsOf(const WingPanel& wing);

// A spar as the dialog's list shows it: "30 % extrados 5 × 3".
std::string sparSummary(const SparSettings& spar);

}  // namespace normaprofil::window

#pragma once
// The main window as it was designed, at 96 pixels per inch, for every
// front end: its title, placement and size, its two panels, and every
// control with its name, caption, font, place, size and settings. The one
// place that holds these numbers; the controls are listed in tab order.

#include <array>
#include <cstddef>

#include "french_texts.h"

namespace normaprofil::window {

inline constexpr const char* windowTitle = texts::formCaption;  // UTF-8
inline constexpr int designDpi = 96;
inline constexpr int designLeft = 239;
inline constexpr int designTop = 92;
inline constexpr int designClientWidth = 399;
inline constexpr int designClientHeight = 445;

// The fonts, by the designed faces; where a face is missing, the system
// takes the nearest of its pitch.
enum class FontId { form, pasteButton, saveButton, data, count };
struct FontDesign {
    const char* face;
    int characterHeight;  // pixels, without the internal leading
    bool bold;
    bool fixedPitch;
};
inline constexpr std::array<FontDesign, static_cast<std::size_t>(FontId::count)> fontDesigns{{
    {"Arial", 13, false, false},
    {"Arial", 15, true, false},
    {"Arial", 13, true, false},
    {"Courier New", 11, false, true},
}};
inline constexpr const FontDesign& fontDesign(FontId id) { return fontDesigns[static_cast<std::size_t>(id)]; }

// The panels lie at the top, one under the other, across the full width,
// each with a raised 1-pixel bevel.
enum class PanelId { none, panel1, panel2 };
struct PanelDesign {
    const char* name;
    int top;
    int height;
};
inline constexpr PanelDesign panel1Design{"Panel1", 0, 33};
inline constexpr PanelDesign panel2Design{"Panel2", 33, 96};
inline constexpr const PanelDesign& panelDesign(PanelId panel) {
    return panel == PanelId::panel2 ? panel2Design : panel1Design;
}

// How a control follows the window's size.
enum class Stretch {
    none,         // keeps its place and size
    panelInside,  // fills its panel inside the bevel
    rest,         // takes the width and the height left under the panels
};

enum class ControlKind { button, memo };

// The form's controls, in tab order.
enum class FormControl { Btquit, Btpaste, Btlec, Btenr, Btverif, Memo1, Memo2 };

struct ControlDesign {
    FormControl control;
    const char* name;  // the control's name in the form
    ControlKind kind;
    const char* text;  // UTF-8; a memo's text is followed by a line break
    PanelId parent;    // its place is relative to this panel's top left corner
    int left;
    int top;
    int width;
    int height;
    Stretch stretch;
    FontId font;
    bool enabledAtStart;
};

// In tab order: "Quitter", "Coller", "Lecture", "Enregistrer", "Transformer",
// the data area, the diagnostics area.
inline constexpr std::array<ControlDesign, 7> controlDesigns{{
    {FormControl::Btquit, "Btquit", ControlKind::button, texts::quitCaption, PanelId::panel1, 4, 4, 69, 25,
     Stretch::none, FontId::form, true},
    {FormControl::Btpaste, "Btpaste", ControlKind::button, texts::pasteCaption, PanelId::panel1, 140, 4, 73, 25,
     Stretch::none, FontId::pasteButton, true},
    {FormControl::Btlec, "Btlec", ControlKind::button, texts::readCaption, PanelId::panel1, 72, 4, 65, 25,
     Stretch::none, FontId::form, true},
    {FormControl::Btenr, "Btenr", ControlKind::button, texts::saveCaption, PanelId::panel1, 308, 4, 85, 25,
     Stretch::none, FontId::saveButton, false},
    {FormControl::Btverif, "Btverif", ControlKind::button, texts::transformCaption, PanelId::panel1, 216, 4, 85, 25,
     Stretch::none, FontId::form, true},
    {FormControl::Memo1, "Memo1", ControlKind::memo, "", PanelId::none, 0, 129, 399, 316, Stretch::rest, FontId::data,
     true},
    {FormControl::Memo2, "Memo2", ControlKind::memo, texts::diagnosticsFirstLine, PanelId::panel2, 1, 1, 397, 94,
     Stretch::panelInside, FontId::form, true},
}};
static_assert(
    [] {
        for (std::size_t i = 0; i < controlDesigns.size(); ++i) {
            if (static_cast<std::size_t>(controlDesigns[i].control) != i) return false;
        }
        return true;
    }(),
    "the table lists the controls in the order of FormControl");
inline constexpr const ControlDesign& controlDesign(FormControl control) {
    return controlDesigns[static_cast<std::size_t>(control)];
}

// The diagnostics area's colour, light grey (#DFDFDF).
inline constexpr unsigned char diagnosticsGrey = 223;

}  // namespace normaprofil::window

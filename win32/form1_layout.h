#pragma once
// The main window as it was designed, at 96 pixels per inch: its title,
// placement and size, its two panels, and every control with its caption,
// font, place, size and settings. The one place that holds these numbers;
// the controls are created in the table's order, which is the tab order.

#include <array>

#include "french_texts.h"

namespace normaprofil::win32 {

inline constexpr const char* windowTitle = texts::formCaption;  // UTF-8
inline constexpr int designDpi = 96;
inline constexpr int designLeft = 239;
inline constexpr int designTop = 92;
inline constexpr int designClientWidth = 399;
inline constexpr int designClientHeight = 445;

// The fonts. "MS Shell Dlg" stands for the designed Arial, as Windows maps
// it; where a face is missing, the system takes the nearest of its pitch.
enum class FontId { form, pasteButton, saveButton, data, count };
struct FontDesign {
    const wchar_t* face;
    int characterHeight;  // pixels, without the internal leading
    bool bold;
    bool fixedPitch;
};
inline constexpr std::array<FontDesign, static_cast<std::size_t>(FontId::count)> fontDesigns{{
    {L"MS Shell Dlg", 13, false, false},
    {L"MS Shell Dlg", 15, true, false},
    {L"MS Shell Dlg", 13, true, false},
    {L"Courier New", 11, false, true},
}};

// The panels lie at the top, one under the other, across the full width,
// each with a raised 1-pixel bevel.
enum class PanelId { none, panel1, panel2 };
struct PanelDesign {
    int top;
    int height;
};
inline constexpr PanelDesign panel1Design{0, 33};
inline constexpr PanelDesign panel2Design{33, 96};

// How a control follows the window's size.
enum class Stretch {
    none,         // keeps its place and size
    panelInside,  // fills its panel inside the bevel
    rest,         // takes the width and the height left under the panels
};

enum class ControlKind { button, memo };

// The controls' identifiers, which their notifications carry.
enum ControlId : int { Btquit = 101, Btpaste, Btlec, Btenr, Btverif, Memo1, Memo2 };

struct ControlDesign {
    ControlId id;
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
    {Btquit, ControlKind::button, texts::quitCaption, PanelId::panel1, 4, 4, 69, 25, Stretch::none, FontId::form, true},
    {Btpaste, ControlKind::button, texts::pasteCaption, PanelId::panel1, 140, 4, 73, 25, Stretch::none,
     FontId::pasteButton, true},
    {Btlec, ControlKind::button, texts::readCaption, PanelId::panel1, 72, 4, 65, 25, Stretch::none, FontId::form, true},
    {Btenr, ControlKind::button, texts::saveCaption, PanelId::panel1, 308, 4, 85, 25, Stretch::none, FontId::saveButton,
     false},
    {Btverif, ControlKind::button, texts::transformCaption, PanelId::panel1, 216, 4, 85, 25, Stretch::none,
     FontId::form, true},
    {Memo1, ControlKind::memo, "", PanelId::none, 0, 129, 399, 316, Stretch::rest, FontId::data, true},
    {Memo2, ControlKind::memo, texts::diagnosticsFirstLine, PanelId::panel2, 1, 1, 397, 94, Stretch::panelInside,
     FontId::form, true},
}};

// The diagnostics area's colour, light grey (#DFDFDF).
inline constexpr unsigned char diagnosticsGrey = 223;

}  // namespace normaprofil::win32

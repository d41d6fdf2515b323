#pragma once
// The "Nervures…" dialog's controls, for every front end: those that take
// the keyboard, in tab order, each with its group and its text (a field's
// label, a check box's or a button's caption), and what it sets. Both
// windows make their controls in this order, and their tests check it.

#include <optional>
#include <vector>

#include "rib_settings.h"

namespace normaprofil::window {

enum class RibButton { chooseTip, addSpar, removeSpar, openWing, saveWing, saveSet, savePlan, print, close };

enum class RibControlKind {
    field,      // an edit with its label before it
    check,      // a check box: a section, or the tip's "le même profil"
    sparList,   // the list of spars
    sparField,  // an edit of the spar selected
    sparFace,   // the drop-down list of its faces
    paper,      // the drop-down list of the papers
    button,
};

struct RibControlDesign {
    RibControlKind kind;
    std::optional<RibGroup> group;     // none for the row of buttons
    const char* text;                  // UTF-8
    RibField field{};                  // of a field
    std::optional<RibSwitch> section;  // of a check box; none for "le même profil"
    SparField sparField{};             // of a spar's field
    RibButton button{};                // of a button
};

// In tab order.
const std::vector<RibControlDesign>& ribControls();

}  // namespace normaprofil::window

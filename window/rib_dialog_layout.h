#pragma once
// The "Nervures…" dialog's layout, for every front end, from one table: its
// groups in columns (each with its title's accelerator letter), the controls
// of each group (a field's label, a check box's or a button's caption), and
// the order of them all, which is the tab order: down each column, then the
// next, then the findings, then the row of buttons. Both windows make their
// controls in this order, and their tests check it. A group is an entry of
// ribGroups(); a field of the settings lands in its group by itself.

#include <cstddef>
#include <optional>
#include <string>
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
    findings,   // the list of the findings, under the pictures
    paper,      // the drop-down list of the papers
    button,
};

struct RibControlDesign {
    RibControlKind kind;
    std::optional<RibGroup> group;     // none for the findings and the row of buttons
    const char* text;                  // UTF-8, without its accelerator
    RibField field{};                  // of a field
    std::optional<RibSwitch> section;  // of a check box; none for "le même profil"
    SparField sparField{};             // of a spar's field
    RibButton button{};                // of a button
    char accelerator = 0;              // the letter of `text` that Alt chooses, or none
};

struct RibGroupDesign {
    RibGroup group;
    std::size_t column;  // from the left
    char accelerator;    // the letter of its title that Alt chooses
};
inline constexpr std::size_t ribColumnCount = 3;

// The groups in the order of the screen: each column from the left, each
// column from its top.
const std::vector<RibGroupDesign>& ribGroups();
const RibGroupDesign& groupDesign(RibGroup group);

// Every control, in tab order.
const std::vector<RibControlDesign>& ribControls();
// The place in ribControls() of the first control of that kind (and field,
// section, spar field or button, for the kinds that have one).
std::size_t controlIndex(RibControlKind kind);
std::size_t fieldIndex(RibField field);
std::size_t sectionIndex(RibSwitch section);
std::size_t sparFieldIndex(SparField field);
std::size_t buttonIndex(RibButton button);

// Whether a field holds a list of numbers ("0; 300; 200"), which it must be
// wide enough to show.
bool holdsList(RibField field);

// `text` as both toolkits mark an accelerator: '&' before the first
// `letter` (in either case), a '&' of the text doubled. As it is without one.
std::string withAccelerator(const char* text, char letter);
// The caption of a group's title, or of a control, with its accelerator.
std::string groupCaption(RibGroup group);
std::string controlCaption(const RibControlDesign& control);

}  // namespace normaprofil::window

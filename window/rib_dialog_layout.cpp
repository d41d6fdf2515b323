/*
 * Builds the dialog's table of controls once, from the groups list: each group in column order
 * adds its controls, then the findings, the paper list and the row of buttons follow, and that
 * sequence is the tab order. The index lookups scan the table in order, return the first match and
 * abort on a miss. Captions come from withAccelerator, which marks the accelerator letter with
 * '&'.
 */
#include "rib_dialog_layout.h"

#include <cctype>
#include <cstdlib>

#include "french_texts.h"

namespace normaprofil::window {
namespace {

using K = RibControlKind;
using G = RibGroup;

// The columns are balanced by their rows; the letters differ across the
// whole dialog, the buttons' included.
const std::vector<RibGroupDesign> groups{
    {G::profiles, 0, 'P'}, {G::panel, 0, 'a'}, {G::edges, 0, 'B'}, {G::skins, 1, 'C'},
    {G::cutting, 1, 'D'},  {G::spars, 2, 'L'}, {G::holes, 2, 'm'},
};

// Builds a button control; a button leaves the field, section and spar field at their defaults.
RibControlDesign button(std::optional<RibGroup> g, RibButton b, const char* text, char letter) {
    return {K::button, g, text, {}, {}, {}, b, letter};
}

// A group's controls: its own for the profiles and the spars; for the
// others, its fields in the settings' order, each optional section's check
// box before its first field.
void addGroup(std::vector<RibControlDesign>& controls, RibGroup group) {
    if (group == G::profiles) {
        // The tip's check box has no section, so sectionIndex never returns it.
        controls.push_back({K::check, group, texts::sameProfile, {}, {}, {}, {}, 0});
        controls.push_back(button(group, RibButton::chooseTip, texts::chooseTipButton, 'h'));
        return;
    }
    if (group == G::spars) {
        controls.push_back({K::sparList, group, "", {}, {}, {}, {}, 0});
        controls.push_back(button(group, RibButton::addSpar, texts::addSparButton, 'j'));
        controls.push_back(button(group, RibButton::removeSpar, texts::removeSparButton, 'R'));
        // Adds a spar's edit with its label; the face list is placed between the position and the
        // width.
        const auto spar = [&](SparField f) {
            controls.push_back({K::sparField, group, sparFieldLabel(f), {}, {}, f, {}, 0});
        };
        spar(SparField::position);
        controls.push_back({K::sparFace, group, texts::sparFaceLabel, {}, {}, {}, {}, 0});
        spar(SparField::width);
        spar(SparField::height);
        spar(SparField::diameter);
        return;
    }
    std::optional<RibSwitch> section;
    for (std::size_t f = 0; f < ribFieldCount; ++f) {
        const RibFieldInfo& info = fieldInfo(static_cast<RibField>(f));
        if (info.group != group) continue;
        // A check box is added whenever a field's section differs from the previous field's, so a
        // section whose fields were not contiguous would get a second box.
        if (info.section && info.section != section)
            controls.push_back({K::check, group, switchLabel(*info.section), {}, info.section, {}, {}, 0});
        // A field outside any section resets this, so a later field of a section adds its box
        // again.
        section = info.section;
        controls.push_back({K::field, group, info.label, info.field, {}, {}, {}, 0});
    }
}

std::vector<RibControlDesign> makeControls() {
    std::vector<RibControlDesign> controls;
    for (const RibGroupDesign& group : groups) addGroup(controls, group.group);
    controls.push_back({K::findings, std::nullopt, "", {}, {}, {}, {}, 0});
    controls.push_back({K::paper, std::nullopt, texts::paperLabel, {}, {}, {}, {}, 0});
    controls.push_back(button(std::nullopt, RibButton::openWing, texts::openWingButton, 'O'));
    controls.push_back(button(std::nullopt, RibButton::saveWing, texts::saveWingButton, 'g'));
    controls.push_back(button(std::nullopt, RibButton::saveSet, texts::templateSaveButton, 'E'));
    controls.push_back(button(std::nullopt, RibButton::savePlan, texts::savePlanButton, 'n'));
    controls.push_back(button(std::nullopt, RibButton::print, texts::templatePrintButton, 'I'));
    controls.push_back(button(std::nullopt, RibButton::close, texts::closeButton, 'F'));
    return controls;
}

template <class Matches>
std::size_t find(Matches matches) {
    const std::vector<RibControlDesign>& controls = ribControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (matches(controls[i])) return i;
    }
    // Every kind, field and button is in the table: a miss is a fault of the table.
    std::abort();
}

}  // namespace

const std::vector<RibGroupDesign>& ribGroups() { return groups; }

const RibGroupDesign& groupDesign(RibGroup group) {
    for (const RibGroupDesign& design : groups) {
        if (design.group == group) return design;
    }
    // A group missing from `groups` is a fault of the table.
    std::abort();
}

const std::vector<RibControlDesign>& ribControls() {
    // Built on the first call and kept, so every index is into this one vector.
    static const std::vector<RibControlDesign> controls = makeControls();
    return controls;
}

std::size_t controlIndex(RibControlKind kind) {
    return find([kind](const RibControlDesign& c) { return c.kind == kind; });
}

std::size_t fieldIndex(RibField field) {
    return find([field](const RibControlDesign& c) { return c.kind == K::field && c.field == field; });
}

std::size_t sectionIndex(RibSwitch section) {
    return find([section](const RibControlDesign& c) { return c.kind == K::check && c.section == section; });
}

std::size_t sparFieldIndex(SparField field) {
    return find([field](const RibControlDesign& c) { return c.kind == K::sparField && c.sparField == field; });
}

std::size_t buttonIndex(RibButton button) {
    return find([button](const RibControlDesign& c) { return c.kind == K::button && c.button == button; });
}

bool holdsList(RibField field) {
    return field == RibField::stations || field == RibField::pinPositions || field == RibField::tabPositions;
}

std::string withAccelerator(const char* text, char letter) {
    std::string marked;
    // A zero letter counts as already placed, so only the doubling of '&' takes place.
    bool placed = letter == 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '&') {
            // A literal '&' is doubled so the toolkits show it instead of taking it as a marker;
            // e.g. "A&B" with letter 'b' gives "A&&&B".
            marked += "&&";
            continue;
        }
        if (!placed &&
            std::tolower(static_cast<unsigned char>(*c)) == std::tolower(static_cast<unsigned char>(letter))) {
            marked += '&';
            placed = true;
        }
        marked += *c;
    }
    return marked;
}

std::string groupCaption(RibGroup group) { return withAccelerator(groupTitle(group), groupDesign(group).accelerator); }

std::string controlCaption(const RibControlDesign& control) {
    return withAccelerator(control.text, control.accelerator);
}

}  // namespace normaprofil::window

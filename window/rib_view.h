#pragma once
// What the "Nervures…" dialog shows, computed once for every front end from
// its commands: for each control of the layout its text, whether it is on,
// wrong or checked, and its message; the spars' rows, the profiles' names,
// each group's message and the findings. A front end applies a view to its
// controls and reports what the user did; it decides nothing itself.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "rib_commands.h"
#include "rib_dialog_layout.h"

namespace normaprofil::window {

struct ControlView {
    std::string text;      // a field's text as typed (UTF-8); empty for the other kinds
    bool enabled = true;   // off: its section is off, or the spar's face does not use it
    bool wrong = false;    // tinted: its value cannot be read
    bool checked = false;  // a check box's state
    std::string message;   // what is wrong with it, in French; empty when right
    friend bool operator==(const ControlView&, const ControlView&) = default;
};

struct RibView {
    std::vector<ControlView> controls;  // in ribControls()'s order
    // The spars' rows, each as its fields last read right: a row never shows
    // a value that is still wrong.
    std::vector<std::string> sparRows;
    std::optional<std::size_t> selectedSpar;
    std::size_t face = 0;   // in sparFaces
    std::size_t paper = 0;  // in paperChoices
    std::string rootName;   // "NACA 2412 (naca2412.dat)"
    std::string tipName;    // empty for "le même profil", which the check box says
    // Each group's message, in RibGroup's order: the first wrong field's.
    std::array<std::string, ribGroupCount> groupMessages;
    std::vector<std::string> findings;

    const ControlView& operator[](std::size_t index) const { return controls[index]; }
    friend bool operator==(const RibView&, const RibView&) = default;
};

RibView ribView(const RibCommands& commands);

}  // namespace normaprofil::window

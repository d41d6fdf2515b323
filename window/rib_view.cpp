/*
 * Gathers what the rib dialog shows from its commands. Each control design in ribControls' order
 * becomes one ControlView, filled from the settings, the last read and the selected spar. After
 * the controls come the spar rows, the face's index, the paper, the profile names, each group's
 * first message and the findings.
 */
#include "rib_view.h"

#include "template_commands.h"

namespace normaprofil::window {

RibView ribView(const RibCommands& commands) {
    const RibSettings& settings = commands.settings;
    const ReadSettings& read = commands.read();
    const std::optional<std::size_t> selected = commands.selectedSpar();
    const SparSettings* spar = selected ? &settings.spars[*selected] : nullptr;
    // The read can hold fewer spar entries than the settings, so a selection past its end gives no
    // message.
    const auto sparError = [&](SparField field) -> std::string {
        if (!selected || *selected >= read.sparErrors.size()) return {};
        return read.sparErrors[*selected][static_cast<std::size_t>(field)];
    };

    RibView view;
    for (const RibControlDesign& design : ribControls()) {
        ControlView control;
        switch (design.kind) {
        case RibControlKind::field:
            control.text = settings[design.field];
            control.enabled = fieldUsed(settings, design.field);
            control.message = read.error(design.field);
            break;
        case RibControlKind::check:
            // A check box with no section shows the commands' sameTip state.
            control.checked = design.section ? settings[*design.section] : commands.sameTip();
            break;
        case RibControlKind::sparField:
            control.text = spar == nullptr ? std::string() : (*spar)[design.sparField];
            // Without a selected spar, the spar fields are blank and disabled.
            control.enabled = spar != nullptr && sparFieldUsed(spar->face, design.sparField);
            control.message = sparError(design.sparField);
            break;
        case RibControlKind::sparFace: control.enabled = spar != nullptr; break;
        // Only the remove-spar button needs a selected spar; every other button stays enabled.
        case RibControlKind::button: control.enabled = design.button != RibButton::removeSpar || spar != nullptr; break;
        case RibControlKind::sparList:
        case RibControlKind::findings:
        case RibControlKind::paper: break;
        }
        // A control is marked wrong exactly when it carries a message, so only field and spar
        // field controls can be wrong.
        control.wrong = !control.message.empty();
        view.controls.push_back(std::move(control));
    }
    view.sparRows = commands.sparRows();
    view.selectedSpar = selected;
    for (std::size_t f = 0; spar != nullptr && f < sparFaces.size(); ++f) {
        // If the face is not listed in sparFaces, view.face keeps its default.
        if (sparFaces[f] == spar->face) view.face = f;
    }
    view.paper = paperIndex(commands.paper);
    view.rootName = commands.rootText();
    view.tipName = commands.tipText();
    for (std::size_t g = 0; g < ribGroupCount; ++g) view.groupMessages[g] = read.groupError(static_cast<RibGroup>(g));
    view.findings = commands.findings();
    return view;
}

}  // namespace normaprofil::window

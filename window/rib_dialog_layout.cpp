#include "rib_dialog_layout.h"

#include "french_texts.h"

namespace normaprofil::window {
namespace {

using K = RibControlKind;
using G = RibGroup;

RibControlDesign field(RibGroup g, RibField f) { return {K::field, g, fieldInfo(f).label, f, {}, {}, {}}; }
RibControlDesign check(RibGroup g, RibSwitch s) { return {K::check, g, switchLabel(s), {}, s, {}, {}}; }
RibControlDesign spar(SparField f) { return {K::sparField, G::spars, sparFieldLabel(f), {}, {}, f, {}}; }
RibControlDesign button(std::optional<RibGroup> g, RibButton b, const char* text) {
    return {K::button, g, text, {}, {}, {}, b};
}

}  // namespace

const std::vector<RibControlDesign>& ribControls() {
    using F = RibField;
    using S = RibSwitch;
    static const std::vector<RibControlDesign> controls{
        {K::check, G::profiles, texts::sameProfile, {}, {}, {}, {}},
        button(G::profiles, RibButton::chooseTip, texts::chooseTipButton),
        field(G::panel, F::rootChord),
        field(G::panel, F::tipChord),
        field(G::panel, F::span),
        field(G::panel, F::ribCount),
        field(G::panel, F::stations),
        field(G::panel, F::sweep),
        field(G::panel, F::twist),
        field(G::panel, F::pivot),
        check(G::skins, S::upperSheeting),
        field(G::skins, F::upperThickness),
        field(G::skins, F::upperFrom),
        field(G::skins, F::upperTo),
        check(G::skins, S::lowerSheeting),
        field(G::skins, F::lowerThickness),
        field(G::skins, F::lowerFrom),
        field(G::skins, F::lowerTo),
        field(G::skins, F::capStrips),
        {K::sparList, G::spars, "", {}, {}, {}, {}},
        button(G::spars, RibButton::addSpar, texts::addSparButton),
        button(G::spars, RibButton::removeSpar, texts::removeSparButton),
        spar(SparField::position),
        {K::sparFace, G::spars, texts::sparFaceLabel, {}, {}, {}, {}},
        spar(SparField::width),
        spar(SparField::height),
        spar(SparField::diameter),
        field(G::edges, F::leadingEdge),
        field(G::edges, F::trailingEdge),
        check(G::holes, S::lightening),
        field(G::holes, F::web),
        check(G::holes, S::pins),
        field(G::holes, F::pinPositions),
        field(G::holes, F::pinDiameter),
        check(G::holes, S::tabs),
        field(G::holes, F::tabHeight),
        field(G::holes, F::tabPositions),
        field(G::holes, F::tabWidth),
        field(G::cutting, F::kerf),
        field(G::cutting, F::boardWidth),
        field(G::cutting, F::boardHeight),
        {K::paper, std::nullopt, texts::paperLabel, {}, {}, {}, {}},
        button(std::nullopt, RibButton::openWing, texts::openWingButton),
        button(std::nullopt, RibButton::saveWing, texts::saveWingButton),
        button(std::nullopt, RibButton::saveSet, texts::templateSaveButton),
        button(std::nullopt, RibButton::savePlan, texts::savePlanButton),
        button(std::nullopt, RibButton::print, texts::templatePrintButton),
        button(std::nullopt, RibButton::close, texts::closeButton),
    };
    return controls;
}

}  // namespace normaprofil::window

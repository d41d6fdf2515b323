/*
 * Runs "Gabarit…" from a design in dialog units. It fills the chord and the paper from the
 * commands' settings, and passes the shape, the name, the chord's raw text and the chosen paper to
 * the commands on save and print. The chord is checked on each edit and on Enter. A wrong chord
 * tints its field through WM_CTLCOLOREDIT with a brush made on first use and deleted on
 * WM_DESTROY.
 */
#include "template_dialog.h"

#include <new>

#include "colour.h"
#include "desktop.h"
#include "file_error.h"
#include "french_texts.h"
#include "rib_dialog_layout.h"
#include "sheet_printer.h"
#include "wide_text.h"

namespace normaprofil::win32 {
namespace {

// Hex colours, turned into COLORREFs by colourOf.
constexpr std::string_view wrongColour = "#ffd6d6";
constexpr std::string_view errorColour = "#c0392b";

// In dialog units: two rows of a label and its field, the chord's message,
// then the buttons, whose letters are the rib dialog's for the same names.
// None is the default: Enter checks the chord, as in "Nervures…".
DialogDesign templateDesign() {
    constexpr DWORD tab = WS_TABSTOP;
    return DialogDesign{
        texts::templateTitle,
        190,
        82,
        {
            {unnamedItem, L"STATIC", texts::chordLabel, SS_LEFT, 7, 9, 56, 8},
            {TemplateDialog::chordEdit, L"EDIT", "", tab | WS_BORDER | ES_AUTOHSCROLL, 66, 7, 117, 13},
            {unnamedItem, L"STATIC", texts::paperLabel, SS_LEFT, 7, 27, 56, 8},
            {TemplateDialog::paperList, L"COMBOBOX", "", tab | CBS_DROPDOWNLIST | WS_VSCROLL, 66, 25, 117, 60},
            {TemplateDialog::chordMessage, L"STATIC", "", SS_LEFT | SS_NOPREFIX, 7, 42, 176, 16},
            {TemplateDialog::saveButton, L"BUTTON", window::withAccelerator(texts::templateSaveButton, 'E'),
             tab | BS_PUSHBUTTON, 7, 62, 58, 14},
            {TemplateDialog::printButton, L"BUTTON", window::withAccelerator(texts::templatePrintButton, 'I'),
             tab | BS_PUSHBUTTON, 68, 62, 58, 14},
            {TemplateDialog::closeButton, L"BUTTON", window::withAccelerator(texts::closeButton, 'F'),
             tab | BS_PUSHBUTTON, 129, 62, 54, 14},
        },
    };
}

}  // namespace

TemplateDialog::TemplateDialog(TemplateAccess access, ProfileShape shape, std::string name)
    : access_(access), shape_(std::move(shape)), name_(std::move(name)) {}

bool TemplateDialog::open(HINSTANCE instance, HWND owner) {
    return ModalDialog::open(instance, owner, templateDesign());
}

void TemplateDialog::opened() {
    const window::TemplateSettings& settings = access_.commands.settings;
    // The chord is shown as French millimetres; the text is read back raw and checked by the
    // commands.
    SetWindowTextW(item(chordEdit), wideText(frenchMillimetres(settings.chord)).c_str());
    for (const window::PaperChoice& choice : window::paperChoices) {
        SendMessageW(item(paperList), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wideText(choice.label).c_str()));
    }
    SendMessageW(item(paperList), CB_SETCURSEL, window::paperIndex(settings.paper), 0);
}

Paper TemplateDialog::paper() const {
    const LRESULT chosen = SendMessageW(item(paperList), CB_GETCURSEL, 0, 0);
    // With no selection CB_GETCURSEL gives CB_ERR (-1), and the first paper is used; an index past
    // the choices falls back the same way.
    const std::size_t index = chosen < 0 ? 0 : static_cast<std::size_t>(chosen);
    return window::paperChoices[index < window::paperChoices.size() ? index : 0].paper;
}

void TemplateDialog::save() { access_.commands.saveClick(shape_, name_, itemText(chordEdit), paper()); }

void TemplateDialog::print() {
    // The printer lives only for this call, so its destructor abandons any document that the
    // commands did not finish.
    Win32SheetPrinter printer(access_.desktop, handle());
    access_.commands.printClick(shape_, name_, itemText(chordEdit), paper(), printer);
}

void TemplateDialog::showChord() {
    const std::string error = window::chordError(itemText(chordEdit));
    SetWindowTextW(item(chordMessage), wideText(error).c_str());
    // Repaints only when the state flips, with erase, so that WM_CTLCOLOREDIT runs again with the
    // new tint.
    if (wrong_ != !error.empty()) {
        wrong_ = !error.empty();
        InvalidateRect(item(chordEdit), nullptr, TRUE);
    }
}

bool TemplateDialog::message(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    const auto control = reinterpret_cast<HWND>(lParam);
    const auto dc = reinterpret_cast<HDC>(wParam);
    if (message == WM_CTLCOLOREDIT && control == item(chordEdit) && wrong_) {
        // The returned brush must outlive the message, so it is kept in a member and not made per
        // message.
        if (wrongBrush_ == nullptr) wrongBrush_ = CreateSolidBrush(colourOf(wrongColour));
        SetBkColor(dc, colourOf(wrongColour));
        result = reinterpret_cast<INT_PTR>(wrongBrush_);
        return true;
    }
    if (message == WM_CTLCOLORSTATIC && control == item(chordMessage)) {
        SetTextColor(dc, colourOf(errorColour));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        result = reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
        return true;
    }
    // Returning false after the delete lets the default handling of WM_DESTROY go on.
    if (message == WM_DESTROY && wrongBrush_ != nullptr) {
        DeleteObject(wrongBrush_);
        wrongBrush_ = nullptr;
    }
    return false;
}

void TemplateDialog::command(int id, int notification) {
    // Enter, and each change of the chord: the chord checked.
    if (id == IDOK || (id == chordEdit && notification == EN_CHANGE)) {
        showChord();
        return;
    }
    if (notification != BN_CLICKED) return;
    try {
        // Only std::bad_alloc is caught here; any other exception from save or print is not
        // caught.
        if (id == saveButton) save();
        if (id == printButton) print();
    } catch (const std::bad_alloc&) {
        // Nothing may leave the dialog's procedure.
        access_.commands.reportError(files::outOfMemoryMessage);
    }
}

}  // namespace normaprofil::win32

#include "template_dialog.h"

#include <new>

#include "desktop.h"
#include "file_error.h"
#include "french_texts.h"
#include "sheet_printer.h"
#include "wide_text.h"

namespace normaprofil::win32 {
namespace {

// In dialog units: two rows of a label and its field, then the buttons.
DialogDesign templateDesign() {
    constexpr DWORD tab = WS_TABSTOP;
    return DialogDesign{
        texts::templateTitle,
        190,
        64,
        {
            {unnamedItem, L"STATIC", texts::chordLabel, SS_LEFT, 7, 9, 56, 8},
            {TemplateDialog::chordEdit, L"EDIT", "", tab | WS_BORDER | ES_AUTOHSCROLL, 66, 7, 117, 13},
            {unnamedItem, L"STATIC", texts::paperLabel, SS_LEFT, 7, 27, 56, 8},
            {TemplateDialog::paperList, L"COMBOBOX", "", tab | CBS_DROPDOWNLIST | WS_VSCROLL, 66, 25, 117, 60},
            {TemplateDialog::saveButton, L"BUTTON", texts::templateSaveButton, tab | BS_DEFPUSHBUTTON, 7, 44, 58, 14},
            {TemplateDialog::printButton, L"BUTTON", texts::templatePrintButton, tab | BS_PUSHBUTTON, 68, 44, 58, 14},
            {TemplateDialog::closeButton, L"BUTTON", texts::closeButton, tab | BS_PUSHBUTTON, 129, 44, 54, 14},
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
    SetWindowTextW(item(chordEdit), wideText(frenchMillimetres(settings.chord)).c_str());
    for (const window::PaperChoice& choice : window::paperChoices) {
        SendMessageW(item(paperList), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wideText(choice.label).c_str()));
    }
    SendMessageW(item(paperList), CB_SETCURSEL, window::paperIndex(settings.paper), 0);
}

Paper TemplateDialog::paper() const {
    const LRESULT chosen = SendMessageW(item(paperList), CB_GETCURSEL, 0, 0);
    const std::size_t index = chosen < 0 ? 0 : static_cast<std::size_t>(chosen);
    return window::paperChoices[index < window::paperChoices.size() ? index : 0].paper;
}

void TemplateDialog::save() { access_.commands.saveClick(shape_, name_, itemText(chordEdit), paper()); }

void TemplateDialog::print() {
    Win32SheetPrinter printer(access_.desktop, handle());
    access_.commands.printClick(shape_, name_, itemText(chordEdit), paper(), printer);
}

void TemplateDialog::command(int id, int notification) {
    if (notification != BN_CLICKED) return;
    try {
        if (id == saveButton) save();
        if (id == printButton) print();
    } catch (const std::bad_alloc&) {
        // Nothing may leave the dialog's procedure.
        access_.commands.reportError(files::outOfMemoryMessage);
    }
}

}  // namespace normaprofil::win32

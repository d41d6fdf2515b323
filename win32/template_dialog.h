#pragma once
// "Gabarit…": the dialog of the preview window, the Win32 front end of the
// template commands: the chord and the paper, "Enregistrer…" and
// "Imprimer…", which prints the commands' sheets at 1:1 through the
// system's print dialog.

#include <windows.h>

#include <string>

#include "modal_dialog.h"
#include "profile_figures.h"
#include "profile_template.h"
#include "template_commands.h"

namespace normaprofil::win32 {

class Desktop;

// What "Gabarit…" needs of the main window: its template commands, and the
// desktop for the print dialog. Both outlive the window.
struct TemplateAccess {
    window::TemplateCommands& commands;
    Desktop& desktop;
};

class TemplateDialog final : public ModalDialog {
public:
    // Its controls, in tab order; "Fermer" is Cancel.
    enum Item : int { chordEdit = 1001, paperList, saveButton, printButton, chordMessage, closeButton = IDCANCEL };

    // The template of `shape`, named `name` (code page 1252), opened on the
    // commands' settings.
    TemplateDialog(TemplateAccess access, ProfileShape shape, std::string name);

    // Opens the dialog over the preview window `owner`.
    bool open(HINSTANCE instance, HWND owner);

    void save();
    void print();

private:
    void opened() override;
    void command(int id, int notification) override;
    bool message(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    Paper paper() const;
    // Tints the chord's field and says what is wrong with it, as "Nervures…" shows a field.
    void showChord();

    TemplateAccess access_;
    ProfileShape shape_;
    std::string name_;
    bool wrong_ = false;
    HBRUSH wrongBrush_ = nullptr;
};

}  // namespace normaprofil::win32

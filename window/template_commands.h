#pragma once
// What the buttons of the preview's "Gabarit…" dialog do, for every front
// end: the chord typed and the paper chosen, kept while the program runs;
// "Enregistrer…" saves the template as the converter writes it, PDF, SVG or
// DXF by the name's extension; "Imprimer…" hands the same sheets to the
// front end's printer. Errors go through the main window's error report.

#include <optional>
#include <string_view>

#include "form_commands.h"
#include "port.h"
#include "profile_template.h"

namespace normaprofil::window {

struct TemplateSettings {
    double chord = 200;  // mm
    Paper paper = Paper::a4;
};

// The settings of "Enregistrer…"'s dialog.
const FileDialogSettings& templateDialogSettings();

class TemplateCommands {
public:
    // `port` and `form` must outlive the commands.
    TemplateCommands(Port& port, FormCommands& form);

    // What the dialog shows when it opens; updated by each click.
    TemplateSettings settings;
    FileDialog SaveDialog;

    // "Enregistrer…": the template of `shape` (named `name`, code page 1252)
    // at the chord typed (UTF-8), saved where the dialog says.
    void saveClick(const ProfileShape& shape, std::string_view name, std::string_view chordText, Paper paper);

    // "Imprimer…": the template and its sheets to print, or nothing once an
    // error has been reported.
    struct Print {
        ProfileTemplate tmpl;
        SheetLayout layout;
    };
    std::optional<Print> printClick(const ProfileShape& shape, std::string_view name, std::string_view chordText,
                                    Paper paper);

private:
    // The template at the chord typed, which the settings keep; throws CommandError.
    ProfileTemplate templateOf(const ProfileShape& shape, std::string_view name, std::string_view chordText,
                               Paper paper);

    Port& port_;
    FormCommands& form_;
};

}  // namespace normaprofil::window

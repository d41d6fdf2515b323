#pragma once
// What the buttons of the preview's "Gabarit…" dialog do, for every front
// end: the chord typed and the paper chosen, kept while the program runs;
// "Enregistrer…" saves the template as the converter writes it, PDF, SVG or
// DXF by the name's extension; "Imprimer…" hands the same sheets to the
// front end's printer. Errors go through the main window's error report.

#include <array>
#include <string>
#include <string_view>

#include "form_commands.h"
#include "port.h"
#include "profile_template.h"
#include "sheet_drawing.h"

namespace normaprofil::window {

struct TemplateSettings {
    double chord = 200;  // mm
    Paper paper = Paper::a4;
};

// The papers that the dialog offers, in its list's order, with their names.
struct PaperChoice {
    Paper paper;
    const char* label;
};
inline constexpr std::array<PaperChoice, 3> paperChoices{
    {{Paper::a4, "A4"}, {Paper::a3, "A3"}, {Paper::letter, "Letter"}}};
// The paper's place in that list.
std::size_t paperIndex(Paper paper);

// The settings of "Enregistrer…"'s dialog.
const FileDialogSettings& templateDialogSettings();

// A print job's name (code page 1252) from `name` (UTF-8), such as a
// profile's or a wing file's: what a print to a file proposes as the file's
// name, so every character that no file name may hold is replaced by '_'
// (a separator, "<>:\"|?*", a control character, one outside code page
// 1252), a point too, which would start an extension.
std::string printJobName(std::string_view name);

// What is wrong with the chord typed (UTF-8), in French; empty when right.
std::string chordError(std::string_view chordText);

class TemplateCommands {
public:
    // `port` and `form` must outlive the commands.
    TemplateCommands(Port& port, FormCommands& form);

    // What the dialog shows when it opens; updated by each click.
    TemplateSettings settings;
    FileDialog SaveDialog;

    // "Enregistrer…": the template of `shape` (named `name`, code page 1252)
    // at the chord typed (UTF-8, spaces around it ignored), saved where the
    // dialog says.
    void saveClick(const ProfileShape& shape, std::string_view name, std::string_view chordText, Paper paper);

    // "Imprimer…": the template at the chord typed, on the sheets of the
    // saved PDF, printed by `printer` once its dialog has said so.
    void printClick(const ProfileShape& shape, std::string_view name, std::string_view chordText, Paper paper,
                    SheetPrinter& printer);

    // The main window's error report, for what goes wrong around a click.
    void reportError(std::string_view message) { form_.reportError(message); }

private:
    // The template at the chord typed, which the settings keep; throws CommandError.
    ProfileTemplate templateOf(const ProfileShape& shape, std::string_view name, std::string_view chordText,
                               Paper paper);

    Port& port_;
    FormCommands& form_;
};

}  // namespace normaprofil::window

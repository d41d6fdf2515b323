#pragma once
// What the main window's buttons do, for every front end: each command in
// its order of steps, the dialogs' settings and the file each offers next
// time, the application title and the error report. The front end calls
// the handlers from its clicks and carries out the port's requests.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "command_run.h"
#include "french_texts.h"
#include "line_list.h"
#include "port.h"

namespace normaprofil::window {

// A file dialog of the window: its settings and the file last chosen in it,
// which it offers the next time.
class FileDialog {
public:
    explicit FileDialog(FileDialogSettings settings) : settings_(std::move(settings)) {}
    // True when the user chose a file; fileName() is then its full path.
    bool execute(Port& port);
    const std::string& fileName() const { return fileName_; }
    // The file to offer next time, as if it had been chosen.
    void setFileName(std::string fileName) { fileName_ = std::move(fileName); }
    const FileDialogSettings& settings() const { return settings_; }

private:
    FileDialogSettings settings_;
    std::string fileName_;
};

// The settings of "Lecture"'s and "Enregistrer"'s dialogs.
const FileDialogSettings& openDialogSettings();
const FileDialogSettings& saveDialogSettings();

// The notice of "Coller" for a clipboard without text (UTF-8).
inline constexpr std::string_view emptyClipboardMessage = texts::emptyClipboard;

// The program's name as message boxes show it: the file name without its
// folder ('/' or, on Windows, '\\' too), cut at its first point, every
// letter after the first in lower case. UTF-8 in and out; bytes that are
// not valid UTF-8 stay as they are.
std::string applicationTitle(std::string_view programPath);

class FormCommands {
public:
    // `port` must outlive the commands; `programPath` (UTF-8) gives the
    // application title.
    FormCommands(Port& port, std::string_view programPath);

    // "Quitter": closes the window; the window's close event then asks
    // closeRequested().
    void BtquitClick();
    // The window is about to close (by "Quitter", its close box or the
    // system): false when the user chose to keep it open, answering Annuler
    // to a question about work that closing would lose (the data area alone
    // is never asked about: it closes without a question).
    bool closeRequested();
    // What closing would lose beyond the data area, asked about first: true
    // to go on. Set by the dialogs' commands that keep settings.
    std::function<bool()> beforeClosing;
    // "Lecture": clears the data area, asks for a file and loads it.
    void BtlecClick();
    // "Coller": clears the data area and puts the clipboard's text there with
    // its line breaks made uniform, or shows the empty-clipboard notice.
    void BtpasteClick();
    // "Transformer": runs the transformation on the two areas' texts, writes
    // back what changed, enables "Enregistrer" after a run without
    // complaints, and keeps the last diagnostic in view.
    void BtverifClick();
    // "Enregistrer": asks for a name and saves the data area's text.
    void BtenrClick();
    // "Nettoyer", in the data area's context menu: makes every tab and
    // no-break space a space and removes the notes after the points, then
    // says what it did in one line, which starts the diagnostics area afresh
    // as a run does. "Enregistrer" stays as it is.
    void cleanDataArea();
    // Opens the file at `path` (UTF-8), given at start or dropped on the
    // window, as "Lecture" opens a file its dialog chose; the open dialog
    // offers it next time.
    void openListingFile(const std::string& path);

    // The file that the data area's text came from or went to: the one
    // "Lecture" or a drop loaded, or "Enregistrer" saved; empty once the
    // area is cleared for a load or a paste, until a file fills it.
    const std::string& dataFile() const { return dataFile_; }
    // Puts `listing`, read from `path`, in the data area as "Lecture" does;
    // the open dialog offers that file next time.
    void showListing(const std::string& path, const LineList& listing);
    // Whether the data area holds text that no file holds: typed, pasted or
    // transformed since it was last loaded or saved (an empty area holds none).
    bool dataUnsaved();
    // Before a command replaces the data area's text: when it is unsaved,
    // asks whether to save it first ("Oui" saves as "Enregistrer" does). True
    // to go on: saved, or "Non"; false for "Annuler" or a save not made.
    bool keepDataBeforeReplacing();

    // The caption of every message box.
    const std::string& applicationTitle() const { return title_; }
    // Shows an error: a modal box with the stop icon, the message with its
    // closing point, the application title as caption.
    void reportError(std::string_view message);
    // Runs one command of the window or of its dialogs; an error that ends
    // it goes to the error report. True when it ran to its end.
    template <class Command>
    bool run(Command&& command) {
        return runCommand(port_, title_, std::forward<Command>(command));
    }

    FileDialog OpenDialog1;  // "Lecture"'s dialog
    FileDialog SaveDialog1;  // "Enregistrer"'s dialog

private:
    void loadListingFile(const std::string& path);
    void clearDataArea();
    bool saveData();

    Port& port_;
    std::string title_;
    std::string dataFile_;
    std::string savedText_;  // the data area's text as last loaded or saved
};

}  // namespace normaprofil::window

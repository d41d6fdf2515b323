#pragma once
// What the window's commands ask of a front end (the Qt window, the Win32
// window, a test's script): the two text areas, the save button, the file
// dialogs, the message box, the clipboard and the busy cursor. Standard types
// only: paths and the texts that the program shows are UTF-8; the areas' and
// the clipboard's texts are code page 1252 bytes with CR LF line breaks.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace normaprofil::window {

// The two text areas: `Memo1` holds the listing, `Memo2` the diagnostics.
enum class Memo { Memo1, Memo2 };

// The stored settings of a file dialog.
struct FileDialogSettings {
    enum class Kind { Open, Save };
    Kind kind;
    std::string filterDescription;  // what the filter list shows (UTF-8)
    std::string filterPatterns;     // patterns separated by ';', such as "*.txt;*.dat"
    std::string defaultExtension;   // without its point; added to a name typed without one; may be empty
    // A save dialog asks before an existing file is replaced; "Enregistrer"
    // of the main window replaces it without a question.
    bool confirmOverwrite = false;
};

enum class MessageIcon { None, Stop };

// The answer to a question such as "Enregistrer les modifications de l'aile ?".
enum class Answer { yes, no, cancel };

class Port {
public:
    virtual ~Port() = default;

    // The area's whole text, byte for byte (code page 1252, CR LF).
    virtual std::string memoText(Memo memo) = 0;
    // Replaces the area's whole text; its caret goes to the start and its
    // view to the top. An empty text clears the area.
    virtual void setMemoText(Memo memo, std::string_view text) = 0;
    // Scrolls the area so that its first line is the first in view; the
    // text and the caret stay.
    virtual void scrollMemoToTop(Memo memo) = 0;
    // Puts the caret at the start of line `line` (counted from 0; a CR LF
    // ends a line) and scrolls the area as little as needed to show it.
    virtual void showMemoLine(Memo memo, std::size_t line) = 0;

    // The enabled state of the save button `Btenr`.
    virtual void setSaveEnabled(bool enabled) = 0;
    virtual bool saveEnabled() = 0;

    // Runs a file dialog modally, offering `offered` (empty: no file to
    // offer). The chosen file's full path, or nothing when the dialog was
    // cancelled or failed.
    virtual std::optional<std::string> runFileDialog(const FileDialogSettings& settings,
                                                     const std::string& offered) = 0;
    // A modal box with one OK button, which also answers Enter and Escape;
    // the text is shown as it is, never as markup.
    virtual void showMessage(std::string_view caption, std::string_view text, MessageIcon icon) = 0;
    // A modal box that asks `text` with the buttons "Oui", "Non" and
    // "Annuler" (Escape and the close box answer Annuler), "Oui" the default.
    virtual Answer askQuestion(std::string_view caption, std::string_view text) = 0;
    // The clipboard's plain text, or nothing when it holds no text.
    virtual std::optional<std::string> clipboardText() = 0;
    // Shows the busy cursor over the whole application, or the usual one again.
    virtual void setBusy(bool busy) = 0;
    // Closes the main window, which ends the program.
    virtual void closeWindow() = 0;
};

}  // namespace normaprofil::window

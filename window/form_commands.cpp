#include "form_commands.h"

#include <optional>

#include "file_error.h"
#include "file_io.h"
#include "line_breaks.h"
#include "line_list.h"
#include "listing_capacity.h"
#include "listing_cleaning.h"
#include "path_parts.h"
#include "transformation.h"
#include "utf8.h"

namespace normaprofil::window {
namespace {

// The lower-case letter of an upper-case one in the Latin, Greek and
// Cyrillic alphabets; any other character as it is.
char32_t lowerCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130) return U'i';
        if (c == 0x178) return 0xFF;
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (c == 0x138 || c == 0x149 || c == 0x17F) return c;
        return (c % 2 == (oddUpper ? 1u : 0u)) ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

}  // namespace

bool FileDialog::execute(Port& port) {
    std::optional<std::string> chosen = port.runFileDialog(settings_, fileName_);
    if (!chosen) return false;
    fileName_ = std::move(*chosen);
    return true;
}

const FileDialogSettings& openDialogSettings() {
    static const FileDialogSettings settings{FileDialogSettings::Kind::Open, texts::openFilter, "*.txt;*.dat", ""};
    return settings;
}

const FileDialogSettings& saveDialogSettings() {
    static const FileDialogSettings settings{FileDialogSettings::Kind::Save, texts::saveFilter, "*.dat", "dat"};
    return settings;
}

std::string applicationTitle(std::string_view programPath) {
    std::string_view name = text::lastPathPart(programPath);
    name = name.substr(0, name.find('.'));
    std::string title;
    // A byte that starts no valid UTF-8 character stays as it is.
    for (std::size_t i = 0; i < name.size();) {
        const text::Utf8Character c = text::utf8Character(name.substr(i));
        const std::size_t length = c.length == 0 ? 1 : c.length;
        if (i == 0 || c.length == 0) {
            title.append(name.substr(i, length));
        } else {
            text::appendUtf8(title, lowerCase(c.value));
        }
        i += length;
    }
    return title;
}

FormCommands::FormCommands(Port& port, std::string_view programPath)
    : OpenDialog1(openDialogSettings()),
      SaveDialog1(saveDialogSettings()),
      port_(port),
      title_(window::applicationTitle(programPath)) {}

void FormCommands::reportError(std::string_view message) { window::reportError(port_, title_, message); }

void FormCommands::BtquitClick() { port_.closeWindow(); }

bool FormCommands::closeRequested() { return !beforeClosing || beforeClosing(); }

bool FormCommands::dataUnsaved() {
    const std::string text = port_.memoText(Memo::Memo1);
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return false;
    return text != savedText_;
}

bool FormCommands::keepDataBeforeReplacing() {
    if (!dataUnsaved()) return true;
    switch (port_.askQuestion(title_, texts::saveDataQuestion)) {
    case Answer::yes: return saveData();
    case Answer::no: return true;
    case Answer::cancel: break;
    }
    return false;
}

void FormCommands::BtlecClick() {
    run([this] {
        // Before the dialog: the previous text is gone whatever follows.
        clearDataArea();
        if (!OpenDialog1.execute(port_)) return;
        loadListingFile(OpenDialog1.fileName());
    });
}

void FormCommands::openListingFile(const std::string& path) {
    run([this, &path] {
        clearDataArea();
        OpenDialog1.setFileName(path);
        loadListingFile(path);
    });
}

void FormCommands::loadListingFile(const std::string& path) {
    const BusyCursor busy(port_);
    // Never a pipe or a device, which could keep the window waiting.
    showListing(path, files::loadListing(path, files::Reach::regularFilesOnly));
}

void FormCommands::clearDataArea() {
    port_.setMemoText(Memo::Memo1, {});
    dataFile_.clear();
    savedText_.clear();
}

void FormCommands::showListing(const std::string& path, const LineList& listing) {
    savedText_ = listing.Text();
    port_.setMemoText(Memo::Memo1, savedText_);
    OpenDialog1.setFileName(path);
    dataFile_ = path;
}

void FormCommands::BtpasteClick() {
    run([this] {
        BusyCursor busy(port_);
        clearDataArea();
        const std::optional<std::string> text = port_.clipboardText();
        if (!text) {
            busy.end();
            port_.showMessage(title_, emptyClipboardMessage, MessageIcon::None);
            return;
        }
        // Line breaks made uniform as for a file, and the text cut at a NUL:
        // a clipboard's text may break its lines with LF alone.
        const std::string bytes = uniformText(*text);
        if (!files::fitsListingCapacity(bytes)) throw CommandError(std::string(files::textTooLargeMessage));
        port_.setMemoText(Memo::Memo1, bytes);
    });
}

void FormCommands::BtverifClick() {
    run([this] {
        const BusyCursor busy(port_);
        const std::string dataBefore = port_.memoText(Memo::Memo1);
        const std::string diagnosticsBefore = port_.memoText(Memo::Memo2);
        LineList dataLines(dataBefore);
        LineList diagnostics(diagnosticsBefore);
        // Saving is off from the start of every run, also when it fails halfway.
        port_.setSaveEnabled(false);
        const RunOutcome outcome = runTransformation(dataLines, diagnostics);
        // A result that the data area cannot take could be neither shown nor saved.
        if (!files::fitsListingCapacity(dataLines.textSize()))
            throw CommandError(std::string(files::textTooLargeMessage));
        if (outcome.succeeded) port_.setSaveEnabled(true);

        // Only a changed text goes back, so that an unchanged area keeps its
        // caret and its view.
        if (std::string dataAfter = dataLines.Text(); dataAfter != dataBefore)
            port_.setMemoText(Memo::Memo1, dataAfter);
        if (outcome.scrollDataToTop) port_.scrollMemoToTop(Memo::Memo1);
        if (std::string diagnosticsAfter = diagnostics.Text(); diagnosticsAfter != diagnosticsBefore) {
            port_.setMemoText(Memo::Memo2, diagnosticsAfter);
            // The last message in view, with as many before it as fit: the
            // caret on the last line, not on the empty one after its break.
            if (diagnostics.Count() > 0)
                port_.showMemoLine(Memo::Memo2, static_cast<std::size_t>(diagnostics.Count() - 1));
        }
    });
}

void FormCommands::cleanDataArea() {
    run([this] {
        const BusyCursor busy(port_);
        const std::string dataBefore = port_.memoText(Memo::Memo1);
        LineList data(dataBefore);
        const Cleaning cleaning = cleanListing(data);
        // An unchanged area keeps its caret and its view.
        if (std::string dataAfter = data.Text(); dataAfter != dataBefore) port_.setMemoText(Memo::Memo1, dataAfter);
        // The area afresh, as a run starts it: the line is about this listing.
        LineList diagnostics;
        diagnostics.Add(cleaningReport(cleaning));
        port_.setMemoText(Memo::Memo2, diagnostics.Text());
        port_.showMemoLine(Memo::Memo2, static_cast<std::size_t>(diagnostics.Count() - 1));
    });
}

void FormCommands::BtenrClick() { saveData(); }

bool FormCommands::saveData() {
    bool saved = false;
    run([this, &saved] {
        if (!SaveDialog1.execute(port_)) return;
        const BusyCursor busy(port_);
        std::string text = port_.memoText(Memo::Memo1);
        files::saveFile(SaveDialog1.fileName(), text, files::Reach::regularFilesOnly);
        dataFile_ = SaveDialog1.fileName();
        savedText_ = std::move(text);
        saved = true;
    });
    return saved;
}

}  // namespace normaprofil::window

/*
 * Carries out the template dialog's two buttons. Both go through templateOf, which reads the chord
 * and stores it with the paper in settings. Then one saves the converter's file where the save
 * dialog says, and the other hands the laid-out sheets to the front end's printer. Each click runs
 * inside form_.run, and nothing is written or printed when a dialog is cancelled.
 */
#include "template_commands.h"

#include <optional>
#include <string>

#include "cp1252.h"
#include "file_io.h"
#include "french_texts.h"
#include "template_writers.h"
#include "typed_numbers.h"
#include "utf8.h"

namespace normaprofil::window {
// A paper absent from paperChoices gets index 0, the first entry.
std::size_t paperIndex(Paper paper) {
    for (std::size_t i = 0; i < paperChoices.size(); ++i) {
        if (paperChoices[i].paper == paper) return i;
    }
    return 0;
}

const FileDialogSettings& templateDialogSettings() {
    static const FileDialogSettings settings{FileDialogSettings::Kind::Save, texts::templateFilter, "*.pdf;*.svg;*.dxf",
                                             "pdf", true};
    return settings;
}

std::string printJobName(std::string_view name) {
    std::string job;
    for (std::size_t i = 0; i < name.size();) {
        const text::Utf8Character c = text::utf8Character(name.substr(i));
        // An undecodable byte advances by one and yields one '_'. For example, "NACA 2412.dat"
        // becomes "NACA 2412_dat": the space is kept and the point is replaced.
        i += c.length == 0 ? 1 : c.length;
        const std::optional<unsigned char> byte = c.length == 0 ? std::nullopt : cp1252::fromUnicode(c.value);
        const bool refused = !byte || *byte < 0x20 || *byte == 0x7F ||
                             std::string_view("<>:\"/\\|?*.").find(static_cast<char>(*byte)) != std::string_view::npos;
        job += refused ? '_' : static_cast<char>(*byte);
    }
    return job;
}

std::string chordError(std::string_view chordText) {
    chordText = trimmedText(chordText);
    if (parseChord(chordText)) return {};
    return texts::badChord + std::string(chordText);
}

TemplateCommands::TemplateCommands(Port& port, FormCommands& form)
    : SaveDialog(templateDialogSettings()), port_(port), form_(form) {}

ProfileTemplate TemplateCommands::templateOf(const ProfileShape& shape, std::string_view name,
                                             std::string_view chordText, Paper paper) {
    // The paper is stored before the chord is read, so it is kept even when the chord is refused;
    // the chord is stored only when it parses.
    settings.paper = paper;
    chordText = trimmedText(chordText);
    const std::optional<double> chord = parseChord(chordText);
    if (!chord) throw CommandError(texts::badChord + std::string(chordText));
    settings.chord = *chord;
    return makeTemplate(shape, name, *chord);
}

void TemplateCommands::saveClick(const ProfileShape& shape, std::string_view name, std::string_view chordText,
                                 Paper paper) {
    form_.run([&] {
        const ProfileTemplate tmpl = templateOf(shape, name, chordText, paper);
        // The template is built before the dialog opens, so a bad chord is reported without asking
        // for a file.
        if (!SaveDialog.execute(port_)) return;
        const std::string& path = SaveDialog.fileName();
        const std::optional<TemplateFormat> format = templateFormatOf(path);
        if (!format) throw CommandError(texts::badTemplateExtension + path);
        const BusyCursor busy(port_);
        files::saveFile(path, templateFile(tmpl, *format, paper, name), files::Reach::regularFilesOnly);
    });
}

void TemplateCommands::printClick(const ProfileShape& shape, std::string_view name, std::string_view chordText,
                                  Paper paper, SheetPrinter& printer) {
    form_.run([&] {
        const ProfileTemplate tmpl = templateOf(shape, name, chordText, paper);
        // The layout comes first because its orientation opens the printer dialog and its size
        // goes to printPages.
        const SheetLayout layout = layoutSheets(tmpl, paper);
        if (!printer.choosePrinter(paper, layout.landscape, printJobName(cp1252::toUtf8(name)))) return;
        const BusyCursor busy(port_);
        printer.printPages(templatePages(tmpl, layout), layout.width, layout.height);
    });
}

}  // namespace normaprofil::window

#include "template_commands.h"

#include <string>

#include "file_io.h"
#include "french_texts.h"
#include "template_writers.h"
#include "typed_numbers.h"

namespace normaprofil::window {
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

TemplateCommands::TemplateCommands(Port& port, FormCommands& form)
    : SaveDialog(templateDialogSettings()), port_(port), form_(form) {}

ProfileTemplate TemplateCommands::templateOf(const ProfileShape& shape, std::string_view name,
                                             std::string_view chordText, Paper paper) {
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
        const SheetLayout layout = layoutSheets(tmpl, paper);
        if (!printer.choosePrinter(paper, layout.landscape, name)) return;
        const BusyCursor busy(port_);
        printer.printPages(templatePages(tmpl, layout), layout.width, layout.height);
    });
}

}  // namespace normaprofil::window

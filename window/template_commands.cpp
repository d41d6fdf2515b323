#include "template_commands.h"

#include <string>

#include "file_io.h"
#include "french_texts.h"
#include "template_writers.h"

namespace normaprofil::window {

const FileDialogSettings& templateDialogSettings() {
    static const FileDialogSettings settings{FileDialogSettings::Kind::Save, texts::templateFilter, "*.pdf;*.svg;*.dxf",
                                             "pdf"};
    return settings;
}

TemplateCommands::TemplateCommands(Port& port, FormCommands& form)
    : SaveDialog(templateDialogSettings()), port_(port), form_(form) {}

ProfileTemplate TemplateCommands::templateOf(const ProfileShape& shape, std::string_view name,
                                             std::string_view chordText, Paper paper) {
    settings.paper = paper;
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

std::optional<TemplateCommands::Print> TemplateCommands::printClick(const ProfileShape& shape, std::string_view name,
                                                                    std::string_view chordText, Paper paper) {
    std::optional<Print> print;
    form_.run([&] {
        ProfileTemplate tmpl = templateOf(shape, name, chordText, paper);
        SheetLayout layout = layoutSheets(tmpl, paper);
        print = Print{std::move(tmpl), std::move(layout)};
    });
    return print;
}

}  // namespace normaprofil::window

#include "template_commands.h"

#include <string>

#include "file_io.h"
#include "french_texts.h"
#include "template_writers.h"

namespace normaprofil::window {
namespace {

constexpr std::string_view noBreakSpace = "\u00A0";

bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The bytes of the white space that `text` starts or ends with: ASCII, or
// the no-break space that French typing puts beside numbers; 0 for none.
std::size_t spaceAtStart(std::string_view text) {
    if (!text.empty() && isAsciiSpace(text.front())) return 1;
    return text.starts_with(noBreakSpace) ? noBreakSpace.size() : 0;
}
std::size_t spaceAtEnd(std::string_view text) {
    if (!text.empty() && isAsciiSpace(text.back())) return 1;
    return text.ends_with(noBreakSpace) ? noBreakSpace.size() : 0;
}

// The chord as typed, without the white space around it.
std::string_view trimmed(std::string_view text) {
    while (const std::size_t n = spaceAtStart(text)) text.remove_prefix(n);
    while (const std::size_t n = spaceAtEnd(text)) text.remove_suffix(n);
    return text;
}

}  // namespace

std::size_t paperIndex(Paper paper) {
    for (std::size_t i = 0; i < paperChoices.size(); ++i) {
        if (paperChoices[i].paper == paper) return i;
    }
    return 0;
}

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
    chordText = trimmed(chordText);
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
        files::saveFile(path, templateFile(tmpl, *format, paper, name));
    });
}

void TemplateCommands::printClick(const ProfileShape& shape, std::string_view name, std::string_view chordText,
                                  Paper paper, SheetPrinter& printer) {
    form_.run([&] {
        const ProfileTemplate tmpl = templateOf(shape, name, chordText, paper);
        const SheetLayout layout = layoutSheets(tmpl, paper);
        if (!printer.choosePrinter(paper, layout.landscape, name)) return;
        const BusyCursor busy(port_);
        printer.printSheets(tmpl, layout);
    });
}

}  // namespace normaprofil::window

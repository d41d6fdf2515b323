// The template dialog's commands against a scripted front end: the saved
// file is the converter's writer's by the name's extension, a wrong chord,
// name or save goes through the error report, the settings are kept, and
// the print gets the same sheets.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "form_commands.h"
#include "support/scratch_folder.h"
#include "support/scripted_port.h"
#include "support/scripted_printer.h"
#include "support/test_files.h"
#include "template_commands.h"
#include "template_writers.h"

namespace normaprofil::window {
namespace {

namespace fs = std::filesystem;
using normaprofil::testing::readFile;
using normaprofil::testing::ScriptedPort;
using normaprofil::testing::ScriptedPrinter;

// A five-point listing with a title line and CRLF endings.
const std::string listing =
    "Profil A\r\n1.00000 0.00000\r\n0.50000 0.05000\r\n0.00000 0.00000\r\n"
    "0.50000 -0.02500\r\n1.00000 0.00000\r\n";

// One scripted port is shared by FormCommands and TemplateCommands; it records dialogs, events and
// messages and answers from queues. Members are built in the order declared, so scratch must come
// before dir, and port before form and commands, which take it.
class TemplateCommandsTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const {
        // Going through u8string returns the path as UTF-8 bytes, whatever the native narrow
        // encoding is.
        const std::u8string text = (dir / name).u8string();
        return std::string(text.begin(), text.end());
    }

    normaprofil::testing::ScratchFolder scratch{"template-commands"};
    const fs::path dir = scratch.path();
    ScriptedPort port;
    FormCommands form{port, "/usr/bin/normaprofil"};
    TemplateCommands commands{port, form};
    const ProfileShape shape = readProfile(LineList(listing));
};

// The format is picked by the name's extension regardless of case ("t.Svg" is SVG), and the file
// must equal templateFile's output byte for byte.
TEST_F(TemplateCommandsTest, SavesTheWritersFileByTheNamesExtension) {
    const ProfileTemplate tmpl = makeTemplate(shape, "Profil A", 187.5);
    struct Case {
        const char* name;
        TemplateFormat format;
    };
    for (const Case c :
         {Case{"t.pdf", TemplateFormat::pdf}, Case{"t.Svg", TemplateFormat::svg}, Case{"t.dxf", TemplateFormat::dxf}}) {
        SCOPED_TRACE(c.name);
        // Each case queues one dialog answer; the busy cursor shows only around the write, after
        // the dialog.
        port.dialogAnswers.push_back(path(c.name));
        port.events.clear();
        commands.saveClick(shape, "Profil A", "187,5", Paper::a3);
        EXPECT_EQ(readFile(dir / c.name), templateFile(tmpl, c.format, Paper::a3, "Profil A"));
        EXPECT_EQ(port.events, (std::vector<std::string>{"dialog", "busy", "idle"}));
    }
    EXPECT_TRUE(port.messages.empty());
    ASSERT_EQ(port.dialogs.size(), 3u);
    // The dialog offers all three patterns with pdf as the default; the first offer is empty, and
    // later ones offer the name chosen before.
    EXPECT_EQ(port.dialogs[0].settings.filterPatterns, "*.pdf;*.svg;*.dxf");
    EXPECT_EQ(port.dialogs[0].settings.defaultExtension, "pdf");
    EXPECT_EQ(port.dialogs[0].offered, "");
    EXPECT_EQ(port.dialogs[2].offered, path("t.Svg"));  // the last name chosen
    // The chord and paper of a successful save are kept in the settings.
    EXPECT_EQ(commands.settings.chord, 187.5);
    EXPECT_EQ(commands.settings.paper, Paper::a3);
}

TEST_F(TemplateCommandsTest, ErrorsGoThroughTheReport) {
    struct Case {
        const char* what;
        std::string chord;
        std::optional<std::string> answer;
        std::string listing;
        std::string message;
    };
    const std::string missing = path("missing/t.pdf");
    // The chord cases queue no answer, because the chord is refused before any dialog; a one-point
    // listing has no x range and so no template.
    const Case cases[] = {
        {"a chord of 0",
         "0",
         {},
         listing,
         "La corde doit \u00EAtre un nombre positif de millim\u00E8tres, au plus 10000 : 0."},
        {"a chord in words",
         "deux cents",
         {},
         listing,
         "La corde doit \u00EAtre un nombre positif de millim\u00E8tres, au plus 10000 : deux cents."},
        {"another extension", "200", path("t.txt"), listing,
         "Le nom du gabarit doit finir par .pdf, .svg ou .dxf : " + path("t.txt") + "."},
        {"no x range",
         "200",
         {},
         "P\r\n1.00000 0.00000\r\n",
         "Pas de gabarit : les points du profil n'ont pas d'\u00E9tendue en x."},
        {"a missing folder (the window names no cause)", "200", missing, listing,
         "Ne peut cr\u00E9er le fichier " + missing + "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        port.messages.clear();
        if (c.answer) port.dialogAnswers.push_back(*c.answer);
        commands.saveClick(readProfile(LineList(c.listing)), "P", c.chord, Paper::a4);
        // Every error is one Stop message with the "normaprofil" caption, and the busy cursor is
        // off again afterwards.
        ASSERT_EQ(port.messages.size(), 1u);
        EXPECT_EQ(port.messages[0].caption, "normaprofil");
        EXPECT_EQ(port.messages[0].text, c.message);
        EXPECT_EQ(port.messages[0].icon, MessageIcon::Stop);
        EXPECT_FALSE(port.busy);
    }
    // Only the names asked for; the chords were refused before any dialog.
    EXPECT_EQ(port.dialogs.size(), 2u);
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(TemplateCommandsTest, PrintsTheSheetsOfTheSavedPdfOnceItsDialogSaysSo) {
    ScriptedPrinter printer(port);
    commands.printClick(shape, "Profil A", " 600 ", Paper::a4, printer);
    const SheetLayout layout = layoutSheets(makeTemplate(shape, "Profil A", 600), Paper::a4);
    // The print dialog comes first, and printing happens only while the cursor is busy; the
    // printer gets the layout's three A4 pages, orientation and size.
    EXPECT_EQ(port.events, (std::vector<std::string>{"print dialog", "busy", "print (busy)", "idle"}));
    EXPECT_EQ(printer.paper, Paper::a4);
    EXPECT_EQ(printer.landscape, layout.landscape);
    EXPECT_EQ(printer.name, "Profil A");
    ASSERT_TRUE(printer.printed);
    EXPECT_EQ(printer.printed->size(), 3u);
    EXPECT_EQ(printer.printed->size(), layout.sheets.size());
    EXPECT_EQ(printer.width, layout.width);
    EXPECT_EQ(printer.height, layout.height);
    // The chord line of the template that the pages show.
    double chord = 0;
    // The widest chord-layer line on the first page must be 600 mm, so pages are printed at the
    // template's own size.
    for (const TemplateLine& line : printer.printed->at(0).shares.at(0).drawing.lines) {
        if (line.layer == TemplateLayer::chord) chord = std::max(chord, line.points.back().x - line.points.front().x);
    }
    EXPECT_NEAR(chord, 600, 1e-9);
    EXPECT_EQ(commands.settings.chord, 600);
    EXPECT_TRUE(port.messages.empty());

    // Cancelled: nothing printed, nothing said.
    port.events.clear();
    printer.printed.reset();
    // When the print dialog is cancelled, nothing turns busy, nothing prints and nothing is said.
    printer.answer = false;
    commands.printClick(shape, "Profil A", "\u00A0300\u00A0", Paper::a3, printer);
    EXPECT_EQ(port.events, (std::vector<std::string>{"print dialog"}));
    EXPECT_FALSE(printer.printed);
    EXPECT_TRUE(port.messages.empty());

    // A printer that fails is reported, without the busy cursor.
    port.events.clear();
    printer.answer = true;
    // A failing printer is reported only after the idle event.
    printer.fails = true;
    commands.printClick(shape, "Profil A", "300", Paper::a3, printer);
    EXPECT_EQ(port.events, (std::vector<std::string>{"print dialog", "busy", "print (busy)", "idle", "message"}));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, "L'impression a \u00E9chou\u00E9.");

    // A wrong chord opens no print dialog and is not kept.
    port.events.clear();
    port.messages.clear();
    // A chord of -1 is refused before the print dialog and leaves the kept chord at 300 from the
    // failed print, yet the letter paper is still kept.
    commands.printClick(shape, "Profil A", "-1", Paper::letter, printer);
    EXPECT_EQ(port.events, (std::vector<std::string>{"message"}));
    EXPECT_EQ(commands.settings.chord, 300);
    EXPECT_EQ(commands.settings.paper, Paper::letter);
}

}  // namespace
}  // namespace normaprofil::window

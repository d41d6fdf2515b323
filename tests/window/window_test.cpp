// The window commands against a scripted front end: each command's steps and
// their order, its failures and what they leave, the dialogs' settings and
// the file each offers next time, the title and error-report rules, and the
// text areas' code page mapping.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "area_text.h"
#include "form_commands.h"
#include "support/latin1.h"
#include "support/scratch_folder.h"
#include "support/scripted_port.h"
#include "support/test_files.h"

namespace normaprofil::window {
namespace {

namespace fs = std::filesystem;
using normaprofil::testing::pathOf;
using normaprofil::testing::ScriptedPort;
using normaprofil::testing::utf8;
using Events = std::vector<std::string>;

// The path handed to every FormCommands here; by the first ApplicationTitle case it yields
// "normaprofil", the caption each message box is checked against.
const std::string programPath = "/usr/bin/normaprofil";
const std::string title = "normaprofil";

// A listing that starts at the leading edge, with LF breaks, and what a
// successful run makes of it.
const std::string leadingEdgeFile =
    "Profil A\n4 4\n\n0.0 0.0\n0.25 0.06\n0.5 0.05\n1.0 0.0\n\n0.0 0.0\n0.25 -0.06\n0.5 -0.05\n1.0 0.0\n";
// The same listing as leadingEdgeFile with each LF made CR LF, which is what reading the file must
// put in Memo1; the transformation tests also start from it.
const std::string leadingEdgeArea =
    "Profil A\r\n4 4\r\n\r\n0.0 0.0\r\n0.25 0.06\r\n0.5 0.05\r\n1.0 0.0\r\n\r\n0.0 0.0\r\n0.25 -0.06\r\n"
    "0.5 -0.05\r\n1.0 0.0\r\n";
// The data area a successful run leaves: the "4 4" line and the blank separators go, the upper
// surface is listed from x 1.0 down to 0.0, then the lower surface without its first point (the
// shared 0.0 0.0), so 4 + 3 = 7 points, each number with five decimals.
const std::string transformed =
    "Profil A\r\n1.00000 0.00000\r\n0.50000 0.05000\r\n0.25000 0.06000\r\n0.00000 0.00000\r\n0.25000 -0.06000\r\n"
    "0.50000 -0.05000\r\n1.00000 0.00000\r\n";
// Code page 1252 bytes; each "\xE9" ends its literal because the next letter "e" is a hex digit
// and would otherwise join the escape.
const std::string successDiagnostics =
    "coordonn\xE9"
    "es x extrados tri\xE9"
    "es 1.0 --> 0.0\r\nLa transformation s'est bien d\xE9roul\xE9"
    "e.\r\n"
    "Le nom du profil en ligne 1 est modifiable\r\nVous pouvez enregistrer le fichier dans le dossier airfoil\r\n";

// A second run on the result finds its upper surface in order.
const std::string secondRunDiagnostics = successDiagnostics.substr(successDiagnostics.find("\r\n") + 2);

// The tests name their files in UTF-8, as the window commands do.
void writeFile(const std::string& path, const std::string& bytes) { testing::writeFile(pathOf(path), bytes); }
// Both helpers go through pathOf, so a UTF-8 name such as "start é.dat" reaches the same file the
// commands open.
std::string readFile(const std::string& path) { return testing::readFile(pathOf(path)); }

// Each test gets a fresh port, commands bound to it and a scratch folder, so no dialog answer,
// area text or file carries over between tests.
class WindowCommands : public ::testing::Test {
protected:
    // Joins the scratch folder, in UTF-8, and the name with '/'; the file need not exist, which
    // the "missing" cases rely on.
    std::string path(const std::string& name) const { return utf8(dir_) + "/" + name; }
    // Writes first and then returns the path, so one expression both creates the file and gives
    // the name a dialog answer will hold.
    std::string file(const std::string& name, const std::string& bytes) const {
        writeFile(path(name), bytes);
        return path(name);
    }
    // The events since the last call, which are then forgotten.
    Events takeEvents() { return std::exchange(port.events, {}); }

    // Declared before commands, since members are built in declaration order and commands takes
    // the port by reference in its initializer.
    ScriptedPort port;
    FormCommands commands{port, programPath};

private:
    // Must stay declared before dir_, whose initializer reads scratch_.path().
    normaprofil::testing::ScratchFolder scratch_{"window"};
    const fs::path dir_ = scratch_.path();
};

// One fixture serves every case, so each iteration resets both areas, the save flag and the
// messages, and takeEvents at the end drains the events it caused.
TEST_F(WindowCommands, Lecture) {
    struct Case {
        const char* what;
        std::optional<std::string> fileBytes;  // nothing: no such file
        bool cancel;
        std::string data;
        std::string message;  // "" for none; PATH stands for the file's path
    };
    // 33 MiB, that is 34,603,008 bytes, which the command refuses with the capacity message.
    const std::string big(33 * 1024 * 1024, 'x');
    // "a\rb\n\rc" shows that a lone CR and a lone LF each become CR LF, so an LF followed by a CR
    // gives two breaks; the five-argument string keeps the bytes after NUL, which a plain literal
    // would drop.
    const Case cases[] = {
        {"cancelled", std::nullopt, true, "", ""},
        {"LF breaks made CR LF", leadingEdgeFile, false, leadingEdgeArea, ""},
        {"lone CR and LF CR", std::string("a\rb\n\rc"), false, "a\r\nb\r\n\r\nc", ""},
        {"empty file", std::string(), false, "", ""},
        {"cut at NUL", std::string("ab\0cd", 5), false, "ab", ""},
        {"missing", std::nullopt, false, "", "Ne peut ouvrir le fichier PATH."},
        {"too large", big, false, "", "Le texte d\u00E9passe la capacit\u00E9 du m\u00E9mo."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        port.memo1 = "old text\r\n";
        port.memo2 = "earlier\r\n";
        port.save = true;
        // Either a file created with the case's bytes or a name never written, which gives the
        // "missing" case.
        const std::string chosen = c.fileBytes ? file("in.dat", *c.fileBytes) : path("missing.dat");
        // One answer per dialog, taken in order; nullopt stands for the user cancelling.
        port.dialogAnswers = {c.cancel ? std::nullopt : std::optional(chosen)};
        port.messages.clear();
        commands.BtlecClick();

        EXPECT_EQ(port.memo1, c.data);
        EXPECT_EQ(port.memo2, "earlier\r\n");
        EXPECT_TRUE(port.save);
        std::string message = c.message;
        // Only the first "PATH" is replaced, and the messages hold a single one.
        if (const auto at = message.find("PATH"); at != std::string::npos) message.replace(at, 4, chosen);
        if (message.empty()) {
            EXPECT_TRUE(port.messages.empty());
        } else {
            ASSERT_EQ(port.messages.size(), 1u);
            EXPECT_EQ(port.messages[0].text, message);
            EXPECT_EQ(port.messages[0].caption, title);
            EXPECT_EQ(port.messages[0].icon, MessageIcon::Stop);
            // The box is shown after the busy cursor is gone, so it is not under the wait cursor.
            EXPECT_FALSE(port.messages[0].busy);
        }
        // Cleared before the dialog, loaded under the busy cursor after it.
        Events expected{"set Memo1", "dialog"};
        // Worked traces: cancelled gives set Memo1, dialog; success gives set Memo1, dialog, busy,
        // set Memo1, idle; the missing file gives set Memo1, dialog, busy, idle, message, since a
        // failed read does not set the area again.
        if (!c.cancel) expected.insert(expected.end(), {"busy"});
        if (!c.cancel && message.empty()) expected.insert(expected.end(), {"set Memo1"});
        if (!c.cancel) expected.insert(expected.end(), {"idle"});
        if (!message.empty()) expected.push_back("message");
        EXPECT_EQ(takeEvents(), expected);
        // The dialog itself is shown without the busy cursor.
        EXPECT_FALSE(port.dialogs.back().busy);
    }
}

// Six dialogs are traced: open offers "" then a.dat; save offers "", one.dat, and one.dat again
// since the cancel kept it; openListingFile(b) then sets the open dialog's name without a dialog,
// so the last open offers b.dat.
TEST_F(WindowCommands, DialogsOfferTheirOwnLastFile) {
    const std::string a = file("a.dat", "a\n");
    // Two answers for two reads: the first loads a.dat, the second is cancelled.
    port.dialogAnswers = {a, std::nullopt};
    commands.BtlecClick();
    commands.BtlecClick();  // cancelled: still offers a.dat next time
    port.dialogAnswers = {path("one.dat"), std::nullopt, path("two.dat")};
    commands.BtenrClick();
    commands.BtenrClick();
    commands.BtenrClick();
    const std::string b = file("b.dat", "b\n");
    commands.openListingFile(b);  // a file given at start or dropped
    port.dialogAnswers = {std::nullopt};
    commands.BtlecClick();

    // Only the BtlecClick and BtenrClick calls ask a dialog, openListingFile none: 3 + 2 + 1 = 6.
    ASSERT_EQ(port.dialogs.size(), 6u);
    const std::string offered[] = {"", a, "", path("one.dat"), path("one.dat"), b};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(port.dialogs[i].offered, offered[i]) << "dialog " << i;
    EXPECT_EQ(commands.OpenDialog1.fileName(), b);
    EXPECT_EQ(commands.SaveDialog1.fileName(), path("two.dat"));
    // The second read cleared Memo1 before its dialog was cancelled, so both saves wrote an empty
    // area.
    EXPECT_EQ(readFile(path("two.dat")), "");  // the data area was empty once the dialog was cancelled

    // dialogs[0] is the first open dialog and dialogs[2] the first save dialog; only the save
    // dialog has a default extension.
    const FileDialogSettings& open = port.dialogs[0].settings;
    EXPECT_EQ(open.kind, FileDialogSettings::Kind::Open);
    EXPECT_EQ(open.filterDescription, "Fichiers Texte ou Dat (*.txt, *.dat)");
    EXPECT_EQ(open.filterPatterns, "*.txt;*.dat");
    EXPECT_EQ(open.defaultExtension, "");
    const FileDialogSettings& save = port.dialogs[2].settings;
    EXPECT_EQ(save.kind, FileDialogSettings::Kind::Save);
    EXPECT_EQ(save.filterDescription, "Fichier dat");
    EXPECT_EQ(save.filterPatterns, "*.dat");
    EXPECT_EQ(save.defaultExtension, "dat");
}

// A file named at start or dropped is read like a chosen one but without any dialog, and the open
// dialog remembers it even when it is missing.
TEST_F(WindowCommands, OpeningAStartOrDroppedFile) {
    struct Case {
        const char* what;
        bool exists;
        std::string data;
        bool failed;
    };
    const Case cases[] = {
        {"a listing", true, "Profil\r\n0.5 0.1\r\n", false},
        {"missing", false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        port.memo1 = "old\r\n";
        port.messages.clear();
        // The "é" in the name checks that a UTF-8 path reaches the file.
        const std::string named = c.exists ? file("start \u00E9.dat", "Profil\n0.5 0.1\n") : path("gone.dat");
        commands.openListingFile(named);
        EXPECT_EQ(port.memo1, c.data);
        EXPECT_TRUE(port.dialogs.empty());  // no dialog is asked
        EXPECT_EQ(commands.OpenDialog1.fileName(), named);
        ASSERT_EQ(port.messages.size(), c.failed ? 1u : 0u);
        if (c.failed) {
            EXPECT_EQ(port.messages[0].text, "Ne peut ouvrir le fichier " + named + ".");
        }
        // Events are not checked here; they are drained so they do not pile up across cases.
        takeEvents();
    }
}

// A clipboard with no text gives an information box (MessageIcon::None), while empty text is
// simply an empty area; only the capacity error carries the stop icon.
TEST_F(WindowCommands, Coller) {
    struct Case {
        const char* what;
        std::optional<std::string> clipboard;
        std::string data;
        std::string message;
        MessageIcon icon;
    };
    const std::string big(33 * 1024 * 1024, 'x');
    const Case cases[] = {
        {"no text", std::nullopt, "", "Presse-Papiers vide ou ne contenant pas de fichier texte", MessageIcon::None},
        {"empty text", std::string(), "", "", MessageIcon::None},
        {"LF breaks made CR LF", std::string("Profil\n0.5 0.1\n"), "Profil\r\n0.5 0.1\r\n", "", MessageIcon::None},
        {"lone CR", std::string("a\rb"), "a\r\nb", "", MessageIcon::None},
        {"cut at NUL", std::string("ab\0cd", 5), "ab", "", MessageIcon::None},
        {"too large", big, "", "Le texte d\u00E9passe la capacit\u00E9 du m\u00E9mo.", MessageIcon::Stop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        port.memo1 = "old\r\n";
        port.memo2 = "earlier\r\n";
        port.save = true;
        // nullopt means the clipboard holds no text at all, unlike an empty string.
        port.clipboard = c.clipboard;
        port.messages.clear();
        commands.BtpasteClick();
        EXPECT_EQ(port.memo1, c.data);
        EXPECT_EQ(port.memo2, "earlier\r\n");
        EXPECT_TRUE(port.save);
        if (c.message.empty()) {
            EXPECT_TRUE(port.messages.empty());
        } else {
            ASSERT_EQ(port.messages.size(), 1u);
            EXPECT_EQ(port.messages[0].text, c.message);
            EXPECT_EQ(port.messages[0].caption, title);
            EXPECT_EQ(port.messages[0].icon, c.icon);
            EXPECT_FALSE(port.messages[0].busy);  // the box waits for the user
        }
        // Every paste starts with the busy cursor, even one that ends in a message.
        EXPECT_EQ(takeEvents().front(), "busy");
        // The cursor is back to normal after each case, including the failing ones.
        EXPECT_FALSE(port.busy);
    }
}

// Each run starts with save off; "save on" appears only after a run without complaints, and the
// set events appear only when a text changes.
TEST_F(WindowCommands, Transformer) {
    struct Case {
        const char* what;
        std::string data;
        std::string diagnostics;
        std::string dataAfter;
        std::string diagnosticsAfter;
        Events events;  // between the busy cursor's coming and going
    };
    // The last event names the last diagnostics line counted from 0: the four lines of
    // successDiagnostics give 3, the two complaint lines give 1, the single empty-area line gives
    // 0.
    const Case cases[] = {
        {"a listing",
         leadingEdgeArea,
         "Diagnostics\r\n",
         transformed,
         successDiagnostics,
         {"save off", "save on", "set Memo1", "top Memo1", "set Memo2", "line Memo2 3"}},
        // The texts are already the result: nothing goes back, the view still goes to the top.
        {"a second run",
         transformed,
         secondRunDiagnostics,
         transformed,
         secondRunDiagnostics,
         {"save off", "save on", "top Memo1"}},
        {"complaints",
         "name\r\nx\r\n1 0\r\na b\r\n",
         "Diagnostics\r\n",
         "name\r\n1.00000 0.00000\r\na b\r\n1.00000 0.00000\r\n",
         "ligne n\xB0"
         "3 valeur x non num\xE9"
         "rique\r\nligne n\xB0"
         "3 valeur y non num\xE9"
         "rique\r\n",
         {"save off", "set Memo1", "top Memo1", "set Memo2", "line Memo2 1"}},
        {"an empty data area",
         "",
         "Diagnostics\r\n",
         "",
         "Presse papier vide ou Fichier vide\r\n",
         {"save off", "set Memo2", "line Memo2 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture persists across cases, so each one sets both areas and re-enables save
        // before the run.
        port.memo1 = c.data;
        port.memo2 = c.diagnostics;
        port.save = true;
        commands.BtverifClick();
        EXPECT_EQ(port.memo1, c.dataAfter);
        EXPECT_EQ(port.memo2, c.diagnosticsAfter);
        // The case lists only what lies between busy and idle; the ends are added here.
        Events expected{"busy"};
        expected.insert(expected.end(), c.events.begin(), c.events.end());
        expected.push_back("idle");
        EXPECT_EQ(takeEvents(), expected);
        EXPECT_TRUE(port.messages.empty());
    }
}

// Each "1 0" becomes 17 bytes: the result would not fit the data area, so
// the run ends with the capacity error, leaves both areas as they were and
// nothing to save.
TEST_F(WindowCommands, TransformerWhoseResultExceedsTheCapacity) {
    // Input is 3 + 2,000,000 × 5 = 10,000,003 bytes; the points alone would print as at least
    // 2,000,000 × 17 = 34,000,000 bytes.
    std::string listing = "P\r\n";
    for (int i = 0; i < 2'000'000; ++i) listing += "1 0\r\n";
    port.memo1 = listing;
    port.memo2 = "Diagnostics\r\n";
    port.save = true;
    commands.BtverifClick();
    EXPECT_EQ(port.memo1, listing);
    EXPECT_EQ(port.memo2, "Diagnostics\r\n");
    // The run turned save off at its start and, having failed, leaves it off.
    EXPECT_FALSE(port.save);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, "Le texte d\u00E9passe la capacit\u00E9 du m\u00E9mo.");
    EXPECT_EQ(port.messages[0].icon, MessageIcon::Stop);
}

// "Nettoyer": tabs and no-break spaces become spaces, the lines after the
// last point go, and one line says so after what the diagnostics held.
// A line is a point when the run would read it as two numbers; the name,
// the first line that is not blank, never counts.
TEST_F(WindowCommands, Nettoyer) {
    // The first "rien à changer" cases show that a listing with no point, or whose only numeric
    // line is its name, is left as it was.
    struct Case {
        const char* what;
        std::string data;
        std::string dataAfter;  // the same text: the area is not set
        std::string report;     // UTF-8, after "Nettoyage : "
    };
    // Three points, so every line after them is either blank or a note.
    const std::string points = "1 0\r\n0 0\r\n1 0\r\n";
    // One byte of code page 1252, not the two-byte UTF-8 form.
    const std::string nbsp = "\xA0";  // code page 1252
    // "12 2003" reads as two numbers, so it becomes the last point and only "Re 100000" goes; "1 0
    // fin" has three fields and is a note.
    const Case cases[] = {
        {"tabs between and around fields", "name\r\n\t1.0\t0.0\t\r\n0.5\t 0.05\r\n",
         "name\r\n 1.0 0.0 \r\n0.5  0.05\r\n", "4 tabulations remplacées"},
        {"a tab-only line", "name\r\n1 0\r\n\t\r\n0 0\r\n", "name\r\n1 0\r\n \r\n0 0\r\n", "1 tabulation remplacée"},
        {"no-break spaces", "name" + nbsp + "X\r\n1" + nbsp + "0\r\n0 " + nbsp + nbsp + "0\r\n",
         "name X\r\n1 0\r\n0   0\r\n", "4 espaces insécables remplacés"},
        {"one no-break space", "name\r\n1" + nbsp + "0\r\n", "name\r\n1 0\r\n", "1 espace insécable remplacé"},
        {"notes after the points", "name\r\n" + points + "Source : www.example.org\r\n10/01/03\r\n",
         "name\r\n" + points, "2 lignes de notes retirées après les points"},
        {"blank lines among the notes", "name\r\n" + points + "\r\nnote a\r\n   \r\nnote b\r\n\r\n",
         "name\r\n" + points, "2 lignes de notes retirées après les points"},
        {"one note without a final break", "name\r\n1 0\r\n  0.5   0.05 \r\nfin", "name\r\n1 0\r\n  0.5   0.05 \r\n",
         "1 ligne de notes retirée après les points"},
        {"blank lines alone after the points", "name\r\n" + points + "\r\n  \r\n", "name\r\n" + points,
         "2 lignes vides retirées après les points"},
        {"a note that reads as a point", "name\r\n" + points + "note\r\n12 2003\r\nRe 100000\r\n",
         "name\r\n" + points + "note\r\n12 2003\r\n", "1 ligne de notes retirée après les points"},
        {"a point that holds more than two fields", "name\r\n" + points + "1 0 fin\r\n", "name\r\n" + points,
         "1 ligne de notes retirée après les points"},
        {"tabs and notes", "HN\tX\r\n1.0\t0.0\r\n0 0\r\n1 0\r\nProfiltyp:\tProfil\r\n",
         "HN X\r\n1.0 0.0\r\n0 0\r\n1 0\r\n", "3 tabulations remplacées, 1 ligne de notes retirée après les points"},
        {"all three", "N\r\n1\t0\r\n1" + nbsp + "0\r\nnote\r\n", "N\r\n1 0\r\n1 0\r\n",
         "1 tabulation remplacée, 1 espace insécable remplacé, 1 ligne de notes retirée après les points"},
        {"nothing to change", "name\r\n" + points, "name\r\n" + points, "rien à changer"},
        {"no point at all", "Notes\r\nSource : x\r\n\r\nabc", "Notes\r\nSource : x\r\n\r\nabc", "rien à changer"},
        {"no point, with a tab", "a\tb\r\nc\r\n", "a b\r\nc\r\n", "1 tabulation remplacée"},
        {"a name that reads as a point", "\r\n  \r\n0.5 0.5\r\nnote\r\n", "\r\n  \r\n0.5 0.5\r\nnote\r\n",
         "rien à changer"},
        {"the data area right after start", "\r\n", "\r\n", "rien à changer"},
        {"an empty data area", "", "", "rien à changer"},
    };
    // Each case runs with save both disabled and enabled, and cleaning must leave it as it found
    // it.
    for (const bool saveEnabled : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            port.memo1 = c.data;
            port.memo2 = "Diagnostics\r\n";
            port.save = saveEnabled;
            commands.cleanDataArea();
            EXPECT_EQ(port.memo1, c.dataAfter);
            // The report is written in UTF-8 here and converted to the area's code page 1252 bytes
            // before comparing.
            EXPECT_EQ(port.memo2, normaprofil::test::cp1252("Nettoyage : " + c.report) + "\r\n");
            Events expected{"busy"};
            // Memo1 is set only when cleaning changed it; Memo2 is always set.
            if (c.dataAfter != c.data) expected.push_back("set Memo1");
            expected.insert(expected.end(), {"set Memo2", "line Memo2 0", "idle"});
            EXPECT_EQ(takeEvents(), expected);
            EXPECT_EQ(port.save, saveEnabled);
            EXPECT_TRUE(port.messages.empty());
        }
    }
    // The area starts afresh, as a run starts it, whatever it held: the line
    // is about this listing, not under the previous one's messages.
    port.memo1 = "name\r\n1\t0\r\n";
    // Memo2 holds an earlier run's line and an unfinished typed line; both are replaced, not
    // appended to.
    port.memo2 = "coordonnées x extrados triées 1.0 --> 0.0\r\ntyped";
    commands.cleanDataArea();
    EXPECT_EQ(port.memo2, normaprofil::test::cp1252("Nettoyage : 1 tabulation remplacée") + "\r\n");
}

// Saving writes the area's bytes as they are, and neither a cancel nor a failure touches the areas
// or the save button.
TEST_F(WindowCommands, Enregistrer) {
    struct Case {
        const char* what;
        std::optional<std::string> name;  // nothing: cancelled
        std::string data;
        std::string message;  // PATH stands for the chosen path
    };
    const Case cases[] = {
        {"cancelled", std::nullopt, transformed, ""},
        {"the area's bytes", std::string("out.dat"), transformed, ""},
        {"no final break", std::string("out.dat"), "Profil\r\n1.00000 0.00000", ""},
        {"replacing the file", std::string("out.dat"), "second\r\n", ""},
        {"a missing folder", std::string("no folder/out.dat"), transformed, "Ne peut cr\u00E9er le fichier PATH."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        port.memo1 = c.data;
        port.memo2 = "kept\r\n";
        port.save = true;
        port.messages.clear();
        // Removed before each case, so a file left by an earlier case does not count for this one.
        fs::remove(pathOf(path("out.dat")));
        // Empty when the case cancels; it is then never read.
        const std::string chosen = c.name ? path(*c.name) : std::string();
        port.dialogAnswers = {c.name ? std::optional(chosen) : std::nullopt};
        commands.BtenrClick();
        std::string message = c.message;
        if (const auto at = message.find("PATH"); at != std::string::npos) message.replace(at, 4, chosen);
        if (c.name && message.empty()) {
            // The bytes must match the area exactly, so no final break is added when the text
            // lacks one.
            EXPECT_EQ(readFile(chosen), c.data);
        } else {
            // Cancelling writes nothing, and a missing folder creates no file at out.dat either.
            EXPECT_FALSE(fs::exists(pathOf(path("out.dat"))));
        }
        if (message.empty()) {
            EXPECT_TRUE(port.messages.empty());
        } else {
            ASSERT_EQ(port.messages.size(), 1u);
            EXPECT_EQ(port.messages[0].text, message);
            EXPECT_EQ(port.messages[0].icon, MessageIcon::Stop);
        }
        // The areas and the button stay as they were.
        EXPECT_EQ(port.memo1, c.data);
        EXPECT_EQ(port.memo2, "kept\r\n");
        EXPECT_TRUE(port.save);
        Events expected{"dialog"};
        // A busy span only follows a chosen name; the message comes after idle.
        if (c.name) expected.insert(expected.end(), {"busy", "idle"});
        if (!message.empty()) expected.push_back("message");
        EXPECT_EQ(takeEvents(), expected);
    }
}

// Closing asks nothing even with a transformed, unsaved area and save enabled.
TEST_F(WindowCommands, QuitterClosesWithoutAQuestion) {
    port.memo1 = transformed;
    port.save = true;
    commands.BtquitClick();
    EXPECT_EQ(takeEvents(), Events{"close"});
    EXPECT_TRUE(port.messages.empty());
}

// A command that runs out of memory ends with the report, and the next one works.
TEST_F(WindowCommands, ExhaustedMemoryIsReported) {
    // Makes the port fail for lack of memory so the command's report is shown.
    port.memoryRunsOut = true;
    commands.BtverifClick();
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, "M\u00E9moire insuffisante.");
    EXPECT_EQ(port.messages[0].icon, MessageIcon::Stop);
    // The busy cursor is gone after the failure as well.
    EXPECT_FALSE(port.busy);
    port.memoryRunsOut = false;
    port.memo1 = leadingEdgeArea;
    commands.BtverifClick();
    EXPECT_EQ(port.memo1, transformed);
    // Still one message: the second run added none, and the list was not cleared between runs.
    EXPECT_EQ(port.messages.size(), 1u);
}

// The first character is kept as it is, the rest lowered, all cut at the first '.':
// "NORMA.PROFIL.EXE" gives "Norma", "2ABC.bin" gives "2abc", ".hidden" gives "".
TEST(ApplicationTitle, FileNameCutAtItsFirstPointInLowerCaseAfterItsFirstLetter) {
    struct Case {
        const char* path;
        const char* title;
    };
    const Case cases[] = {
        {"/usr/bin/normaprofil", "normaprofil"},
        {"/opt/NormaProfil.exe", "Normaprofil"},
        {"/x/NORMA.PROFIL.EXE", "Norma"},
        {"/x/nORMA", "norma"},
        {"/x/\u00C9LAN", "\u00C9lan"},
        {"/x/A\u00C9\u0150\u0416\u03A3", "A\u00E9\u0151\u0436\u03C3"},
        {"/x/2ABC.bin", "2abc"},
        // Bytes that are not UTF-8 stay as they are, and the letters around them are lowered.
        {"/x/AB\xFF", "Ab\xFF"},
        {"/x/A\xED\xA0\x80"
         "BC",
         "A\xED\xA0\x80"
         "bc"},                                 // a surrogate
        {"/x/A\xE0\x81\x81", "A\xE0\x81\x81"},  // an overlong "A", which stays no letter
        {"/x/\xC3", "\xC3"},
        {"/x/.hidden", ""},
        {"Prog", "Prog"},
        {"", ""},
#ifdef _WIN32
        {"C:\\Program Files\\Normaprofil\\NORMAPROFIL.EXE", "Normaprofil"},
#else
        {"/x/A\\B", "A\\b"},
#endif
    };
    for (const Case& c : cases) EXPECT_EQ(applicationTitle(c.path), c.title) << c.path;
}

// The four-byte "/tmp/" and "a-" show the split: '/' gets the point, while '-', ' ' and '.' itself
// do not; an empty message stays empty.
TEST(ErrorReport, PointAppendedWhenTheLastCharacterSortsAfterIt) {
    struct Case {
        const char* message;
        const char* shown;
    };
    const Case cases[] = {
        {"Ne peut ouvrir le fichier /tmp/a.dat", "Ne peut ouvrir le fichier /tmp/a.dat."},
        {"Fin.", "Fin."},
        {"/tmp/", "/tmp/."},
        {"a-", "a-"},
        {"a ", "a "},
        {"capacit\u00E9", "capacit\u00E9."},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(withClosingPoint(c.message), c.shown) << c.message;
}

// areaString turns the area's code page 1252 bytes into UTF-16, and areaBytes and cp1252Bytes turn
// UTF-16 back into bytes for the area and the clipboard.
TEST(AreaText, BytesAndUtf16BothWays) {
    // Every byte but NUL comes back; with lineFeed a CR LF is one '\n'.
    std::string bytes;
    // Bytes 1 to 255, every value but NUL, which cuts the text.
    for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
    EXPECT_EQ(areaBytes(areaString(bytes, AreaBreaks::crLf)), bytes);
    EXPECT_EQ(areaString("a\r\nb\rc\nd", AreaBreaks::lineFeed), u"a\nb\nc\nd");
    // Code page 1252 maps 0x80 to the euro sign and 0xE9 to "é".
    EXPECT_EQ(areaString("\x80\xE9", AreaBreaks::crLf), u"\u20AC\u00E9");
    EXPECT_EQ(fromCp1252("\x92\r\n"), u"\u2019\r\n");

    struct Case {
        std::u16string text;
        std::string area;       // areaBytes
        std::string clipboard;  // cp1252Bytes
    };
    // The two Unicode separators become CR LF in the area but '?' on the clipboard; NUL is '?' in
    // the area but kept on the clipboard; a character outside code page 1252 is '?' in both.
    const Case cases[] = {
        {u"a\u2029b\u2028c", "a\r\nb\r\nc", "a?b?c"},
        {std::u16string(u"a\0b", 3), "a?b", std::string("a\0b", 3)},
        {u"\u0151\u20AC", "?\x80", "?\x80"},
        {u"\U0001F600x", "?x", "?x"},  // a surrogate pair is one character
        {u"\xD800x", "?x", "?x"},      // a lone surrogate too
        {u"a\r\nb\nc", "a\r\nb\nc", "a\r\nb\nc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(areaBytes(c.text), c.area);
        EXPECT_EQ(cp1252Bytes(c.text), c.clipboard);
    }
}

}  // namespace
}  // namespace normaprofil::window

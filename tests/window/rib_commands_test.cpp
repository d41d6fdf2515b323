// The "Nervures…" dialog's commands against a scripted front end: what each
// change recomputes, the checks' warnings, the tip's listing and its
// complaints, the wing file saved then opened again giving the same set as
// the converter's, wrong values that nothing is drawn or saved from, the
// root's file, cancel at every dialog and the file each offers next time.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "file_io.h"
#include "form_commands.h"
#include "rib_commands.h"
#include "rib_files.h"
#include "rib_sheets.h"
#include "support/naca.h"
#include "support/scratch_folder.h"
#include "support/scripted_port.h"
#include "support/scripted_printer.h"
#include "support/test_files.h"
#include "template_commands.h"
#include "wing_loading.h"

namespace normaprofil::window {

// How GoogleTest shows an update.
void PrintTo(const RibUpdate& u, std::ostream* out) {
    *out << "{fields " << u.fields << ", tipRead " << u.tipRead << ", pictures " << u.pictures << ", checksDue "
         << u.checksDue << "}";
}

namespace {

namespace fs = std::filesystem;
using normaprofil::testing::pathOf;
using normaprofil::testing::ScriptedPort;
using normaprofil::testing::utf8;
using Events = std::vector<std::string>;

// Text of a listing built by the support code from nacaPoints with the given camber and thickness,
// the middle value held at 0.4 and 40 passed as the count; its name line makes the captions and
// texts below read NACA.
std::string naca(double camber, double thickness) {
    return testing::listingOf(testing::nacaPoints({camber, 0.4, thickness}, 40));
}

// A listing whose run complains of a value that is not a number.
const std::string damaged = "Abime\r\n1.0 0.0\r\n0.5 abc\r\n0.0 0.0\r\n0.5 -0.05\r\n1.0 0.0\r\n";

// The update a change that moves the ribs' shape returns: the pictures are redrawn at once and the
// checks are left due, to run in finishChecks once the pictures are painted.
RibUpdate drawn() { return {.pictures = true, .checksDue = true}; }
// What a change that only the checks read returns, such as the kerf or the board: the pictures
// stay as they are.
RibUpdate checksOnly() { return {.checksDue = true}; }
// What a value turning wrong returns: the pictures are redrawn empty and no checks are due, since
// there is no set to check.
RibUpdate cleared() { return {.pictures = true}; }

// Each test gets a fresh scratch folder and its own port, form and dialog commands; ribs is built
// on both port and form, so a listing loaded by the form's buttons reaches the dialog through
// opened().
class RibCommandsTest : public ::testing::Test {
protected:
    // Wing files are saved in ailes and the tip listings put in ailes/profils, so a saved wing
    // names its listings by relative paths in both directions.
    void SetUp() override { fs::create_directories(dir_ / "ailes" / "profils"); }

    // The folder as UTF-8 with a forward slash; these strings are what the dialogs are answered
    // with and what the expected messages quote.
    std::string path(const std::string& name) const { return utf8(dir_) + "/" + name; }
    // Writes the bytes and hands back the full path, ready to be queued as a dialog answer.
    std::string file(const std::string& name, const std::string& bytes) const {
        testing::writeFile(pathOf(path(name)), bytes);
        return path(name);
    }
    std::string read(const std::string& name) const { return testing::readFile(pathOf(path(name))); }
    bool exists(const std::string& name) const { return fs::exists(pathOf(path(name))); }
    // Loads `name` in the data area with "Lecture" and opens the dialog on it.
    RibUpdate openOn(const std::string& name) {
        // The scripted port pops queued answers in order, so the answer must be queued before the
        // click that opens the dialog.
        port.dialogAnswers.push_back(path(name));
        form.BtlecClick();
        // The dialog sees the data area only when opened() is called; the update it returns is
        // what the tests compare.
        return ribs.opened();
    }
    // Throws when there is no message; after an EXPECT it is only evaluated when the check fails,
    // which is when a message exists.
    const std::string& message() const { return port.messages.at(0).text; }
    // Swaps the events out, leaving the list empty so the next comparison sees only what followed.
    Events takeEvents() { return std::exchange(port.events, {}); }

    ScriptedPort port;
    // Declared before ribs, which takes a reference to it, so it is built first.
    FormCommands form{port, "/usr/bin/normaprofil"};
    RibCommands ribs{port, form};

private:
    // Declared before dir_, whose initializer reads it; members are built in declaration order.
    normaprofil::testing::ScratchFolder scratch_{"rib-commands"};
    const fs::path dir_ = scratch_.path();
};

// The caption is looked for only as the last primitive; an empty picture or one ending in another
// kind gives nullptr.
const drawing::Caption* captionOf(const drawing::ProfilePicture& picture) {
    if (picture.primitives.empty()) return nullptr;
    return std::get_if<drawing::Caption>(&picture.primitives.back());
}

TEST_F(RibCommandsTest, OpensOnTheProfileShown) {
    file("racine.dat", naca(0.02, 0.12));
    // Opening draws the pictures at once and leaves the checks due.
    EXPECT_EQ(openOn("racine.dat"), drawn());
    ASSERT_TRUE(captionOf(ribs.picture(RibPicture::root)));
    // The default panel: chord 200 mm at both ends and 7 ribs over 600 mm, so (600 − 0) / (7 − 1)
    // = 100 mm between ribs and rib 7 at station 600.
    EXPECT_EQ(captionOf(ribs.picture(RibPicture::root))->text, "nervure 1 \x97 station 0 mm \x97 corde 200 mm");
    EXPECT_EQ(captionOf(ribs.picture(RibPicture::tip))->text, "nervure 7 \x97 station 600 mm \x97 corde 200 mm");
    EXPECT_EQ(captionOf(ribs.picture(RibPicture::plan))->text, "NACA \x97 plan du panneau");
    // The pictures come first, the checks once they are painted.
    EXPECT_FALSE(ribs.set());
    // True because checks were due; the second call below has nothing due and gives false.
    EXPECT_TRUE(ribs.finishChecks());
    ASSERT_TRUE(ribs.set());
    EXPECT_EQ(ribs.set()->ribs.size(), 7u);
    EXPECT_EQ(ribs.findings(), std::vector<std::string>{"Aucun avertissement"});
    EXPECT_FALSE(ribs.finishChecks());
    // The root reads as the listing's name with its file name in brackets.
    EXPECT_EQ(ribs.rootText(), "NACA (racine.dat)");
    EXPECT_EQ(ribs.tipText(), "") << "the check box says le même profil";
}

// Steps run in order on the same dialog, so each expected update depends on the state the step
// before left.
TEST_F(RibCommandsTest, EachChangeRecomputesWhatItChanges) {
    file("racine.dat", naca(0.02, 0.12));
    openOn("racine.dat");
    ribs.finishChecks();
    // A change to apply and the update it must return.
    struct Step {
        const char* what;
        std::function<RibUpdate(RibCommands&)> change;
        RibUpdate update;
    };
    // " 180,0" reads as the 180 already there, so nothing is redone; a second wrong value while
    // one is wrong changes nothing; tab width, the unused diameter and the rib count once
    // positions are typed are not read; the spar buttons also refresh the fields, and removing
    // with no spar left refreshes only them.
    const Step steps[] = {
        {"a chord", [](RibCommands& r) { return r.edit(RibField::rootChord, "180"); }, drawn()},
        {"the same chord", [](RibCommands& r) { return r.edit(RibField::rootChord, " 180,0"); }, {}},
        {"the kerf", [](RibCommands& r) { return r.edit(RibField::kerf, "0,2"); }, checksOnly()},
        {"the board", [](RibCommands& r) { return r.edit(RibField::boardWidth, "150"); }, checksOnly()},
        {"a wrong chord", [](RibCommands& r) { return r.edit(RibField::rootChord, "18O"); }, cleared()},
        {"another wrong chord", [](RibCommands& r) { return r.edit(RibField::rootChord, "18OO"); }, {}},
        {"the chord mended", [](RibCommands& r) { return r.edit(RibField::rootChord, "180"); }, drawn()},
        {"sheeting on", [](RibCommands& r) { return r.setSwitch(RibSwitch::upperSheeting, true); }, drawn()},
        {"sheeting on again", [](RibCommands& r) { return r.setSwitch(RibSwitch::upperSheeting, true); }, {}},
        {"a field of a section off", [](RibCommands& r) { return r.edit(RibField::tabWidth, "x"); }, {}},
        {"a spar added by its button",
         [](RibCommands& r) { return r.buttonClick(RibButton::addSpar); },
         {true, false, true, true}},
        {"a spar's field", [](RibCommands& r) { return r.editSpar(SparField::height, "3"); }, drawn()},
        {"the face's unused field", [](RibCommands& r) { return r.editSpar(SparField::diameter, "6"); }, {}},
        {"no spar selected",
         [](RibCommands& r) {
             // With no spar selected, a spar field has nothing to edit and the update is empty.
             r.selectSpar(std::nullopt);
             return r.editSpar(SparField::width, "9");
         },
         {}},
        {"a face",
         [](RibCommands& r) {
             // Selects the spar again so the face change has a spar to act on.
             r.selectSpar(0);
             return r.setSparFace(SparFace::tube);
         },
         drawn()},
        {"the spar removed", [](RibCommands& r) { return r.removeSpar(); }, drawn()},
        {"nothing to remove",
         [](RibCommands& r) { return r.buttonClick(RibButton::removeSpar); },
         {true, false, false, false}},
        {"positions typed", [](RibCommands& r) { return r.edit(RibField::stations, "0; 300; 600"); }, drawn()},
        {"the count, unused", [](RibCommands& r) { return r.edit(RibField::ribCount, "12"); }, {}},
    };
    // Each step is traced by its name so a failing comparison says which change it was.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // RibUpdate is compared with ==; PrintTo above makes a mismatch readable.
        EXPECT_EQ(step.change(ribs), step.update);
        // Between changes, the front end lets the checks run.
        ribs.finishChecks();
    }
    // The only spar was removed, so none is selected at the end.
    EXPECT_FALSE(ribs.selectedSpar());
    ASSERT_TRUE(ribs.set());
    // The three positions typed set the count: 3 ribs, not the 12 typed afterwards.
    EXPECT_EQ(ribs.set()->ribs.size(), 3u);
    // The chord mended to 180 after the wrong values is the one kept.
    EXPECT_EQ(ribs.set()->wing.rootChord, 180);
    // "0,2" is read with a decimal comma as 0.2.
    EXPECT_EQ(ribs.set()->wing.kerf, 0.2);
    // 180 mm of rib with its kerf do not fit a board 150 mm wide less its margins.
    EXPECT_EQ(ribs.findings().at(0), "nervure 1 : la nervure ne tient pas sur la planche de 150 x 100 mm");
}

TEST_F(RibCommandsTest, AWrongValueDrawsAndSavesNothing) {
    file("racine.dat", naca(0.02, 0.12));
    openOn("racine.dat");
    // A span of 0 is outside its range, so the pictures are cleared.
    EXPECT_EQ(ribs.edit(RibField::span, "0"), cleared());
    EXPECT_EQ(ribs.read().error(RibField::span),
              "L'envergure doit être un nombre de millimètres positif, au plus 10000");
    // The panel group shows the first error of its fields, here the span's.
    EXPECT_EQ(ribs.read().groupError(RibGroup::panel), ribs.read().error(RibField::span));
    EXPECT_EQ(ribs.findings(), std::vector<std::string>{"Une valeur est fausse : rien n'est dessiné ni enregistré"});
    for (RibPicture p : {RibPicture::root, RibPicture::tip, RibPicture::plan})
        EXPECT_TRUE(ribs.picture(p).primitives.empty());
    // No checks run while a value is wrong.
    EXPECT_FALSE(ribs.finishChecks());
    takeEvents();
    // Three answers queued; no save dialog opens, so none of them is used.
    port.dialogAnswers = {path("r.pdf"), path("p.pdf"), path("ailes/aile.toml")};
    ribs.saveSetClick();
    ribs.savePlanClick();
    ribs.saveWingClick();
    // Each of the three saves reports the field's error, closed with a point by runCommand's
    // report.
    ASSERT_EQ(port.messages.size(), 3u);
    for (const auto& m : port.messages)
        EXPECT_EQ(m.text, "L'envergure doit être un nombre de millimètres positif, au plus 10000.");
    // The only dialog opened was the one "Lecture" used in openOn.
    EXPECT_TRUE(port.dialogs.size() == 1);  // only "Lecture"'s
    EXPECT_FALSE(exists("r.pdf") || exists("p.pdf") || exists("ailes/aile.toml"));
}

TEST_F(RibCommandsTest, WarningsNameTheRibs) {
    file("racine.dat", naca(0.02, 0.12));
    openOn("racine.dat");
    // The spar added is selected, so the edit below changes it.
    ribs.addSpar();
    // A 30 mm notch against a profile whose thickness is 0.12 of a 200 mm chord, 24 mm at its
    // thickest.
    ribs.editSpar(SparField::height, "30");
    ribs.finishChecks();
    const std::vector<std::string>& findings = ribs.findings();
    // A notch deeper than the rib cuts each rib in two.
    ASSERT_EQ(findings.size(), 14u);
    // Each finding starts with the rib's number, then what the check found.
    EXPECT_EQ(findings[0], "nervure 1 : le longeron à 30 % coupe la nervure de part en part");
    EXPECT_EQ(findings[1], "nervure 1 : la nervure est en 2 morceaux");
    EXPECT_EQ(findings[13], "nervure 7 : la nervure est en 2 morceaux");
}

// A tip listing as downloaded (tabs, notes after the points) is cleaned as
// "Nettoyer" cleans, and the findings say so before the checks' warnings.
TEST_F(RibCommandsTest, ATipChosenIsCleanedAsNettoyerCleans) {
    file("racine.dat", naca(0.02, 0.12));
    std::string downloaded = naca(0.01, 0.09);
    // Spaces become tabs, as in a listing downloaded from elsewhere.
    for (char& c : downloaded) {
        if (c == ' ') c = '\t';
    }
    // Two lines of notes after the points, which cleaning removes.
    file("saumon.dat", downloaded + "Profilbeiwerte\r\nProfildicke:\t9 %\r\n");
    openOn("racine.dat");
    port.dialogAnswers.push_back(path("saumon.dat"));
    ribs.chooseTipClick();
    // The tip rib is drawn from the cleaned listing.
    EXPECT_FALSE(ribs.picture(RibPicture::tip).primitives.empty()) << "the cleaned listing makes its rib";
    ASSERT_TRUE(ribs.finishChecks());
    ASSERT_EQ(ribs.findings().size(), 2u);
    // rfind with position 0 matches only at the start, so this checks a prefix.
    EXPECT_EQ(ribs.findings()[0].rfind("Saumon : Nettoyage : ", 0), 0u) << ribs.findings()[0];
    EXPECT_NE(ribs.findings()[0].find("2 lignes de notes retirées après les points"), std::string::npos);
    // The cleaning's report comes before the checks' own findings, which here are none.
    EXPECT_EQ(ribs.findings()[1], "Aucun avertissement");
    // A clean listing says nothing of it.
    file("propre.dat", naca(0.01, 0.09));
    port.dialogAnswers.push_back(path("propre.dat"));
    // A clean listing replaces the tip; its cleaning reports nothing.
    ribs.chooseTipClick();
    ribs.finishChecks();
    EXPECT_EQ(ribs.findings(), std::vector<std::string>{"Aucun avertissement"});
}

TEST_F(RibCommandsTest, ATipWithComplaintsStopsTheSet) {
    file("racine.dat", naca(0.02, 0.12));
    file("abime.dat", damaged);
    openOn("racine.dat");
    port.dialogAnswers.push_back(path("abime.dat"));
    // The tip is read and the pictures redrawn, but no checks are due since the listing has a
    // complaint.
    EXPECT_EQ(ribs.chooseTipClick(), (RibUpdate{.tipRead = true, .pictures = true}));
    // Choosing a file unticks "le même profil".
    EXPECT_FALSE(ribs.sameTip());
    EXPECT_EQ(ribs.tipText(), "Abime (abime.dat)");
    ASSERT_FALSE(ribs.findings().empty());
    // The complaint names the tip and the line holding "0.5 abc".
    EXPECT_EQ(ribs.findings().front(), "Saumon : ligne n°2 valeur y non numérique");
    // No rib is drawn, not even the root, while the tip cannot be read.
    EXPECT_TRUE(ribs.picture(RibPicture::root).primitives.empty());
    port.dialogAnswers.push_back(path("r.dxf"));
    ribs.saveSetClick();
    ASSERT_EQ(port.messages.size(), 1u);
    // Saving with no set reports why, prefixed by "Pas de nervures".
    EXPECT_EQ(message(), "Pas de nervures : Saumon : ligne n°2 valeur y non numérique.");
    EXPECT_FALSE(exists("r.dxf"));

    // "le même profil" draws again; unticked, the listing chosen comes back without a dialog.
    EXPECT_EQ(ribs.sameTipClick(true), drawn());
    EXPECT_EQ(ribs.tipText(), "");
    const std::size_t dialogs = port.dialogs.size();
    // Unticking brings back the listing chosen earlier without opening a dialog, so the complaint
    // clears the pictures again.
    EXPECT_EQ(ribs.sameTipClick(false), cleared());
    EXPECT_EQ(port.dialogs.size(), dialogs);
    EXPECT_EQ(ribs.findings().front(), "Saumon : ligne n°2 valeur y non numérique");
}

TEST_F(RibCommandsTest, ARootWithComplaintsDrawsNothing) {
    file("abime.dat", damaged);
    // A root with a complaint draws nothing on opening.
    EXPECT_EQ(openOn("abime.dat"), cleared());
    EXPECT_EQ(ribs.findings().front(), "Emplanture : ligne n°2 valeur y non numérique");
    EXPECT_TRUE(ribs.picture(RibPicture::plan).primitives.empty());
}

// The wing file saved, then opened in a window of its own, gives the same
// settings and the same set, which is the converter's for that file.
TEST_F(RibCommandsTest, AWingFileSavedThenOpenedGivesTheSameSet) {
    // The root sits in the scratch folder, the tip two levels down, so the saved file must name
    // them relative to ailes.
    file("racine.dat", naca(0.04, 0.12));
    file("ailes/profils/saumon.dat", naca(0.02, 0.09));
    openOn("racine.dat");
    port.dialogAnswers.push_back(path("ailes/profils/saumon.dat"));
    ribs.chooseTipClick();
    ribs.edit(RibField::tipChord, "140");
    ribs.edit(RibField::stations, "0; 80; 250,5; 600");
    ribs.edit(RibField::sweep, "30");
    ribs.edit(RibField::twist, "-2");
    ribs.setSwitch(RibSwitch::upperSheeting, true);
    ribs.edit(RibField::capStrips, "1,5");
    ribs.addSpar();
    ribs.editSpar(SparField::height, "3");
    ribs.addSpar();
    ribs.setSparFace(SparFace::tube);
    ribs.editSpar(SparField::position, "60");
    ribs.edit(RibField::trailingEdge, "12");
    ribs.setSwitch(RibSwitch::tabs, true);
    ribs.edit(RibField::kerf, "0,2");
    // Sets every kind of setting the wing file must carry before it is saved.
    ribs.finishChecks();
    ASSERT_TRUE(ribs.set());
    // The set's DXF is the reference both loads below are compared with.
    const std::string dxf = ribSetDxf(*ribs.set());

    port.dialogAnswers.push_back(path("ailes/aile.toml"));
    ribs.saveWingClick();
    EXPECT_TRUE(port.messages.empty()) << message();
    const std::string wingFile = read("ailes/aile.toml");
    // The root is named one level up from the wing file, the tip below it.
    EXPECT_NE(wingFile.find("emplanture = \"../racine.dat\"\n"), std::string::npos) << wingFile;
    EXPECT_NE(wingFile.find("saumon = \"profils/saumon.dat\"\n"), std::string::npos) << wingFile;

    // What the converter makes of the file.
    LineList diagnosticsLines;
    // Collects the converter's diagnostics into lines.
    DiagnosticsLines diagnostics(diagnosticsLines);
    // The converter's loader: listings read from disk by path, every path's diagnostics into the
    // same collector.
    const LoadedWing loaded = loadWing(
        path("ailes/aile.toml"), wingFile, [](const std::string& p) { return files::loadListing(p); },
        [&](const std::string&) -> Diagnostics& { return diagnostics; });
    ASSERT_TRUE(loaded.set);
    // The converter builds the same DXF from the saved file.
    EXPECT_EQ(ribSetDxf(*loaded.set), dxf);

    // A second, independent front end opens the file as a new window would.
    ScriptedPort other;
    FormCommands otherForm{other, "/usr/bin/normaprofil"};
    RibCommands opened{other, otherForm};
    other.dialogAnswers.push_back(path("ailes/aile.toml"));
    // Opening a wing refreshes fields, tip, pictures and checks together.
    EXPECT_EQ(opened.openWingClick(), (RibUpdate{true, true, true, true}));
    EXPECT_TRUE(other.messages.empty()) << other.messages.at(0).text;
    // The root's listing in the data area, as "Lecture" leaves it.
    EXPECT_EQ(other.memo1, files::loadListing(path("racine.dat")).Text());
    EXPECT_EQ(otherForm.OpenDialog1.fileName(), otherForm.dataFile());
    EXPECT_EQ(opened.tipText(), "NACA (saumon.dat)");
    EXPECT_EQ(opened.settings[RibField::stations], "0; 80; 250,5; 600");
    EXPECT_EQ(opened.settings.spars.size(), 2u);
    // After opening, the first spar is selected.
    EXPECT_EQ(opened.selectedSpar(), 0u);
    opened.finishChecks();
    ASSERT_TRUE(opened.set());
    EXPECT_EQ(ribSetDxf(*opened.set()), dxf);
    // The checks give the same findings as the window that saved the file.
    EXPECT_EQ(opened.findings(), ribs.findings());
    // Saved again where it was, it names its listings as before.
    other.dialogAnswers.push_back(path("ailes/aile.toml"));
    opened.saveWingClick();
    // Saved again in place, the file is byte for byte the same.
    EXPECT_EQ(read("ailes/aile.toml"), wingFile);
}

TEST_F(RibCommandsTest, SavesTheConvertersFilesByTheNamesExtension) {
    file("racine.dat", naca(0.02, 0.12));
    openOn("racine.dat");
    ribs.setSwitch(RibSwitch::pins, true);
    // A3 is passed to the PDF and plan files compared below; the DXF and SVG set files take no
    // paper.
    ribs.paper = Paper::a3;
    // Five answers for five saves; the extension picks the format, and ".Dxf" shows its case is
    // not looked at.
    port.dialogAnswers = {path("r.pdf"), path("r.Dxf"), path("r.svg"), path("p.svg"), path("p.pdf")};
    takeEvents();
    ribs.saveSetClick();
    ribs.saveSetClick();
    ribs.saveSetClick();
    ribs.savePlanClick();
    ribs.savePlanClick();
    EXPECT_TRUE(port.messages.empty()) << message();
    ASSERT_TRUE(ribs.set());
    const RibSet& set = *ribs.set();
    EXPECT_EQ(read("r.pdf"), ribSetFile(set, TemplateFormat::pdf, Paper::a3));
    EXPECT_EQ(read("r.Dxf"), ribSetDxf(set));
    EXPECT_EQ(read("r.svg"), ribSetSvg(set));
    EXPECT_EQ(read("p.svg"), ribPlanFile(set, TemplateFormat::svg, Paper::a3));
    EXPECT_EQ(read("p.pdf"), ribPlanFile(set, TemplateFormat::pdf, Paper::a3));
    // Each save opens its dialog, then writes under the busy cursor.
    EXPECT_EQ(takeEvents(), (Events{"dialog", "busy", "idle", "dialog", "busy", "idle", "dialog", "busy", "idle",
                                    "dialog", "busy", "idle", "dialog", "busy", "idle"}));
    // Each dialog offers the file last chosen in it.
    EXPECT_EQ(port.dialogs.at(1).settings.filterPatterns, "*.pdf;*.svg;*.dxf");
    EXPECT_EQ(port.dialogs.at(1).settings.defaultExtension, "pdf");
    // The first set save offers no file; later ones offer the last chosen.
    EXPECT_EQ(port.dialogs.at(1).offered, "");
    EXPECT_EQ(port.dialogs.at(2).offered, path("r.pdf"));
    EXPECT_EQ(port.dialogs.at(3).offered, path("r.Dxf"));
    // The plan's dialog keeps its own last file, so its first time offers nothing though the set
    // dialog was used.
    EXPECT_EQ(port.dialogs.at(4).offered, "");
    EXPECT_EQ(port.dialogs.at(5).offered, path("p.svg"));

    port.dialogAnswers = {path("r.txt")};
    ribs.saveSetClick();
    ASSERT_EQ(port.messages.size(), 1u);
    // A name with another extension is refused and nothing is written.
    EXPECT_EQ(message(), "Le nom du fichier doit finir par .pdf, .svg ou .dxf : " + path("r.txt") + ".");
    EXPECT_FALSE(exists("r.txt"));
}

TEST_F(RibCommandsTest, PrintsThePdfsPagesOnceItsDialogSaysSo) {
    file("racine.dat", naca(0.02, 0.12));
    openOn("racine.dat");
    // At 400 mm chord the plan spans more than one A3 sheet, giving several pages.
    ribs.edit(RibField::rootChord, "400");  // a plan larger than a sheet
    ribs.paper = Paper::a3;
    // The scripted printer records its events on the port, so they interleave with the busy state.
    testing::ScriptedPrinter printer(port);
    takeEvents();
    ribs.printClick(printer);
    EXPECT_TRUE(port.messages.empty()) << message();
    // The print dialog comes before the busy cursor; printing happens while busy.
    EXPECT_EQ(takeEvents(), (Events{"print dialog", "busy", "print (busy)", "idle"}));
    ASSERT_TRUE(ribs.set() && printer.printed);
    // What the PDF would hold, the reference the printed pages are checked against.
    const PrintedSet pdf = printedSet(*ribs.set(), Paper::a3);
    EXPECT_EQ(printer.paper, Paper::a3);
    EXPECT_EQ(printer.name, "Nervures") << "no wing file: the dialog's title, never the profile's name";
    // The orientation follows the page size: landscape when wider than high.
    EXPECT_EQ(printer.landscape, pdf.width > pdf.height);
    EXPECT_EQ(printer.width, pdf.width);
    EXPECT_EQ(printer.height, pdf.height);
    // One printed page for each page of the PDF.
    ASSERT_EQ(printer.printed->size(), pdf.pages.size());
    for (std::size_t i = 0; i < pdf.pages.size(); ++i) {
        const PageDrawing page = pageDrawing(pdf.pages[i], pdf.width, pdf.height);
        EXPECT_EQ((*printer.printed)[i].width, page.width);
        EXPECT_EQ((*printer.printed)[i].shares.size(), page.shares.size());
        // The first text mark of each page is compared with the PDF's.
        EXPECT_EQ((*printer.printed)[i].marks.texts.at(0).text, page.marks.texts.at(0).text);  // "page i / n"
    }

    // Cancelled, nothing is printed; a wrong value opens no print dialog.
    printer.printed.reset();
    // The print dialog is answered as cancelled.
    printer.answer = false;
    ribs.printClick(printer);
    // Cancelled, only the dialog event occurs, with no busy cursor.
    EXPECT_EQ(takeEvents(), (Events{"print dialog"}));
    EXPECT_FALSE(printer.printed);
    // 200 is out of the pivot's 0 to 100 range, so printing stops before its dialog.
    ribs.edit(RibField::pivot, "200");
    ribs.printClick(printer);
    EXPECT_EQ(takeEvents(), (Events{"message"}));
    EXPECT_EQ(message(), "Le pivot doit être un pourcentage de 0 à 100.");
}

TEST_F(RibCommandsTest, CancelAtEveryDialogChangesNothing) {
    file("racine.dat", naca(0.02, 0.12));
    openOn("racine.dat");
    // The set exists before the cancels, so it can be checked as kept.
    ribs.finishChecks();
    const std::string memo = port.memo1;
    takeEvents();
    // Cancelling the tip's dialog changes nothing.
    EXPECT_EQ(ribs.chooseTipClick(), RibUpdate{});
    // With no tip listing, unticking asks for a file; cancelled, the box stays ticked.
    EXPECT_EQ(ribs.sameTipClick(false), RibUpdate{});  // no listing yet: the dialog, cancelled
    EXPECT_TRUE(ribs.sameTip());
    EXPECT_EQ(ribs.openWingClick(), RibUpdate{});
    ribs.saveWingClick();
    ribs.saveSetClick();
    ribs.savePlanClick();
    // Six dialogs opened and cancelled; none showed a message.
    EXPECT_EQ(takeEvents(), (Events{"dialog", "dialog", "dialog", "dialog", "dialog", "dialog"}));
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(port.memo1, memo);
    EXPECT_TRUE(ribs.set());
    // ailes still holds only the profils folder from SetUp.
    EXPECT_EQ(std::distance(fs::directory_iterator(pathOf(path("ailes"))), fs::directory_iterator()), 1);
    const auto kinds = [&] {
        std::vector<std::string> patterns;
        for (const auto& d : port.dialogs) patterns.push_back(d.settings.filterPatterns);
        return patterns;
    }();
    // Seven dialogs: "Lecture"'s, the tip's twice, the wing open and save, then the set and plan
    // saves.
    EXPECT_EQ(kinds, (std::vector<std::string>{"*.txt;*.dat", "*.txt;*.dat", "*.txt;*.dat", "*.toml", "*.toml",
                                               "*.pdf;*.svg;*.dxf", "*.pdf;*.svg;*.dxf"}));
}

TEST_F(RibCommandsTest, TheWingDialogsOfferTheWingFileAtHand) {
    file("racine.dat", naca(0.02, 0.12));
    file("ailes/profils/saumon.dat", naca(0.02, 0.09));
    openOn("racine.dat");
    // The tip chosen from profils, then the wing saved in ailes.
    port.dialogAnswers = {path("ailes/profils/saumon.dat"), path("ailes/aile.toml")};
    ribs.chooseTipClick();
    ribs.saveWingClick();
    port.dialogAnswers = {path("ailes/aile.toml")};
    ribs.openWingClick();
    port.dialogAnswers = {path("ailes/profils/saumon.dat")};
    ribs.chooseTipClick();
    EXPECT_TRUE(port.messages.empty()) << message();
    // "Lecture", the tip, the wing save, the wing open and the tip again.
    ASSERT_EQ(port.dialogs.size(), 5u);
    EXPECT_EQ(port.dialogs[1].offered, "");                                // the tip's, the first time
    EXPECT_EQ(port.dialogs[2].offered, "");                                // the wing's, the first time
    EXPECT_EQ(port.dialogs[3].offered, path("ailes/aile.toml"));           // opening offers the file saved
    EXPECT_EQ(port.dialogs[4].offered, path("ailes/profils/saumon.dat"));  // the tip in use
    EXPECT_EQ(ribs.WingSaveDialog.fileName(), path("ailes/aile.toml"));    // saving offers the file opened
}

TEST_F(RibCommandsTest, TheWingFileNamesTheRootsOwnFile) {
    // Pasted, the profile is in no file.
    port.clipboard = naca(0.02, 0.12);
    form.BtpasteClick();
    ribs.opened();
    port.dialogAnswers = {path("ailes/aile.toml")};
    ribs.saveWingClick();
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(message(),
              "Le profil d'emplanture n'est dans aucun fichier : enregistrez-le d'abord avec "
              "« Enregistrer ».");
    // Changed since it was read, it is not its file's any more.
    port.messages.clear();
    const std::string root = file("racine.dat", naca(0.02, 0.12));
    port.dialogAnswers = {root};
    form.BtlecClick();
    // The data area is changed after reading, so it no longer matches racine.dat.
    port.memo1 = naca(0.02, 0.10);
    ribs.opened();
    port.dialogAnswers = {path("ailes/aile.toml")};
    ribs.saveWingClick();
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(message(), "Le profil d'emplanture n'est plus celui du fichier " + root +
                             " : enregistrez-le d'abord avec « Enregistrer ».");
    EXPECT_FALSE(exists("ailes/aile.toml"));
    // Transformed and saved by "Enregistrer", it is.
    port.messages.clear();
    // Transforms the data area, which leaves it unsaved.
    form.BtverifClick();
    // The first answer is for "Enregistrer", the second for the wing save.
    port.dialogAnswers = {path("racine.dat"), path("ailes/aile.toml")};
    form.BtenrClick();
    ribs.opened();
    // The root is now in the file it was saved to, so the wing saves.
    ribs.saveWingClick();
    EXPECT_TRUE(port.messages.empty()) << message();
    EXPECT_TRUE(exists("ailes/aile.toml"));
}

TEST_F(RibCommandsTest, AWrongWingFileChangesNothing) {
    file("racine.dat", naca(0.02, 0.12));
    openOn("racine.dat");
    ribs.edit(RibField::span, "500");
    const std::string memo = port.memo1;
    // The fourth line of the file is corde_emplanture, whose 0 is out of range.
    file("ailes/faux.toml", "[profils]\nemplanture = \"x.dat\"\n[panneau]\ncorde_emplanture = 0\n");
    // Valid settings, but x.dat, taken relative to ailes, does not exist.
    file("ailes/sans.toml",
         "[profils]\nemplanture = \"x.dat\"\n[panneau]\ncorde_emplanture = 200\nenvergure = 600\n"
         "nervures = 3\n");
    port.dialogAnswers = {path("ailes/faux.toml"), path("ailes/sans.toml")};
    // The span typed may go, each time.
    port.questionAnswers = {Answer::no, Answer::no};
    EXPECT_EQ(ribs.openWingClick(), RibUpdate{});
    EXPECT_EQ(ribs.openWingClick(), RibUpdate{});
    ASSERT_EQ(port.messages.size(), 2u);
    EXPECT_EQ(port.messages[0].text,
              path("ailes/faux.toml") +
                  ", ligne 4 : la clé panneau.corde_emplanture doit être un nombre de millimètres positif, au "
                  "plus 10000.");
    // The message starts with the listing's path resolved beside the wing file.
    EXPECT_EQ(port.messages[1].text.rfind("Ne peut ouvrir le fichier " + path("ailes/x.dat"), 0), 0u)
        << port.messages[1].text;
    EXPECT_EQ(port.memo1, memo);
    EXPECT_EQ(ribs.settings[RibField::span], "500");
    // The busy cursor is gone after each failed opening.
    EXPECT_FALSE(port.busy);
}

// What closing or opening another wing would lose is asked about first:
// Annuler keeps everything, Non goes on, Oui saves first and goes on only
// once it saved.
TEST_F(RibCommandsTest, UnsavedSettingsAreAskedAboutBeforeTheyAreLost) {
    file("racine.dat", naca(0.02, 0.12));
    openOn("racine.dat");
    // No question is asked while the settings are as they came.
    EXPECT_TRUE(form.closeRequested()) << "the settings as they came: nothing to lose";
    EXPECT_TRUE(port.questions.empty());
    // "600,0" reads as the 600 already there, so nothing is unsaved.
    ribs.edit(RibField::span, "600,0");
    EXPECT_FALSE(ribs.settingsUnsaved()) << "the same wing";
    ribs.edit(RibField::span, "450");
    EXPECT_TRUE(ribs.settingsUnsaved());

    port.questionAnswers = {Answer::cancel};
    EXPECT_FALSE(form.closeRequested());
    port.questionAnswers = {Answer::no};
    EXPECT_TRUE(form.closeRequested());
    // Oui with the save dialog cancelled: nothing saved, the window stays.
    port.questionAnswers = {Answer::yes};
    // "Oui" with no dialog answer cancels the save, and the window stays.
    EXPECT_FALSE(form.closeRequested());
    port.questionAnswers = {Answer::yes};
    port.dialogAnswers = {path("ailes/aile.toml")};
    // "Oui" with an answer saves, then closes.
    EXPECT_TRUE(form.closeRequested());
    EXPECT_TRUE(exists("ailes/aile.toml"));
    EXPECT_FALSE(ribs.settingsUnsaved());
    // After saving nothing is unsaved, so this close asks nothing.
    EXPECT_TRUE(form.closeRequested());
    // Four questions: cancel, no, yes cancelled and yes saved.
    EXPECT_EQ(port.questions,
              std::vector<std::string>(4, "Enregistrer les modifications de l'aile dans un fichier d'aile ?"));

    // "Ouvrir l'aile…" replaces the data area's listing: a transformed,
    // unsaved one is asked about, and Annuler opens nothing.
    port.questions.clear();
    // Leaves the data area unsaved, which opening a wing would replace.
    form.BtverifClick();
    ASSERT_TRUE(form.dataUnsaved());
    port.questionAnswers = {Answer::cancel};
    port.dialogs.clear();
    ribs.openWingClick();
    // Annuler opens no dialog at all.
    EXPECT_TRUE(port.dialogs.empty());
    EXPECT_EQ(port.questions,
              std::vector<std::string>{"Enregistrer les modifications du profil de la zone de données ?"});
    // Oui saves it as "Enregistrer" does, then the wing file opens.
    port.questionAnswers = {Answer::yes};
    port.dialogAnswers = {path("racine.dat"), path("ailes/aile.toml")};
    // The listing is saved first, then the wing file opens.
    ribs.openWingClick();
    EXPECT_TRUE(port.messages.empty());
    EXPECT_FALSE(form.dataUnsaved());
    EXPECT_EQ(read("racine.dat"), port.memo1);
    // The settings come from the wing file saved earlier, with span 450.
    EXPECT_EQ(ribs.settings[RibField::span], "450");
}

TEST_F(RibCommandsTest, ThePrintJobIsNamedForAFile) {
    file("racine.dat", naca(0.02, 0.12));
    openOn("racine.dat");
    // Without a wing file the job takes the dialog's title.
    EXPECT_EQ(ribs.printJobName(), "Nervures");
    const struct {
        const char* wing;
        const char* job;
    } cases[] = {
        {"aile.toml", "aile"},
        {"GOE 257 \u00E9tude.v2.toml", "GOE 257 \xE9tude_v2"},
        {"a<b>c|d?e*f\"g.toml", "a_b_c_d_e_f_g"},
        {"\u0394\u03B9.toml", "__"},  // no code page 1252 letter for them
    };
    // The job name is the wing file's name without ".toml"; other dots and the characters < > | ?
    // * " become underscores.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wing);
        ribs.WingSaveDialog.setFileName(path(c.wing));
        EXPECT_EQ(ribs.printJobName(), c.job);
    }
    // The print dialog is offered that name.
    testing::ScriptedPrinter printer(port);
    printer.answer = false;
    ribs.WingSaveDialog.setFileName(path("aile.toml"));
    ribs.printClick(printer);
    // The name reaches the printer even when its dialog is cancelled.
    EXPECT_EQ(printer.name, "aile");
}

TEST_F(RibCommandsTest, TheDialogsSavesAskBeforeReplacingAFile) {
    for (const FileDialogSettings* settings :
         {&wingSaveSettings(), &ribSetSaveSettings(), &planSaveSettings(), &templateDialogSettings()})
        EXPECT_TRUE(settings->confirmOverwrite) << settings->filterDescription;
    // Only "Enregistrer" and the wing open dialog leave confirmOverwrite off.
    EXPECT_FALSE(saveDialogSettings().confirmOverwrite) << "Enregistrer replaces a file without a question";
    EXPECT_FALSE(wingOpenSettings().confirmOverwrite);
}

}  // namespace
}  // namespace normaprofil::window

#pragma once
// What the preview's "Nervures…" dialog does, for every front end: its
// settings, kept while the program runs; the root (the profile shown) and
// the tip ("le même profil" or a listing of its own), each run through the
// transformation as "Transformer" runs; what each change recomputes and
// draws; the wing file opened and saved; the set saved as PDF, DXF or SVG,
// its plan alone, its pages printed; the file each dialog offers next time.
// Errors go through the main window's error report.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form_commands.h"
#include "line_list.h"
#include "port.h"
#include "profile_picture.h"
#include "rib_dialog_layout.h"
#include "rib_set.h"
#include "rib_settings.h"
#include "sheet_drawing.h"

namespace normaprofil::window {

// What a change did, for the front end to show again.
struct RibUpdate {
    bool fields = false;     // the settings changed as a whole (a wing file opened): every field anew
    bool tipRead = false;    // the tip's listing was read and run
    bool pictures = false;   // the pictures and the findings are new
    bool checksDue = false;  // the whole set is due: finishChecks(), once the pictures are painted
    friend bool operator==(const RibUpdate&, const RibUpdate&) = default;
};

// A listing as the dialog took it, run through the transformation.
struct RibListing {
    std::string path;  // UTF-8; empty for a text that no file holds
    LineList data;     // as the run left it
    bool succeeded = false;
    std::vector<std::string> complaints;  // the run's lines when it did not succeed, UTF-8
    ProfileShape shape;
    std::string cleaning;  // what "Nettoyer" changed before the run, UTF-8; empty when nothing
};

// The three pictures, in the dialog's order.
enum class RibPicture { root, tip, plan };

// The settings of the dialogs that "Nervures…" opens.
const FileDialogSettings& wingOpenSettings();
const FileDialogSettings& wingSaveSettings();
const FileDialogSettings& ribSetSaveSettings();
const FileDialogSettings& planSaveSettings();

class RibCommands {
public:
    // `port` and `form` must outlive the commands.
    RibCommands(Port& port, FormCommands& form);
    ~RibCommands();
    RibCommands(const RibCommands&) = delete;
    RibCommands& operator=(const RibCommands&) = delete;

    // What the dialog shows when it opens; changed by each command.
    RibSettings settings = defaultRibSettings();
    Paper paper = Paper::a4;
    FileDialog TipDialog;  // the tip's listing
    // "Ouvrir l'aile…" and "Enregistrer l'aile…": each offers the wing file
    // last opened or saved.
    FileDialog WingOpenDialog;
    FileDialog WingSaveDialog;
    FileDialog SetDialog;   // "Enregistrer…"
    FileDialog PlanDialog;  // "Plan…"

    // The dialog opens: the root is the data area's profile, run as
    // "Transformer" would; everything is drawn.
    RibUpdate opened();

    // A field typed, a check box, a spar's field or face (of the spar
    // selected), a spar added (after the others, selected) or removed (the
    // one selected). A text that makes the same panel recomputes nothing;
    // the kerf and the board change no rib, only the checks.
    RibUpdate edit(RibField field, std::string_view text);
    RibUpdate setSwitch(RibSwitch section, bool on);
    RibUpdate editSpar(SparField field, std::string_view text);
    RibUpdate setSparFace(SparFace face);
    RibUpdate addSpar();
    RibUpdate removeSpar();
    // Selects a spar, or none; nothing is recomputed.
    void selectSpar(std::optional<std::size_t> index);
    std::optional<std::size_t> selectedSpar() const { return selected_; }

    // The check box "le même profil": on, the tip is the root's profile;
    // off, the listing chosen before, or one chosen now with TipDialog
    // (cancelled: the box stays on).
    RibUpdate sameTipClick(bool same);
    // "Choisir…": a listing for the tip, read, cleaned as "Nettoyer" cleans
    // (the findings then say what it changed), and run; cancelled, nothing
    // changes.
    RibUpdate chooseTipClick();
    bool sameTip() const { return sameTip_; }

    // The whole set and its checks' warnings, when due; true when the
    // findings are new.
    bool finishChecks();

    // "Ouvrir l'aile…": the wing file read, its root listing loaded in the
    // data area as "Lecture" loads a file, its tip listing read; all or
    // nothing. The update says fields when it opened one.
    RibUpdate openWingClick();
    // "Enregistrer l'aile…": the settings as a wing file, its listings named
    // relative to it; the root's file must give the profile shown. True
    // when it saved one.
    bool saveWingClick();
    // Whether the settings make another wing than the one last opened or
    // saved (at first, the default settings), so that closing or opening
    // another would lose them.
    bool settingsUnsaved() const;
    // Before a command replaces the settings or the window closes: when they
    // are unsaved, asks whether to save them first ("Oui" runs "Enregistrer
    // l'aile…"). True to go on.
    bool keepSettings();
    // The print job's name, which a print to a file proposes as the file's
    // name: the wing file's last opened or saved, without its extension, or
    // "Nervures", with the characters that no file name may hold replaced
    // (code page 1252).
    std::string printJobName() const;
    // "Enregistrer…" and "Plan…": the set, or its plan alone, as PDF, SVG
    // or DXF by the name's extension, as the converter writes it.
    void saveSetClick();
    void savePlanClick();
    // "Imprimer…": the PDF's pages on `paper`, printed at 1:1 by `printer`
    // once its dialog has said so.
    void printClick(SheetPrinter& printer);
    // Any other button but "Fermer": its command. The update says fields
    // when the list of spars changed as well.
    RibUpdate buttonClick(RibButton button);

    // What the dialog shows.
    const ReadSettings& read() const { return read_; }
    const drawing::ProfilePicture& picture(RibPicture which) const {
        return pictures_[static_cast<std::size_t>(which)];
    }
    // The listings' complaints, the error that stops the set, the checks'
    // warnings, or a line that says there are none (UTF-8).
    const std::vector<std::string>& findings() const { return findings_; }
    // The root's and the tip's names as the profiles group shows them
    // (UTF-8); the tip's is empty for "le même profil".
    std::string rootText() const;
    std::string tipText() const;
    // The spars' rows as the list shows them: each spar as its fields were
    // last read right, so that a wrong value never shows in the list.
    const std::vector<std::string>& sparRows() const { return sparRows_; }
    // The whole set, once computed.
    const std::optional<RibSet>& set() const { return set_; }

    // The main window's error report, for what goes wrong around a command.
    void reportError(std::string_view message) { form_.reportError(message); }

private:
    // Reads the settings again and recomputes what they change; `anew`
    // draws even an unchanged panel (the root or the tip changed).
    RibUpdate update(bool anew);
    const ProfileShape* tipShape() const;
    std::string_view tipName() const;
    void clearPictures();
    // The findings, after a line for what the tip's cleaning changed.
    void setFindings(std::vector<std::string> findings);
    // The set for a file; throws CommandError when there is none.
    const RibSet& wholeSet();
    void saveSetFile(FileDialog& dialog, bool planOnly);
    // What the saved state is compared on.
    std::string savedKey() const;

    Port& port_;
    FormCommands& form_;
    RibListing root_;
    std::optional<RibListing> tip_;  // kept while the box is on
    bool sameTip_ = true;
    std::optional<std::size_t> selected_;
    ReadSettings read_;
    std::string drawn_;     // the wing text of the panel drawn; empty when none is
    std::string geometry_;  // the same without what changes no rib
    std::optional<RibSet> set_;
    bool ribsDrawn_ = false;  // the end ribs of the panel drawn were made
    bool checksDue_ = false;
    std::array<drawing::ProfilePicture, 3> pictures_;
    std::vector<std::string> findings_;
    std::string saved_;  // savedKey() of the wing last opened or saved
    std::vector<std::string> sparRows_;
};

}  // namespace normaprofil::window

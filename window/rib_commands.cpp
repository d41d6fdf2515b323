/*
 * Implements the rib dialog's commands. Each edit writes into `settings`, then update() reads them
 * again into read_ and compares the panel's wing text with drawn_ and geometry_. From that it
 * decides whether to draw the end ribs and the plan again, or only to mark the checks due;
 * finishChecks() later builds the whole set and puts its warnings into findings_. The root and tip
 * listings are run through the transformation by runListing and kept in root_ and tip_, and
 * tipShape() decides whether a tip counts. saved_ holds the savedKey() of the wing last opened or
 * saved, which lets keepSettings() ask before edits are lost.
 */
#include "rib_commands.h"

#include "cp1252.h"
#include "file_io.h"
#include "french_texts.h"
#include "listing_cleaning.h"
#include "listing_names.h"
#include "path_parts.h"
#include "rib_files.h"
#include "rib_pictures.h"
#include "rib_preview.h"
#include "rib_sheets.h"
#include "template_commands.h"
#include "transformation.h"
#include "utf8.h"
#include "wing_loading.h"
#include "wing_writing.h"

namespace normaprofil::window {
namespace {

// The run works on `listing.data` in place, so `data` holds the transformed lines afterwards.
// Complaints are filled only when the run fails, each converted from code page 1252 to UTF-8.
RibListing runListing(std::string path, const LineList& read) {
    RibListing listing{std::move(path), read, false, {}, {}, {}};
    LineList diagnostics;
    listing.succeeded = runTransformation(listing.data, diagnostics).succeeded;
    if (!listing.succeeded) {
        for (LineList::Index i = 0; i < diagnostics.Count(); ++i)
            listing.complaints.push_back(cp1252::toUtf8(diagnostics.view(i)));
    }
    // The shape is read even after a failed run; update() checks `succeeded` before it uses the
    // shape.
    listing.shape = readProfile(listing.data);
    return listing;
}

// The panel without what changes no rib: the kerf and the board count for
// the nesting and its checks alone.
std::string geometryText(WingPanel wing) {
    wing.kerf = 0;
    wing.boardWidth = wing.boardHeight = 0;
    return wingText(wing);
}

// A window never waits on a file: regular files alone, as "Lecture" reads them.
LineList load(const std::string& path) { return files::loadListing(path, files::Reach::regularFilesOnly); }

}  // namespace

// Each of these four functions returns one static instance, built on its first call, so every
// dialog made from it shares the same settings.
const FileDialogSettings& wingOpenSettings() {
    static const FileDialogSettings settings{FileDialogSettings::Kind::Open, texts::wingFilter, "*.toml", ""};
    return settings;
}

const FileDialogSettings& wingSaveSettings() {
    static const FileDialogSettings settings{FileDialogSettings::Kind::Save, texts::wingFilter, "*.toml", "toml", true};
    return settings;
}

const FileDialogSettings& ribSetSaveSettings() {
    static const FileDialogSettings settings{FileDialogSettings::Kind::Save, texts::ribSetFilter, "*.pdf;*.svg;*.dxf",
                                             "pdf", true};
    return settings;
}

const FileDialogSettings& planSaveSettings() {
    static const FileDialogSettings settings{FileDialogSettings::Kind::Save, texts::planFilter, "*.pdf;*.svg;*.dxf",
                                             "pdf", true};
    return settings;
}

RibCommands::RibCommands(Port& port, FormCommands& form)
    : TipDialog(openDialogSettings()),
      WingOpenDialog(wingOpenSettings()),
      WingSaveDialog(wingSaveSettings()),
      SetDialog(ribSetSaveSettings()),
      PlanDialog(planSaveSettings()),
      port_(port),
      form_(form) {
    // Starts with empty pictures and with drawn_ and geometry_ empty, so the first update() draws
    // whatever panel the fields make.
    clearPictures();
    // The default settings count as saved until something changes them.
    saved_ = savedKey();
    // Closing the form now calls keepSettings() first; the destructor clears this hook so it never
    // runs on a destroyed object.
    form_.beforeClosing = [this] { return keepSettings(); };
}

RibCommands::~RibCommands() { form_.beforeClosing = nullptr; }

std::string RibCommands::savedKey() const {
    // The wing the fields make, so that "200" and "200,0" are the same;
    // fields that make none are compared as typed.
    const ReadSettings read = readSettings(settings);
    // The key starts with "=" when the root is the tip, or with the tip's path when a distinct tip
    // is chosen, so choosing another tip also makes the settings unsaved.
    std::string key = sameTip_ || !tip_ ? std::string("=") : "tip " + tip_->path;
    if (read.wing) return key + "\n" + wingText(*read.wing);
    // Without a wing the raw texts, the switches as "1" or "0", and each spar's face label and
    // texts are appended, one per line.
    for (const std::string& text : settings.texts) key += "\n" + text;
    for (const bool on : settings.switches) key += on ? "\n1" : "\n0";
    for (const SparSettings& spar : settings.spars) {
        key += "\n" + std::string(faceLabel(spar.face));
        for (const std::string& text : spar.texts) key += "\n" + text;
    }
    return key;
}

bool RibCommands::settingsUnsaved() const { return savedKey() != saved_; }

bool RibCommands::keepSettings() {
    // Nothing would be lost, so the caller goes on without a question.
    if (!settingsUnsaved()) return true;
    switch (port_.askQuestion(form_.applicationTitle(), texts::saveWingQuestion)) {
    // Goes on only when the save really happened; cancelling the save dialog stops the close as
    // well.
    case Answer::yes: return saveWingClick();
    case Answer::no: return true;
    // Cancel falls through to false, so the caller stops.
    case Answer::cancel: break;
    }
    return false;
}

std::string RibCommands::printJobName() const {
    std::string_view name = text::lastPathPart(WingSaveDialog.fileName());
    // Drops the extension only when the dot is not the first character: "wing.toml" gives "wing",
    // while ".toml" stays whole.
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    // The name is empty when no wing file has been opened or saved yet.
    if (name.empty()) name = texts::ribsTitle;
    return window::printJobName(name);
}

RibUpdate RibCommands::opened() {
    // The root is run again from the memo's current text each time the dialog opens, with the
    // form's data file as its path.
    root_ = runListing(form_.dataFile(), LineList(port_.memoText(Memo::Memo1)));
    // Drops a selection that the current spars no longer reach.
    if (selected_ && *selected_ >= settings.spars.size()) selected_.reset();
    // The settings may have been set as a whole since: the rows anew.
    sparRows_.clear();
    // Forces a redraw even when the panel's text matches drawn_, since the root may have changed.
    return update(true);
}

const ProfileShape* RibCommands::tipShape() const {
    // A tip from the root's own file is the root, as the converter takes it.
    if (sameTip_ || !tip_ || (!root_.path.empty() && tip_->path == root_.path)) return nullptr;
    return &tip_->shape;
}

// The tip's first line, read only when a distinct tip counts; empty otherwise.
std::string_view RibCommands::tipName() const { return tipShape() == nullptr ? "" : tip_->data.view(0); }

void RibCommands::clearPictures() {
    for (drawing::ProfilePicture& picture : pictures_) picture = emptyPicture();
    set_.reset();
    // With drawn_ and geometry_ cleared below, the next update draws whatever panel the fields
    // make.
    checksDue_ = ribsDrawn_ = false;
    drawn_.clear();
    geometry_.clear();
}

RibUpdate RibCommands::update(bool anew) {
    read_ = readSettings(settings);
    sparRows_.resize(settings.spars.size());
    for (std::size_t i = 0; i < settings.spars.size(); ++i) {
        bool right = true;
        // A row is refreshed only when every field of its spar read without error; a row not yet
        // filled takes the summary anyway, so the list always has a row for each spar.
        for (const std::string& error : read_.sparErrors[i]) right = right && error.empty();
        if (right || sparRows_[i].empty()) sparRows_[i] = sparSummary(settings.spars[i]);
    }
    if (!read_.wing) {
        const std::vector<std::string> before = findings_;
        const bool hadPictures = !drawn_.empty();
        clearPictures();
        setFindings({texts::wrongValueNothingDrawn});
        // Reports new pictures only when something visible changed: pictures were cleared, or the
        // findings differ from before.
        const bool drawn = hadPictures || findings_ != before;
        return {.pictures = drawn};
    }
    const WingPanel& wing = *read_.wing;
    const std::string text = wingText(wing);
    // Same panel as the one drawn and no forced redraw: nothing to recompute.
    if (!anew && text == drawn_) return {};
    const std::string geometry = geometryText(wing);
    // True when only what changes no rib (the kerf or the board size) differs from the panel
    // drawn.
    const bool sameRibs = !anew && geometry == geometry_;
    drawn_ = text;
    geometry_ = geometry;
    // Any change to the panel makes the computed set stale.
    set_.reset();
    if (sameRibs) {
        // The ribs drawn stay; only their checks follow.
        checksDue_ = ribsDrawn_;
        return {.checksDue = checksDue_};
    }
    checksDue_ = ribsDrawn_ = false;

    // The findings stay until the checks, unless a listing stops the set.
    std::vector<std::string> complaints;
    for (const std::string& complaint : root_.complaints) complaints.push_back(texts::rootComplaints + complaint);
    if (tipShape() != nullptr) {
        for (const std::string& complaint : tip_->complaints) complaints.push_back(texts::tipComplaints + complaint);
    }
    // A failed run of the root, or of a tip that counts, leaves empty pictures and shows the
    // complaints as the findings.
    if (!root_.succeeded || (tipShape() != nullptr && !tip_->succeeded)) {
        for (drawing::ProfilePicture& picture : pictures_) picture = emptyPicture();
        setFindings(std::move(complaints));
        return {.pictures = true};
    }
    try {
        const RibSet ends = ribEnds(wing, root_.shape, root_.data.view(0), tipShape(), tipName());
        // The first and the last ribs of `ends` are drawn as the root and tip pictures.
        pictures_[static_cast<std::size_t>(RibPicture::root)] = ribPicture(ends, ends.ribs.front());
        pictures_[static_cast<std::size_t>(RibPicture::tip)] = ribPicture(ends, ends.ribs.back());
        // The plan uses the ends' name and board line with the panel's rib places.
        const RibSet places{wing, ends.name, ribPlaces(wing), ends.boardLine, {}};
        pictures_[static_cast<std::size_t>(RibPicture::plan)] = planPicture(places);
        checksDue_ = ribsDrawn_ = true;
    } catch (const RibError& error) {
        for (drawing::ProfilePicture& picture : pictures_) picture = emptyPicture();
        setFindings({error.what()});
    }
    return {.pictures = true, .checksDue = checksDue_};
}

void RibCommands::setFindings(std::vector<std::string> findings) {
    // The cleaning line is added first, and only for a tip that counts.
    if (tipShape() != nullptr && !tip_->cleaning.empty())
        findings.insert(findings.begin(), texts::tipComplaints + tip_->cleaning);
    findings_ = std::move(findings);
}

bool RibCommands::finishChecks() {
    // Runs at most once for each update that set checksDue_; false when nothing was due or the
    // settings make no wing.
    if (!checksDue_ || !read_.wing) return false;
    checksDue_ = false;
    try {
        // Builds the full set from the same inputs as the end ribs; its warnings, or a line saying
        // there are none, become the findings.
        set_ = makeRibSet(*read_.wing, root_.shape, root_.data.view(0), tipShape(), tipName());
        setFindings(set_->warnings.empty() ? std::vector<std::string>{texts::noWarning} : set_->warnings);
    } catch (const RibError& error) {
        setFindings({error.what()});
    }
    return true;
}

RibUpdate RibCommands::edit(RibField field, std::string_view text) {
    std::string& typed = settings[field];
    // An unchanged text triggers no update and returns the empty RibUpdate.
    if (typed == text) return {};
    typed = text;
    return update(false);
}

RibUpdate RibCommands::setSwitch(RibSwitch section, bool on) {
    if (settings[section] == on) return {};
    settings[section] = on;
    return update(false);
}

RibUpdate RibCommands::editSpar(SparField field, std::string_view text) {
    // Without a selected spar the edit is ignored.
    if (!selected_) return {};
    std::string& typed = settings.spars[*selected_][field];
    if (typed == text) return {};
    typed = text;
    return update(false);
}

RibUpdate RibCommands::setSparFace(SparFace face) {
    if (!selected_ || settings.spars[*selected_].face == face) return {};
    settings.spars[*selected_].face = face;
    return update(false);
}

RibUpdate RibCommands::addSpar() {
    // The new spar is appended and selected, so the next spar edits go to it.
    settings.spars.push_back(defaultSpar());
    selected_ = settings.spars.size() - 1;
    return update(false);
}

RibUpdate RibCommands::removeSpar() {
    if (!selected_) return {};
    settings.spars.erase(settings.spars.begin() + static_cast<std::ptrdiff_t>(*selected_));
    // The row goes with its spar so the rows stay aligned with the spars; update() then resizes
    // and refills them.
    if (*selected_ < sparRows_.size()) sparRows_.erase(sparRows_.begin() + static_cast<std::ptrdiff_t>(*selected_));
    if (settings.spars.empty()) {
        selected_.reset();
    } else if (*selected_ >= settings.spars.size()) {
        selected_ = settings.spars.size() - 1;
    }
    return update(false);
}

void RibCommands::selectSpar(std::optional<std::size_t> index) {
    // An out-of-range index clears the selection instead of keeping an old one.
    selected_ = index && *index < settings.spars.size() ? index : std::nullopt;
}

RibUpdate RibCommands::sameTipClick(bool same) {
    if (same == sameTip_) return {};
    // Unchecking with no tip chosen yet asks for one; a cancelled choice leaves sameTip_ true, so
    // the box stays on.
    if (!same && !tip_) return chooseTipClick();
    sameTip_ = same;
    // The tip changed, so everything is drawn again.
    return update(true);
}

RibUpdate RibCommands::chooseTipClick() {
    RibUpdate result;
    // `result` stays empty when the dialog is cancelled.
    form_.run([&] {
        if (!TipDialog.execute(port_)) return;
        const BusyCursor busy(port_);
        const std::string& path = TipDialog.fileName();
        // As downloaded listings come: tabs, no-break spaces, notes after the points.
        LineList listing = load(path);
        // Cleaned before the run, so the transformation sees the cleaned lines.
        const Cleaning cleaning = cleanListing(listing);
        tip_ = runListing(path, listing);
        // A report is kept only when some tab, no-break space, note line or blank line was
        // changed.
        if (cleaning.tabs + cleaning.noBreakSpaces + cleaning.noteLines + cleaning.blankLines > 0)
            tip_->cleaning = cp1252::toUtf8(cleaningReport(cleaning));
        sameTip_ = false;
        result = update(true);
        result.tipRead = true;
    });
    return result;
}

std::string RibCommands::rootText() const {
    // The root's first line, with its file name in parentheses when it came from a file.
    std::string text = cp1252::toUtf8(root_.data.view(0));
    if (!root_.path.empty()) text += " (" + std::string(text::lastPathPart(root_.path)) + ")";
    return text;
}

std::string RibCommands::tipText() const {
    if (sameTip_ || !tip_) return {};
    return cp1252::toUtf8(tip_->data.view(0)) + " (" + std::string(text::lastPathPart(tip_->path)) + ")";
}

RibUpdate RibCommands::openWingClick() {
    RibUpdate result;
    form_.run([&] {
        // The settings and the data area's listing are replaced: each asked first.
        if (!keepSettings() || !form_.keepDataBeforeReplacing()) return;
        if (!WingOpenDialog.execute(port_)) return;
        const std::string& path = WingOpenDialog.fileName();
        const BusyCursor busy(port_);
        // Every file is read before any state changes, so a failing load or parse leaves the
        // dialog's settings and listings as they were.
        const WingPanel wing = parseWing(load(path).Text(), path);
        const ListingPaths paths = listingPaths(path, wing);
        const LineList rootListing = load(paths.root);
        std::optional<RibListing> tip;
        // A wing that names no tip leaves `tip` unset, which turns sameTip_ on below.
        if (paths.tip) tip = runListing(*paths.tip, load(*paths.tip));
        // Every file read: the dialog takes the wing.
        form_.showListing(paths.root, rootListing);
        root_ = runListing(paths.root, rootListing);
        sameTip_ = !tip;
        if (tip) {
            // When the wing names no tip, the previous tip_ is kept but hidden by sameTip_.
            tip_ = std::move(tip);
            TipDialog.setFileName(tip_->path);
        }
        settings = settingsOf(wing);
        sparRows_.clear();
        // Selects the first spar, if there is one.
        selected_ = settings.spars.empty() ? std::nullopt : std::optional<std::size_t>(0);
        WingSaveDialog.setFileName(path);
        // The wing just opened counts as saved.
        saved_ = savedKey();
        result = update(true);
        result.fields = true;
        result.tipRead = tip_.has_value() && !sameTip_;
    });
    return result;
}

bool RibCommands::saveWingClick() {
    bool saved = false;
    form_.run([&] {
        read_ = readSettings(settings);
        // Settings that make no wing stop here with their first error, before any dialog.
        if (!read_.wing) throw CommandError(read_.firstError());
        const std::string rootFile = form_.dataFile();
        if (rootFile.empty()) throw CommandError(texts::rootWithoutFile);
        // The wing file names the root's file: it must give the profile shown.
        if (runListing(rootFile, load(rootFile)).data.Text() != root_.data.Text())
            throw CommandError(texts::rootNotTheFile + rootFile + texts::rootNotTheFileEnd);
        // All checks come before the dialog, so no name is asked for a wing that cannot be saved.
        if (!WingSaveDialog.execute(port_)) return;
        const std::string& path = WingSaveDialog.fileName();
        const BusyCursor busy(port_);
        WingPanel wing = *read_.wing;
        // Listing paths are stored relative to the saved wing file.
        wing.rootListing = relativeListing(path, rootFile);
        if (tipShape() != nullptr) wing.tipListing = relativeListing(path, tip_->path);
        files::saveFile(path, wingText(wing), files::Reach::regularFilesOnly);
        // The open dialog now offers the file just saved.
        WingOpenDialog.setFileName(path);
        saved_ = savedKey();
        saved = true;
    });
    return saved;
}

const RibSet& RibCommands::wholeSet() {
    read_ = readSettings(settings);
    if (!read_.wing) throw CommandError(read_.firstError());
    // The panel drawn may lag the fields; update(false) brings it up to date first.
    if (drawn_ != wingText(*read_.wing)) update(false);
    // Computes the set if its checks are still due.
    finishChecks();
    // findings_ then holds the reason, such as a listing's complaint or a RibError's message.
    if (!set_) throw CommandError(texts::noRibSet + findings_.front());
    return *set_;
}

void RibCommands::saveSetFile(FileDialog& dialog, bool planOnly) {
    form_.run([&] {
        // The set is computed before the dialog, so a wing that makes none fails before any name
        // is asked.
        const RibSet& set = wholeSet();
        if (!dialog.execute(port_)) return;
        const std::string& path = dialog.fileName();
        // The format is chosen by the name's extension; an unknown extension fails only after the
        // dialog.
        const std::optional<TemplateFormat> format = templateFormatOf(path);
        if (!format) throw CommandError(texts::badRibSetExtension + path);
        const BusyCursor busy(port_);
        files::saveFile(path, planOnly ? ribPlanFile(set, *format, paper) : ribSetFile(set, *format, paper),
                        files::Reach::regularFilesOnly);
    });
}

void RibCommands::saveSetClick() { saveSetFile(SetDialog, false); }

void RibCommands::savePlanClick() { saveSetFile(PlanDialog, true); }

RibUpdate RibCommands::buttonClick(RibButton button) {
    RibUpdate update;
    switch (button) {
    // The tip and the wing file return their own updates; the spar buttons fall through to set
    // `fields`.
    case RibButton::chooseTip: return chooseTipClick();
    case RibButton::addSpar: update = addSpar(); break;
    case RibButton::removeSpar: update = removeSpar(); break;
    case RibButton::openWing: return openWingClick();
    case RibButton::saveWing: saveWingClick(); return {};
    case RibButton::saveSet: saveSetClick(); return {};
    case RibButton::savePlan: savePlanClick(); return {};
    case RibButton::print:
    case RibButton::close: return {};
    }
    // The list of spars changed, so the front end shows every field again.
    update.fields = true;
    return update;
}

void RibCommands::printClick(SheetPrinter& printer) {
    form_.run([&] {
        const RibSet& set = wholeSet();
        const PrintedSet printed = printedSet(set, paper);
        // Landscape when the printed pages are wider than high; a cancelled printer dialog prints
        // nothing.
        if (!printer.choosePrinter(paper, printed.width > printed.height, printJobName())) return;
        const BusyCursor busy(port_);
        printer.printPages(printed.pages, printed.width, printed.height);
    });
}

}  // namespace normaprofil::window

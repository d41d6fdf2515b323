#include "rib_dialog.h"

#include <array>
#include <new>

#include "colour.h"
#include "file_error.h"
#include "french_texts.h"
#include "picture_painter.h"
#include "sheet_printer.h"
#include "template_commands.h"
#include "wide_text.h"

namespace normaprofil::win32 {
namespace {

using window::RibButton;
using window::RibControlKind;
using window::RibGroup;

constexpr int firstControl = 1001;
constexpr UINT_PTR checksTimer = 1;
constexpr std::string_view wrongColour = "#ffd6d6";
constexpr std::string_view errorColour = "#c0392b";

// The layout, in dialog units: three columns of groups, the pictures and
// the findings to their right, the paper and the buttons under them all.
constexpr short margin = 7;
constexpr short columnWidth = 150;
constexpr short gap = 5;
constexpr short rowPitch = 14;
constexpr short groupTop = 11;     // the group's title over its first row
constexpr short errorHeight = 26;  // three lines of a message
constexpr short labelWidth = 94;
constexpr short fieldLeft = 100;
constexpr short fieldWidth = 44;
constexpr short picturesLeft = margin + 3 * (columnWidth + gap);
constexpr short picturesWidth = 262;
constexpr short dialogWidth = picturesLeft + picturesWidth + margin;
constexpr short bottomRow = 338;
constexpr short dialogHeight = bottomRow + 14 + margin;

struct GroupPlace {
    short column;
    short rows;  // rows of controls, the list of spars counting three
    bool errors;
};

GroupPlace placeOf(RibGroup group) {
    switch (group) {
    case RibGroup::profiles: return {0, 3, false};
    case RibGroup::panel: return {0, 8, true};
    case RibGroup::edges: return {0, 2, true};
    case RibGroup::skins: return {1, 9, true};
    case RibGroup::cutting: return {1, 3, true};
    case RibGroup::spars: return {2, 8, true};
    case RibGroup::holes: break;
    }
    return {2, 9, true};
}

short groupHeight(RibGroup group) {
    const GroupPlace place = placeOf(group);
    return static_cast<short>(groupTop + place.rows * rowPitch + (place.errors ? errorHeight : 0) + 4);
}

// The groups from the top of each column, in RibGroup's order.
std::array<short, window::ribGroupCount> groupTops() {
    std::array<short, window::ribGroupCount> tops{};
    std::array<short, 3> next{margin, margin, margin};
    for (const RibGroup group : {RibGroup::profiles, RibGroup::panel, RibGroup::edges, RibGroup::skins,
                                 RibGroup::cutting, RibGroup::spars, RibGroup::holes}) {
        short& top = next[static_cast<std::size_t>(placeOf(group).column)];
        tops[static_cast<std::size_t>(group)] = top;
        top = static_cast<short>(top + groupHeight(group) + gap);
    }
    return tops;
}

short columnLeft(RibGroup group) { return static_cast<short>(margin + placeOf(group).column * (columnWidth + gap)); }

// The buttons of the bottom row, from the left, and their widths.
short buttonWidth(RibButton button) {
    switch (button) {
    case RibButton::openWing: return 64;
    case RibButton::saveWing: return 78;
    case RibButton::saveSet: return 58;
    case RibButton::savePlan: return 42;
    case RibButton::print: return 52;
    default: break;
    }
    return 46;
}

DialogDesign ribDesign() {
    constexpr DWORD tab = WS_TABSTOP;
    DialogDesign design{texts::ribsTitle, dialogWidth, dialogHeight, {}};
    std::vector<DialogItem>& items = design.items;
    const std::array<short, window::ribGroupCount> tops = groupTops();
    std::array<short, window::ribGroupCount> rows{};  // the next row of each group
    std::optional<RibGroup> open;
    const auto closeGroup = [&] {
        if (!open || !placeOf(*open).errors) return;
        const auto g = static_cast<std::size_t>(*open);
        const short bottom = static_cast<short>(tops[g] + groupHeight(*open));
        items.push_back({RibDialog::firstGroupError + static_cast<int>(g), L"STATIC", "", SS_LEFT,
                         static_cast<short>(columnLeft(*open) + 6), static_cast<short>(bottom - errorHeight - 3),
                         columnWidth - 12, errorHeight});
    };
    short buttonsLeft = dialogWidth - margin;
    for (RibButton b : {RibButton::openWing, RibButton::saveWing, RibButton::saveSet, RibButton::savePlan,
                        RibButton::print, RibButton::close})
        buttonsLeft = static_cast<short>(buttonsLeft - buttonWidth(b) - 4);

    const std::vector<window::RibControlDesign>& controls = window::ribControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const window::RibControlDesign& c = controls[i];
        const int id = RibDialog::controlId(i);
        if (!c.group) {
            closeGroup();
            open.reset();
            if (c.kind == RibControlKind::paper) {
                items.push_back({unnamedItem, L"STATIC", c.text, SS_LEFT, margin, bottomRow + 2, 30, 8});
                items.push_back(
                    {id, L"COMBOBOX", "", tab | CBS_DROPDOWNLIST | WS_VSCROLL, margin + 32, bottomRow, 50, 60});
            } else {
                items.push_back(
                    {id, L"BUTTON", c.text, tab | BS_PUSHBUTTON, buttonsLeft, bottomRow, buttonWidth(c.button), 14});
                buttonsLeft = static_cast<short>(buttonsLeft + buttonWidth(c.button) + 4);
            }
            continue;
        }
        const RibGroup group = *c.group;
        const auto g = static_cast<std::size_t>(group);
        const short left = columnLeft(group);
        if (open != group) {
            closeGroup();
            open = group;
            items.push_back({RibDialog::firstGroupBox + static_cast<int>(g), L"BUTTON", window::groupTitle(group),
                             BS_GROUPBOX, left, tops[g], columnWidth, groupHeight(group)});
            if (group == RibGroup::profiles) {
                const short y = static_cast<short>(tops[g] + groupTop);
                items.push_back({unnamedItem, L"STATIC", texts::ribRootLabel, SS_LEFT, static_cast<short>(left + 6),
                                 static_cast<short>(y + 2), 46, 8});
                items.push_back({RibDialog::rootName, L"STATIC", "", SS_LEFT | SS_ENDELLIPSIS | SS_NOPREFIX,
                                 static_cast<short>(left + 54), static_cast<short>(y + 2), columnWidth - 60, 8});
                items.push_back({unnamedItem, L"STATIC", texts::ribTipLabel, SS_LEFT, static_cast<short>(left + 6),
                                 static_cast<short>(y + rowPitch + 2), 46, 8});
                items.push_back({RibDialog::tipName, L"STATIC", "", SS_LEFT | SS_ENDELLIPSIS | SS_NOPREFIX,
                                 static_cast<short>(left + 6), static_cast<short>(y + 2 * rowPitch + 2), 90, 8});
            }
        }
        const auto rowTop = [&](short row) { return static_cast<short>(tops[g] + groupTop + row * rowPitch); };
        switch (c.kind) {
        case RibControlKind::field:
        case RibControlKind::sparField: {
            const short y = rowTop(rows[g]++);
            items.push_back({unnamedItem, L"STATIC", c.text, SS_LEFT, static_cast<short>(left + 6),
                             static_cast<short>(y + 2), labelWidth, 8});
            items.push_back({id, L"EDIT", "", tab | WS_BORDER | ES_AUTOHSCROLL, static_cast<short>(left + fieldLeft), y,
                             fieldWidth, 12});
            break;
        }
        case RibControlKind::sparFace: {
            const short y = rowTop(rows[g]++);
            items.push_back({unnamedItem, L"STATIC", c.text, SS_LEFT, static_cast<short>(left + 6),
                             static_cast<short>(y + 2), labelWidth, 8});
            items.push_back({id, L"COMBOBOX", "", tab | CBS_DROPDOWNLIST | WS_VSCROLL,
                             static_cast<short>(left + fieldLeft), y, fieldWidth, 60});
            break;
        }
        case RibControlKind::check:
            if (!c.section) {
                items.push_back({id, L"BUTTON", c.text, tab | BS_AUTOCHECKBOX, static_cast<short>(left + 54),
                                 static_cast<short>(rowTop(1)), columnWidth - 60, 12});
                rows[g] = 3;
            } else {
                items.push_back({id, L"BUTTON", c.text, tab | BS_AUTOCHECKBOX, static_cast<short>(left + 6),
                                 rowTop(rows[g]++), columnWidth - 12, 12});
            }
            break;
        case RibControlKind::sparList:
            items.push_back({id, L"LISTBOX", "", tab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                             static_cast<short>(left + 6), rowTop(0), 90, 3 * rowPitch - 2});
            rows[g] = 3;
            break;
        case RibControlKind::button:
            if (c.button == RibButton::chooseTip) {
                items.push_back({id, L"BUTTON", c.text, tab | BS_PUSHBUTTON, static_cast<short>(left + 100),
                                 static_cast<short>(rowTop(2) - 1), 44, 14});
            } else {
                const short y = c.button == RibButton::addSpar ? rowTop(0) : static_cast<short>(rowTop(1) + 4);
                items.push_back(
                    {id, L"BUTTON", c.text, tab | BS_PUSHBUTTON, static_cast<short>(left + 100), y, 44, 14});
            }
            break;
        case RibControlKind::paper: break;
        }
    }
    closeGroup();

    // The pictures and the findings, which take no keyboard.
    short y = margin;
    for (const auto& [id, height] : {std::pair{RibDialog::rootPicture, 78}, std::pair{RibDialog::tipPicture, 78},
                                     std::pair{RibDialog::planPicture, 98}}) {
        items.push_back({id, L"STATIC", "", SS_OWNERDRAW, picturesLeft, y, picturesWidth, static_cast<short>(height)});
        y = static_cast<short>(y + height + 4);
    }
    items.push_back({RibDialog::findingsEdit, L"EDIT", "",
                     WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, picturesLeft, y,
                     picturesWidth, static_cast<short>(bottomRow - 6 - y)});
    return design;
}

std::wstring wide(const std::string& text) { return wideText(text); }

}  // namespace

int RibDialog::controlId(std::size_t index) {
    const window::RibControlDesign& c = window::ribControls()[index];
    if (c.kind == RibControlKind::button && c.button == RibButton::close) return IDCANCEL;
    return firstControl + static_cast<int>(index);
}

std::size_t RibDialog::indexOf(int id) const {
    const std::vector<window::RibControlDesign>& controls = window::ribControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controlId(i) == id) return i;
    }
    return controls.size();
}

HWND RibDialog::field(window::RibField field) const {
    const std::vector<window::RibControlDesign>& controls = window::ribControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].kind == RibControlKind::field && controls[i].field == field) return control(i);
    }
    return nullptr;
}

HWND RibDialog::section(window::RibSwitch section) const {
    const std::vector<window::RibControlDesign>& controls = window::ribControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].kind == RibControlKind::check && controls[i].section == section) return control(i);
    }
    return nullptr;
}

HWND RibDialog::sparField(window::SparField field) const {
    const std::vector<window::RibControlDesign>& controls = window::ribControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].kind == RibControlKind::sparField && controls[i].sparField == field) return control(i);
    }
    return nullptr;
}

HWND RibDialog::button(RibButton button) const {
    const std::vector<window::RibControlDesign>& controls = window::ribControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].kind == RibControlKind::button && controls[i].button == button) return control(i);
    }
    return nullptr;
}

HWND RibDialog::control(RibControlKind kind) const {
    const std::vector<window::RibControlDesign>& controls = window::ribControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].kind == kind) return control(i);
    }
    return nullptr;
}

bool RibDialog::shownWrong(HWND edit) const {
    const std::size_t i = indexOf(GetDlgCtrlID(edit));
    return i < wrong_.size() && wrong_[i];
}

bool RibDialog::open(HINSTANCE instance, HWND owner) { return ModalDialog::open(instance, owner, ribDesign()); }

void RibDialog::opened() {
    wrong_.assign(window::ribControls().size(), false);
    if (wrongBrush_ == nullptr) wrongBrush_ = CreateSolidBrush(colourOf(wrongColour));
    for (const SparFace face : window::sparFaces) {
        SendMessageW(control(RibControlKind::sparFace), CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(wide(window::faceLabel(face)).c_str()));
    }
    for (const window::PaperChoice& choice : window::paperChoices) {
        SendMessageW(control(RibControlKind::paper), CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(wide(choice.label).c_str()));
    }
    try {
        const window::RibUpdate update = access_.commands.opened();
        fill();
        showUpdate(update);
    } catch (const std::bad_alloc&) {
        // Nothing may leave the dialog's procedure.
        access_.commands.reportError(files::outOfMemoryMessage);
    }
}

void RibDialog::fill() {
    const window::RibCommands& commands = access_.commands;
    filling_ = true;
    const std::vector<window::RibControlDesign>& controls = window::ribControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const window::RibControlDesign& c = controls[i];
        if (c.kind == RibControlKind::field) {
            SetWindowTextW(control(i), wide(commands.settings[c.field]).c_str());
        } else if (c.kind == RibControlKind::check && c.section) {
            CheckDlgButton(handle(), controlId(i), commands.settings[*c.section] ? BST_CHECKED : BST_UNCHECKED);
        }
    }
    SendMessageW(control(RibControlKind::paper), CB_SETCURSEL, window::paperIndex(commands.paper), 0);
    HWND list = control(RibControlKind::sparList);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const window::SparSettings& spar : commands.settings.spars) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(window::sparSummary(spar)).c_str()));
    }
    filling_ = false;
    fillSpar();
}

void RibDialog::fillSpar() {
    const window::RibCommands& commands = access_.commands;
    const std::optional<std::size_t> selected = commands.selectedSpar();
    filling_ = true;
    SendMessageW(control(RibControlKind::sparList), LB_SETCURSEL, selected ? *selected : static_cast<WPARAM>(-1), 0);
    for (std::size_t f = 0; f < window::sparFieldCount; ++f) {
        const auto field = static_cast<window::SparField>(f);
        SetWindowTextW(sparField(field), selected ? wide(commands.settings.spars[*selected][field]).c_str() : L"");
    }
    const SparFace face = selected ? commands.settings.spars[*selected].face : SparFace::upper;
    SendMessageW(control(RibControlKind::sparFace), CB_SETCURSEL, static_cast<WPARAM>(face), 0);
    filling_ = false;
}

void RibDialog::showState() {
    const window::RibCommands& commands = access_.commands;
    const window::ReadSettings& read = commands.read();
    const std::optional<std::size_t> selected = commands.selectedSpar();
    const std::vector<window::RibControlDesign>& controls = window::ribControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const window::RibControlDesign& c = controls[i];
        bool wrong = false;
        if (c.kind == RibControlKind::field) {
            EnableWindow(control(i), window::fieldUsed(commands.settings, c.field));
            wrong = !read.error(c.field).empty();
        } else if (c.kind == RibControlKind::sparField) {
            EnableWindow(control(i),
                         selected && window::sparFieldUsed(commands.settings.spars[*selected].face, c.sparField));
            wrong = selected && *selected < read.sparErrors.size() &&
                    !read.sparErrors[*selected][static_cast<std::size_t>(c.sparField)].empty();
        }
        if (wrong != wrong_[i]) {
            wrong_[i] = wrong;
            InvalidateRect(control(i), nullptr, TRUE);
        }
    }
    EnableWindow(control(RibControlKind::sparFace), selected.has_value());
    EnableWindow(button(RibButton::removeSpar), selected.has_value());
    for (std::size_t g = 0; g < window::ribGroupCount; ++g) {
        HWND error = item(firstGroupError + static_cast<int>(g));
        if (error == nullptr) continue;
        const std::string text = read.groupError(static_cast<RibGroup>(g));
        SetWindowTextW(error, wide(text).c_str());
        ShowWindow(error, text.empty() ? SW_HIDE : SW_SHOWNA);
    }
    HWND list = control(RibControlKind::sparList);
    for (std::size_t i = 0; i < commands.settings.spars.size(); ++i) {
        // A spar's line follows what is typed in its fields.
        const std::wstring summary = wide(window::sparSummary(commands.settings.spars[i]));
        wchar_t shown[128] = {};
        if (SendMessageW(list, LB_GETTEXTLEN, i, 0) < 128)
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(shown));
        if (summary == shown) continue;
        filling_ = true;
        SendMessageW(list, LB_DELETESTRING, i, 0);
        SendMessageW(list, LB_INSERTSTRING, i, reinterpret_cast<LPARAM>(summary.c_str()));
        if (selected == i) SendMessageW(list, LB_SETCURSEL, i, 0);
        filling_ = false;
    }
    CheckDlgButton(handle(), controlId(0), commands.sameTip() ? BST_CHECKED : BST_UNCHECKED);
    SetWindowTextW(item(rootName), wide(commands.rootText()).c_str());
    SetWindowTextW(item(tipName), wide(commands.tipText()).c_str());
    std::string findings;
    for (const std::string& line : commands.findings()) {
        if (!findings.empty()) findings += "\r\n";
        findings += line;
    }
    if (itemText(findingsEdit) != findings) SetWindowTextW(item(findingsEdit), wide(findings).c_str());
}

void RibDialog::showUpdate(const window::RibUpdate& update) {
    if (update.fields) fill();
    showState();
    if (update.pictures) {
        for (const int id : {rootPicture, tipPicture, planPicture}) {
            InvalidateRect(item(id), nullptr, FALSE);
            UpdateWindow(item(id));
        }
    }
    // A timer's turn comes once the messages before it, the paints included, are done.
    if (update.checksDue) SetTimer(handle(), checksTimer, USER_TIMER_MINIMUM, nullptr);
}

void RibDialog::control(std::size_t index, int notification) {
    window::RibCommands& commands = access_.commands;
    const window::RibControlDesign& c = window::ribControls()[index];
    const int id = controlId(index);
    switch (c.kind) {
    case RibControlKind::field:
        if (notification == EN_CHANGE && !filling_) showUpdate(commands.edit(c.field, itemText(id)));
        return;
    case RibControlKind::sparField:
        if (notification == EN_CHANGE && !filling_) showUpdate(commands.editSpar(c.sparField, itemText(id)));
        return;
    case RibControlKind::check:
        if (notification != BN_CLICKED) return;
        if (c.section) {
            showUpdate(commands.setSwitch(*c.section, IsDlgButtonChecked(handle(), id) == BST_CHECKED));
        } else {
            showUpdate(commands.sameTipClick(IsDlgButtonChecked(handle(), id) == BST_CHECKED));
        }
        return;
    case RibControlKind::sparList: {
        if (notification != LBN_SELCHANGE || filling_) return;
        const LRESULT row = SendMessageW(control(index), LB_GETCURSEL, 0, 0);
        commands.selectSpar(row < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(row)));
        fillSpar();
        showState();
        return;
    }
    case RibControlKind::sparFace: {
        if (notification != CBN_SELCHANGE) return;
        const LRESULT chosen = SendMessageW(control(index), CB_GETCURSEL, 0, 0);
        if (chosen >= 0 && static_cast<std::size_t>(chosen) < window::sparFaces.size())
            showUpdate(commands.setSparFace(window::sparFaces[static_cast<std::size_t>(chosen)]));
        return;
    }
    case RibControlKind::paper: {
        if (notification != CBN_SELCHANGE) return;
        const LRESULT chosen = SendMessageW(control(index), CB_GETCURSEL, 0, 0);
        if (chosen >= 0 && static_cast<std::size_t>(chosen) < window::paperChoices.size())
            commands.paper = window::paperChoices[static_cast<std::size_t>(chosen)].paper;
        return;
    }
    case RibControlKind::button:
        if (notification == BN_CLICKED) clicked(c.button);
        return;
    }
}

void RibDialog::clicked(RibButton which) {
    window::RibCommands& commands = access_.commands;
    // "Fermer" is Cancel, which closes the dialog before it comes here.
    if (which == RibButton::print) {
        Win32SheetPrinter printer(access_.desktop, handle());
        commands.printClick(printer);
    } else {
        showUpdate(commands.buttonClick(which));
    }
    // A save or a print computes the whole set when it was still due.
    showState();
}

void RibDialog::command(int id, int notification) {
    const std::size_t index = indexOf(id);
    if (index >= window::ribControls().size()) return;
    try {
        control(index, notification);
    } catch (const std::bad_alloc&) {
        // Nothing may leave the dialog's procedure.
        access_.commands.reportError(files::outOfMemoryMessage);
    }
}

bool RibDialog::message(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
    case WM_DRAWITEM: {
        const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        const int id = static_cast<int>(wParam);
        if (id < rootPicture || id > planPicture) return false;
        const auto which = static_cast<window::RibPicture>(id - rootPicture);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(handle(), WM_GETFONT, 0, 0));
        paintPicture(draw->hDC, draw->rcItem, access_.commands.picture(which), font);
        result = TRUE;
        return true;
    }
    case WM_CTLCOLOREDIT: {
        const auto edit = reinterpret_cast<HWND>(lParam);
        if (!shownWrong(edit)) return false;
        SetBkColor(reinterpret_cast<HDC>(wParam), colourOf(wrongColour));
        result = reinterpret_cast<INT_PTR>(wrongBrush_);
        return true;
    }
    case WM_CTLCOLORSTATIC: {
        const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        if (id < firstGroupError || id >= firstGroupError + static_cast<int>(window::ribGroupCount)) return false;
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, colourOf(errorColour));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        result = reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
        return true;
    }
    case WM_TIMER:
        if (wParam != checksTimer) return false;
        KillTimer(handle(), checksTimer);
        try {
            if (access_.commands.finishChecks()) showState();
        } catch (const std::bad_alloc&) {
            access_.commands.reportError(files::outOfMemoryMessage);
        }
        result = TRUE;
        return true;
    case WM_DESTROY:
        if (wrongBrush_ != nullptr) DeleteObject(wrongBrush_);
        wrongBrush_ = nullptr;
        return false;
    default: return false;
    }
}

}  // namespace normaprofil::win32

/*
 * Builds the rib dialog's template from the shared list of controls and runs the dialog on
 * RibCommands. ribDesign lays out, in dialog units, each group's box and rows in its column, the
 * three owner-drawn pictures and the findings on the right, and the paper list and buttons along
 * the bottom. A control's id comes from its index in ribControls, so ids and indices convert both
 * ways. Input reaches control, which calls a command; showUpdate then pushes the resulting view
 * into the controls through apply, repaints the pictures when asked, and posts checksMessage so
 * the slower checks run after the screen has caught up. apply compares against the last view it
 * applied, and applying_ keeps its own changes from coming back as typing.
 */
#include "rib_dialog.h"

#include <algorithm>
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

// Control i gets id 1001 + i, except the close button, which is IDCANCEL; numbers from 1001 stay
// clear of IDOK and IDCANCEL.
constexpr int firstControl = 1001;
// Posted once the pictures are painted: the whole set's checks are due.
constexpr UINT checksMessage = WM_APP + 1;
// This is the background of a field whose view is wrong, and the colour of the brush made once in
// opened.
constexpr std::string_view wrongColour = "#ffd6d6";
constexpr std::string_view errorColour = "#c0392b";

// The layout, in dialog units: the columns of groups, the pictures and the
// findings to their right, the paper and the buttons under them all.
constexpr short margin = 7;
constexpr short columnWidth = 164;
constexpr short gap = 5;
constexpr short rowPitch = 14;
constexpr short groupTop = 11;     // the group's title over its first row
constexpr short errorHeight = 26;  // three lines of a message
constexpr short labelWidth = 94;
constexpr short fieldLeft = 100;
constexpr short fieldWidth = 58;  // a length with decimals, or a list such as "0; 300; 200"
// The pictures start after every column and its gap; each column takes 169 units.
constexpr short picturesLeft = margin + static_cast<short>(window::ribColumnCount) * (columnWidth + gap);
constexpr short picturesWidth = 250;
constexpr short dialogWidth = picturesLeft + picturesWidth + margin;
constexpr short buttonHeight = 14;

// The rows a group takes: a row for each field, spar field and section;
// the profiles' names and the spars' list take three.
short rowsOf(RibGroup group) {
    // The profiles group always has three rows: the root name, the tip label with its check, and
    // the tip name.
    if (group == RibGroup::profiles) return 3;
    // The spars group starts with three rows for its list, before its fields are counted.
    short rows = group == RibGroup::spars ? 3 : 0;
    for (const window::RibControlDesign& c : window::ribControls()) {
        if (c.group != group) continue;
        // A check without a section does not add a row: it sits on row 1 next to the tip label.
        const bool row = c.kind == RibControlKind::field || c.kind == RibControlKind::sparField ||
                         c.kind == RibControlKind::sparFace || (c.kind == RibControlKind::check && c.section);
        if (row) ++rows;
    }
    return rows;
}

// A group says what is wrong in it when it has a field.
bool hasMessage(RibGroup group) { return group != RibGroup::profiles; }

short groupHeight(RibGroup group) {
    // Example: five rows with a message give 11 + 5 × 14 + 26 + 4 = 111 units.
    return static_cast<short>(groupTop + rowsOf(group) * rowPitch + (hasMessage(group) ? errorHeight : 0) + 4);
}

struct Places {
    std::array<short, window::ribGroupCount> tops{};
    short bottomRow = 0;  // the row of buttons
};

// The groups from the top of each column, in the layout's order.
Places places() {
    Places p;
    std::array<short, window::ribColumnCount> next{};
    next.fill(margin);
    for (const window::RibGroupDesign& design : window::ribGroups()) {
        // Each column stacks its groups on its own, each group starting below the earlier groups
        // of that column.
        short& top = next[design.column];
        p.tops[static_cast<std::size_t>(design.group)] = top;
        top = static_cast<short>(top + groupHeight(design.group) + gap);
    }
    // The button row sits two units below the deepest column. Example: groups of 111 and 60 from
    // the margin get tops 7 and 123, the column ends at 188, and the row sits at 190.
    p.bottomRow = static_cast<short>(*std::max_element(next.begin(), next.end()) + 2);
    return p;
}

short columnLeft(RibGroup group) {
    return static_cast<short>(margin + window::groupDesign(group).column * (columnWidth + gap));
}

// The buttons of the bottom row and their widths.
short buttonWidth(RibButton button) {
    switch (button) {
    case RibButton::openWing: return 66;
    case RibButton::saveWing: return 80;
    case RibButton::saveSet: return 60;
    case RibButton::savePlan: return 44;
    case RibButton::print: return 54;
    default: break;
    }
    // The close button and any button not listed get 48.
    return 48;
}

std::wstring wide(const std::string& text) { return wideText(text); }

// `text` in the static `label`, cut in its middle when it is wider than the
// label ("CLARK X AIR…(clarkx.dat)"), so that both the profile's name and
// the file's show.
void applyName(HWND label, const std::wstring& text) {
    RECT r{};
    GetClientRect(label, &r);
    HDC dc = GetDC(label);
    // The label's own font is selected, so the measured widths match what the static will draw;
    // r.right is the client width because the client rectangle starts at zero.
    const HGDIOBJ font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    const auto width = [dc](const std::wstring& shown) {
        SIZE extent{};
        GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &extent);
        return extent.cx;
    };
    std::wstring shown = text;
    // The most characters kept, as many from each end.
    for (std::size_t kept = text.size(); kept > 0 && width(shown) > r.right; --kept) {
        // Example: with 12 characters and kept 9, head is 4, so "ABCDEFGHIJKL" becomes
        // "ABCD…HIJKL". Each pass drops one more character; the narrowest result is the ellipsis
        // and the last character.
        const std::size_t head = kept / 2;
        shown = text.substr(0, head) + L"\u2026" + text.substr(text.size() - (kept - head));
    }
    SelectObject(dc, font);
    ReleaseDC(label, dc);
    SetWindowTextW(label, shown.c_str());
}

// The findings' edit gives Tab and Enter back to the dialog: read-only, it
// takes the arrows and the page keys alone.
LRESULT CALLBACK findingsProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    // opened stores the edit's own procedure in its user data before installing this one.
    const auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(edit, GWLP_USERDATA));
    const LRESULT result = CallWindowProcW(original, edit, message, wParam, lParam);
    // Without these two codes, Tab moves the focus and Enter reaches the dialog as IDOK, where
    // command runs the checks.
    if (message == WM_GETDLGCODE) return result & ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTTAB);
    return result;
}

DialogDesign ribDesign() {
    constexpr DWORD tab = WS_TABSTOP;
    const Places p = places();
    // The dialog ends one button height and a margin below the button row.
    const short dialogHeight = static_cast<short>(p.bottomRow + buttonHeight + margin);
    DialogDesign design{texts::ribsTitle, dialogWidth, dialogHeight, {}};
    std::vector<DialogItem>& items = design.items;
    // These counters give the next free row of each group, so a group's fields and section checks
    // stack in ribControls order.
    std::array<short, window::ribGroupCount> rows{};  // the next row of each group
    // The group whose controls are being placed, if any.
    bool isOpen = false;
    RibGroup open = RibGroup::profiles;
    // A group's message static goes after its last control, across the bottom of its box: three
    // lines high, above the box's 4-unit padding.
    const auto closeGroup = [&] {
        if (!isOpen || !hasMessage(open)) return;
        const auto g = static_cast<std::size_t>(open);
        const short bottom = static_cast<short>(p.tops[g] + groupHeight(open));
        items.push_back({RibDialog::firstGroupError + static_cast<int>(g), L"STATIC", "", SS_LEFT | SS_NOPREFIX,
                         static_cast<short>(columnLeft(open) + 6), static_cast<short>(bottom - errorHeight - 3),
                         columnWidth - 12, errorHeight});
    };
    // The row's start is the right margin less the six bottom buttons' widths (352) and six 4-unit
    // gaps. Each button placed below then moves it right.
    short buttonsLeft = dialogWidth - margin;
    for (RibButton b : {RibButton::openWing, RibButton::saveWing, RibButton::saveSet, RibButton::savePlan,
                        RibButton::print, RibButton::close})
        buttonsLeft = static_cast<short>(buttonsLeft - buttonWidth(b) - 4);

    // The pictures, which take no keyboard.
    short y = margin;
    for (const auto& [id, height] : {std::pair{RibDialog::rootPicture, 74}, std::pair{RibDialog::tipPicture, 74},
                                     std::pair{RibDialog::planPicture, 96}}) {
        items.push_back({id, L"STATIC", "", SS_OWNERDRAW, picturesLeft, y, picturesWidth, static_cast<short>(height)});
        // Heights 74, 74 and 96 with 4-unit gaps leave y at 7 + 78 + 78 + 100 = 263 for the
        // findings.
        y = static_cast<short>(y + height + 4);
    }
    const short findingsTop = y;

    const std::vector<window::RibControlDesign>& controls = window::ribControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const window::RibControlDesign& c = controls[i];
        const int id = RibDialog::controlId(i);
        // A control without a group (findings, paper or a bottom button) ends the group being
        // placed.
        if (!c.group) {
            closeGroup();
            isOpen = false;
            if (c.kind == RibControlKind::findings) {
                items.push_back({id, L"EDIT", "",
                                 tab | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                                 picturesLeft, findingsTop, picturesWidth,
                                 static_cast<short>(std::max(40, p.bottomRow - 6 - findingsTop))});
            } else if (c.kind == RibControlKind::paper) {
                items.push_back(
                    {unnamedItem, L"STATIC", c.text, SS_LEFT, margin, static_cast<short>(p.bottomRow + 2), 30, 8});
                items.push_back(
                    {id, L"COMBOBOX", "", tab | CBS_DROPDOWNLIST | WS_VSCROLL, margin + 32, p.bottomRow, 50, 60});
            } else {
                items.push_back({id, L"BUTTON", window::controlCaption(c), tab | BS_PUSHBUTTON, buttonsLeft,
                                 p.bottomRow, buttonWidth(c.button), buttonHeight});
                buttonsLeft = static_cast<short>(buttonsLeft + buttonWidth(c.button) + 4);
            }
            continue;
        }
        const RibGroup group = *c.group;
        const auto g = static_cast<std::size_t>(group);
        const short left = columnLeft(group);
        // A group opens when a control's group differs from the open one. ribControls must list
        // each group's controls together, or the group met again would get a second box at the
        // same place.
        if (!isOpen || open != group) {
            closeGroup();
            isOpen = true;
            open = group;
            // Just before its controls: Alt and its letter go to the first of them.
            items.push_back({RibDialog::firstGroupBox + static_cast<int>(g), L"BUTTON", window::groupCaption(group),
                             BS_GROUPBOX, left, p.tops[g], columnWidth, groupHeight(group)});
            // The profiles group's labels are fixed: root on row 0, tip label on row 1, tip name
            // on row 2.
            if (group == RibGroup::profiles) {
                const short top = static_cast<short>(p.tops[g] + groupTop);
                items.push_back({unnamedItem, L"STATIC", texts::ribRootLabel, SS_LEFT, static_cast<short>(left + 6),
                                 static_cast<short>(top + 2), 46, 8});
                // Long names lose their middle (applyName), so that the file's name stays.
                items.push_back({RibDialog::rootName, L"STATIC", "", SS_LEFT | SS_NOPREFIX,
                                 static_cast<short>(left + 54), static_cast<short>(top + 2), columnWidth - 60, 8});
                items.push_back({unnamedItem, L"STATIC", texts::ribTipLabel, SS_LEFT, static_cast<short>(left + 6),
                                 static_cast<short>(top + rowPitch + 2), 46, 8});
                items.push_back({RibDialog::tipName, L"STATIC", "", SS_LEFT | SS_NOPREFIX, static_cast<short>(left + 6),
                                 static_cast<short>(top + 2 * rowPitch + 2), fieldLeft - 10, 8});
            }
        }
        // Example: row 2 of a group at top 7 is 7 + 11 + 28 = 46.
        const auto rowTop = [&](short row) { return static_cast<short>(p.tops[g] + groupTop + row * rowPitch); };
        switch (c.kind) {
        case RibControlKind::field:
        case RibControlKind::sparField: {
            const short top = rowTop(rows[g]++);
            items.push_back({unnamedItem, L"STATIC", c.text, SS_LEFT | SS_NOPREFIX, static_cast<short>(left + 6),
                             static_cast<short>(top + 2), labelWidth, 8});
            items.push_back({id, L"EDIT", "", tab | WS_BORDER | ES_AUTOHSCROLL, static_cast<short>(left + fieldLeft),
                             top, fieldWidth, 12});
            break;
        }
        case RibControlKind::sparFace: {
            const short top = rowTop(rows[g]++);
            items.push_back({unnamedItem, L"STATIC", c.text, SS_LEFT, static_cast<short>(left + 6),
                             static_cast<short>(top + 2), labelWidth, 8});
            items.push_back({id, L"COMBOBOX", "", tab | CBS_DROPDOWNLIST | WS_VSCROLL,
                             static_cast<short>(left + fieldLeft), top, fieldWidth, 60});
            break;
        }
        case RibControlKind::check:
            if (!c.section) {
                // This check (the one sameTipClick handles) sits on row 1 to the right of the tip
                // label; later rows start at 3.
                items.push_back({id, L"BUTTON", c.text, tab | BS_AUTOCHECKBOX, static_cast<short>(left + 54), rowTop(1),
                                 columnWidth - 60, 12});
                rows[g] = 3;
            } else {
                items.push_back({id, L"BUTTON", c.text, tab | BS_AUTOCHECKBOX, static_cast<short>(left + 6),
                                 rowTop(rows[g]++), columnWidth - 12, 12});
            }
            break;
        case RibControlKind::sparList:
            // The list spans rows 0 to 2 at 40 units high, with the group's other controls from
            // row 3.
            items.push_back({id, L"LISTBOX", "", tab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                             static_cast<short>(left + 6), rowTop(0), fieldLeft - 10, 3 * rowPitch - 2});
            rows[g] = 3;
            break;
        case RibControlKind::button: {
            // The chooseTip button sits on row 2, one unit up, and addSpar sits on row 0. Any
            // other grouped button sits four units below row 1, beside the spar list.
            const short top = c.button == RibButton::chooseTip ? static_cast<short>(rowTop(2) - 1)
                              : c.button == RibButton::addSpar ? rowTop(0)
                                                               : static_cast<short>(rowTop(1) + 4);
            items.push_back({id, L"BUTTON", window::controlCaption(c), tab | BS_PUSHBUTTON,
                             static_cast<short>(left + fieldLeft), top, fieldWidth, buttonHeight});
            break;
        }
        case RibControlKind::findings:
        case RibControlKind::paper: break;
        }
    }
    // The last group, if the list ended inside one, gets its message static here.
    closeGroup();
    return design;
}

}  // namespace

int RibDialog::controlId(std::size_t index) {
    const window::RibControlDesign& c = window::ribControls()[index];
    // With the close button as IDCANCEL, both it and Escape end the dialog through the cancel
    // path.
    if (c.kind == RibControlKind::button && c.button == RibButton::close) return IDCANCEL;
    return firstControl + static_cast<int>(index);
}

std::size_t RibDialog::indexOf(int id) const {
    const std::vector<window::RibControlDesign>& controls = window::ribControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controlId(i) == id) return i;
    }
    // An unknown id yields controls.size(), which callers test before indexing.
    return controls.size();
}

HWND RibDialog::field(window::RibField field) const { return control(window::fieldIndex(field)); }
HWND RibDialog::section(window::RibSwitch section) const { return control(window::sectionIndex(section)); }
HWND RibDialog::sparField(window::SparField field) const { return control(window::sparFieldIndex(field)); }
HWND RibDialog::button(RibButton button) const { return control(window::buttonIndex(button)); }
HWND RibDialog::control(RibControlKind kind) const { return control(window::controlIndex(kind)); }

bool RibDialog::shownWrong(HWND edit) const {
    const std::size_t i = indexOf(GetDlgCtrlID(edit));
    // Only a control whose last applied view was wrong is coloured; unknown ids give false.
    return i < view_.controls.size() && view_.controls[i].wrong;
}

bool RibDialog::open(HINSTANCE instance, HWND owner) { return ModalDialog::open(instance, owner, ribDesign()); }

void RibDialog::opened() {
    // Clearing the view makes the next apply a first one, so every control is set in full.
    view_ = {};
    if (wrongBrush_ == nullptr) wrongBrush_ = CreateSolidBrush(colourOf(wrongColour));
    HWND edit = findings();
    // The original procedure must be saved before it is replaced, since findingsProcedure calls it
    // for every message.
    SetWindowLongPtrW(edit, GWLP_USERDATA, GetWindowLongPtrW(edit, GWLP_WNDPROC));
    SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&findingsProcedure));
    // The lists are filled before the first view is applied, because apply selects entries by
    // their index in sparFaces and paperChoices.
    for (const SparFace face : window::sparFaces) {
        SendMessageW(control(RibControlKind::sparFace), CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(wide(window::faceLabel(face)).c_str()));
    }
    for (const window::PaperChoice& choice : window::paperChoices) {
        SendMessageW(control(RibControlKind::paper), CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(wide(choice.label).c_str()));
    }
    try {
        showUpdate(access_.commands.opened());
    } catch (const std::bad_alloc&) {
        // Nothing may leave the dialog's procedure.
        access_.commands.reportError(files::outOfMemoryMessage);
    }
}

void RibDialog::apply(const window::RibView& view) {
    applying_ = true;
    // On the first pass there is nothing to compare against, and every control is written.
    const bool first = view_.controls.empty();
    const std::vector<window::RibControlDesign>& controls = window::ribControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const window::RibControlDesign& c = controls[i];
        const window::ControlView& shown = view[i];
        const window::ControlView* before = first ? nullptr : &view_[i];
        HWND h = control(i);
        if (before == nullptr || before->enabled != shown.enabled) EnableWindow(h, shown.enabled);
        switch (c.kind) {
        case RibControlKind::field:
        case RibControlKind::sparField:
            // What was typed is the view's text already: the caret stays.
            if (itemText(controlId(i)) != shown.text) SetWindowTextW(h, wide(shown.text).c_str());
            // Invalidating makes the edit ask WM_CTLCOLOREDIT again, so a change of wrongness
            // recolours it.
            if (before == nullptr || before->wrong != shown.wrong) InvalidateRect(h, nullptr, TRUE);
            break;
        case RibControlKind::check:
            CheckDlgButton(handle(), controlId(i), shown.checked ? BST_CHECKED : BST_UNCHECKED);
            break;
        case RibControlKind::sparList: {
            if (first || view_.sparRows != view.sparRows) {
                SendMessageW(h, LB_RESETCONTENT, 0, 0);
                for (const std::string& row : view.sparRows)
                    SendMessageW(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(row).c_str()));
            }
            // When no spar is selected, -1 clears the list's selection.
            SendMessageW(h, LB_SETCURSEL, view.selectedSpar ? *view.selectedSpar : static_cast<WPARAM>(-1), 0);
            break;
        }
        case RibControlKind::sparFace: SendMessageW(h, CB_SETCURSEL, view.face, 0); break;
        case RibControlKind::paper: SendMessageW(h, CB_SETCURSEL, view.paper, 0); break;
        case RibControlKind::findings: {
            if (!first && view_.findings == view.findings) break;
            std::string findings;
            for (const std::string& line : view.findings) {
                // Lines are joined with CRLF, which a multiline edit needs to break lines.
                if (!findings.empty()) findings += "\r\n";
                findings += line;
            }
            SetWindowTextW(h, wide(findings).c_str());
            break;
        }
        case RibControlKind::button: break;
        }
    }
    for (std::size_t g = 0; g < window::ribGroupCount; ++g) {
        HWND error = item(firstGroupError + static_cast<int>(g));
        // Only groups with a message have an error static; for the others item returns null and
        // they are skipped.
        if (error == nullptr || (!first && view_.groupMessages[g] == view.groupMessages[g])) continue;
        SetWindowTextW(error, wide(view.groupMessages[g]).c_str());
    }
    if (first || view_.rootName != view.rootName) applyName(item(rootName), wide(view.rootName));
    if (first || view_.tipName != view.tipName) applyName(item(tipName), wide(view.tipName));
    // The view is stored only after every control is set, so the comparisons above saw the
    // previous one.
    view_ = view;
    applying_ = false;
}

void RibDialog::showUpdate(const window::RibUpdate& update) {
    apply(window::ribView(access_.commands));
    if (update.pictures) {
        for (const int id : {rootPicture, tipPicture, planPicture}) {
            InvalidateRect(item(id), nullptr, FALSE);
            // UpdateWindow paints the pictures now, before the posted checks run.
            UpdateWindow(item(id));
        }
    }
    // The checks come as soon as the messages before them are done; a
    // timer's would wait its 10 ms at least.
    if (update.checksDue) PostMessageW(handle(), checksMessage, 0, 0);
}

void RibDialog::finishChecks() {
    // The view is applied again only when finishing the checks reports a change.
    if (access_.commands.finishChecks()) apply(window::ribView(access_.commands));
}

void RibDialog::control(std::size_t index, int notification) {
    window::RibCommands& commands = access_.commands;
    const window::RibControlDesign& c = window::ribControls()[index];
    const int id = controlId(index);
    // apply's own SetWindowTextW and selections send notifications back here; while applying_ is
    // set they are ignored.
    if (applying_) return;
    switch (c.kind) {
    case RibControlKind::field:
        if (notification == EN_CHANGE) showUpdate(commands.edit(c.field, itemText(id)));
        return;
    case RibControlKind::sparField:
        if (notification == EN_CHANGE) showUpdate(commands.editSpar(c.sparField, itemText(id)));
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
        if (notification != LBN_SELCHANGE) return;
        const LRESULT row = SendMessageW(control(index), LB_GETCURSEL, 0, 0);
        // LB_ERR (-1), meaning no selection, becomes an empty optional. Selecting a spar yields no
        // update, so the view is applied directly.
        commands.selectSpar(row < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(row)));
        apply(window::ribView(commands));
        return;
    }
    case RibControlKind::sparFace: {
        if (notification != CBN_SELCHANGE) return;
        const LRESULT chosen = SendMessageW(control(index), CB_GETCURSEL, 0, 0);
        // An index outside sparFaces, including CB_ERR, is ignored.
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
    case RibControlKind::findings: return;
    }
}

void RibDialog::clicked(RibButton which) {
    window::RibCommands& commands = access_.commands;
    // "Fermer" is Cancel, which closes the dialog before it comes here.
    if (which == RibButton::print) {
        Win32SheetPrinter printer(access_.desktop, handle());
        // Printing goes through a printer bound to this dialog and yields no update to show.
        commands.printClick(printer);
    } else {
        showUpdate(commands.buttonClick(which));
    }
    // A save or a print computes the whole set when it was still due.
    apply(window::ribView(commands));
}

void RibDialog::command(int id, int notification) {
    try {
        // Enter, which presses no button here: the whole set at once.
        if (id == IDOK) {
            finishChecks();
            return;
        }
        const std::size_t index = indexOf(id);
        // Ids that are not controls, such as the static labels, are ignored.
        if (index < window::ribControls().size()) control(index, notification);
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
        // The three picture ids follow one another, so id minus rootPicture gives the RibPicture:
        // 0, 1 or 2.
        const auto which = static_cast<window::RibPicture>(id - rootPicture);
        // The caption is drawn in the dialog's own font.
        const auto font = reinterpret_cast<HFONT>(SendMessageW(handle(), WM_GETFONT, 0, 0));
        paintPicture(draw->hDC, draw->rcItem, access_.commands.picture(which), font);
        result = TRUE;
        return true;
    }
    case WM_CTLCOLOREDIT: {
        const auto edit = reinterpret_cast<HWND>(lParam);
        // Returning false leaves the edit's default colours.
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
        // Error messages are drawn in the error colour on the dialog's face colour.
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        result = reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
        return true;
    }
    case checksMessage:
        try {
            // What the key changed on screen first (the field, its colour),
            // then the checks, which take a moment.
            RedrawWindow(handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            finishChecks();
        } catch (const std::bad_alloc&) {
            access_.commands.reportError(files::outOfMemoryMessage);
        }
        result = TRUE;
        return true;
    case WM_DESTROY:
        // Returning false lets the default handling of WM_DESTROY go on after the brush is freed.
        if (wrongBrush_ != nullptr) DeleteObject(wrongBrush_);
        wrongBrush_ = nullptr;
        return false;
    default: return false;
    }
}

}  // namespace normaprofil::win32

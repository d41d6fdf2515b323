/*
 * Builds and runs the main window, whose procedure finds its TForm1 through the window's user
 * data. That pointer is set on WM_NCCREATE from the creation parameters and cleared on
 * WM_NCDESTROY. WM_CREATE makes the fonts, the two edit areas and the buttons from the design
 * tables, and WM_SIZE places them, scaled to the screen's DPI. Button clicks go to commands_; the
 * dialogs, message boxes and clipboard go through desktop_, owned by the active window. The
 * message loop hands keys to IsDialogMessage, so Tab, Enter and Escape act as in a dialog box.
 */
#include "form1.h"

#include <shellapi.h>

#include <new>
#include <vector>

#include "area_text.h"
#include "file_error.h"
#include "french_texts.h"
#include "listing_capacity.h"
#include "modal_dialog.h"
#include "preview.h"
#include "wide_text.h"

namespace normaprofil::win32 {
namespace {

constexpr wchar_t formClass[] = L"TForm1";
constexpr int iconResource = 1;

// The data area's context menu: the preview and "Nettoyer" first, then the
// edit control's own entries.
enum MenuEntry : UINT {
    // Entries start at 1 because TrackPopupMenu with TPM_RETURNCMD returns 0 when the menu is
    // dismissed, which then falls to the switch's default.
    previewEntry = 1,
    cleanEntry,
    undoEntry,
    cutEntry,
    copyEntry,
    pasteEntry,
    deleteEntry,
    selectAllEntry
};

// Null until WM_NCCREATE stores the form, and again once WM_NCDESTROY clears it.
TForm1* formOf(HWND window) { return reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

using window::controlDesigns;
using window::ControlKind;
using window::diagnosticsGrey;
using window::panel1Design;
using window::panel2Design;
using window::PanelDesign;
using window::PanelId;
using window::Stretch;

// A button of the window, by its identifier.
bool isButton(int id) {
    // The first design with this identifier decides. An identifier in no design, such as IDOK, is
    // not a button.
    for (const ControlDesign& design : controlDesigns) {
        if (controlId(design.control) == id) return design.kind == ControlKind::button;
    }
    return false;
}

// "MS Shell Dlg" stands for the designed Arial, as Windows maps it.
std::wstring faceOf(const window::FontDesign& design) {
    return design.fixedPitch ? wideText(design.face) : std::wstring(L"MS Shell Dlg");
}

// The edit control passes a right click or the menu key to the window,
// which shows the data area's own menu. The control keeps its own
// procedure in its user data.
LRESULT CALLBACK dataAreaProcedure(HWND area, UINT message, WPARAM wParam, LPARAM lParam) {
    // The parent receives the area's own handle in wParam and shows the data menu. Every other
    // message goes to the edit control's own procedure, which createControls saved in the user
    // data.
    if (message == WM_CONTEXTMENU) return SendMessageW(GetParent(area), WM_CONTEXTMENU, wParam, lParam);
    const auto editProcedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(area, GWLP_USERDATA));
    return CallWindowProcW(editProcedure, area, message, wParam, lParam);
}

}  // namespace

// Must run before TForm1::create, which makes a window of this class. COLOR_BTNFACE + 1 is how a
// class names a system-colour background. The preview's class gets the same icon.
void registerWindowClasses(HINSTANCE instance) {
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = &TForm1::windowProcedure;
    form.hInstance = instance;
    form.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(iconResource));
    form.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    form.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    form.lpszClassName = formClass;
    RegisterClassExW(&form);
    registerPreviewClass(instance, form.hIcon);
}

TForm1::TForm1(HINSTANCE instance, Desktop& desktop, const std::string& programPath)
    : instance_(instance),
      desktop_(desktop),
      commands_(*this, programPath),
      templates_(*this, commands_),
      ribs_(*this, commands_) {}

// The preview goes first, as it was made over this window. Destroying the window runs
// WM_NCDESTROY, which clears window_. Only after the controls are gone are the fonts and brush
// they used deleted.
TForm1::~TForm1() {
    preview_.reset();
    if (window_ != nullptr) DestroyWindow(window_);
    for (HFONT font : fonts_) {
        if (font != nullptr) DeleteObject(font);
    }
    if (diagnosticsBrush_ != nullptr) DeleteObject(diagnosticsBrush_);
}

// dpi_ is read before any size is computed; without a screen DC it keeps its initial value.
HWND TForm1::create(int showCommand) {
    if (HDC screen = GetDC(nullptr)) {
        dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }
    constexpr DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    constexpr DWORD exStyle = WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES;
    // The scaled design size is grown by the frame and caption, so that the client area, not the
    // outer window, has the designed size.
    RECT outer{0, 0, scaled(window::designClientWidth), scaled(window::designClientHeight)};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    CreateWindowExW(exStyle, formClass, wideText(window::windowTitle).c_str(), style, window::designLeft,
                    window::designTop, outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance_,
                    this);
    // CreateWindowExW's result is not kept: WM_NCCREATE has already set window_, and WM_CREATE has
    // built the controls. If creation fails, window_ stays or becomes null.
    if (window_ == nullptr) return nullptr;
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    // No control is named to take the focus, so the first in tab order has it.
    SetFocus(control(Btquit));
    return window_;
}

// Null before creation and after destruction, so callers may run on either side of the window's
// life.
HWND TForm1::control(ControlId id) const { return window_ == nullptr ? nullptr : GetDlgItem(window_, id); }

// MulDiv rounds to nearest: 13 design pixels at one and a half times the design DPI is 19.5, which
// gives 20.
int TForm1::scaled(int designPixels) const { return MulDiv(designPixels, dpi_, window::designDpi); }

// A box opened while another of the program's windows is active sits over that window; with no
// active window, it sits over the main one.
HWND TForm1::dialogOwner() const {
    HWND active = GetActiveWindow();
    return active != nullptr ? active : window_;
}

HWND TForm1::memoWindow(window::Memo memo) const { return control(memo == window::Memo::Memo1 ? Memo1 : Memo2); }

void TForm1::createControls() {
    for (std::size_t i = 0; i < window::fontDesigns.size(); ++i) {
        const window::FontDesign& design = window::fontDesigns[i];
        LOGFONTW font{};
        // fonts_ is indexed like fontDesigns. A negative height asks for that character height
        // rather than that cell height.
        font.lfHeight = -scaled(design.characterHeight);
        font.lfWeight = design.bold ? FW_BOLD : FW_NORMAL;
        font.lfCharSet = ANSI_CHARSET;
        font.lfPitchAndFamily = design.fixedPitch ? BYTE{FIXED_PITCH | FF_MODERN} : BYTE{VARIABLE_PITCH | FF_SWISS};
        font.lfQuality = DEFAULT_QUALITY;
        lstrcpynW(font.lfFaceName, faceOf(design).c_str(), LF_FACESIZE);
        fonts_[i] = CreateFontIndirectW(&font);
    }
    // Kept for WM_CTLCOLOREDIT for the whole window's life, and deleted in the destructor.
    diagnosticsBrush_ = CreateSolidBrush(RGB(diagnosticsGrey, diagnosticsGrey, diagnosticsGrey));

    for (const ControlDesign& design : controlDesigns) {
        const bool memo = design.kind == ControlKind::memo;
        DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
        style |= memo ? DWORD{WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | ES_LEFT}
                      : DWORD{BS_PUSHBUTTON};
        if (!design.enabledAtStart) style |= WS_DISABLED;
        std::wstring text = wideText(design.text);
        // Each area starts with its designed text as one complete line.
        if (memo) text += L"\r\n";
        // For a child window the HMENU argument is its identifier, which is how control() later
        // finds it with GetDlgItem.
        HWND made = CreateWindowExW(
            memo ? WS_EX_CLIENTEDGE : 0, memo ? L"EDIT" : L"BUTTON", text.c_str(), style, 0, 0, 0, 0, window_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId(design.control))), instance_, nullptr);
        // The controls only borrow the fonts; fonts_ keeps them until the destructor.
        SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_[static_cast<std::size_t>(design.font)]), FALSE);
        if (memo) {
            // Up to the listing capacity, typed or pasted; the default stops at 30,000 characters.
            SendMessageW(made, EM_SETLIMITTEXT, files::listingCapacity, 0);
        }
    }
    HWND data = control(Memo1);
    // The edit control's procedure is saved before the replacement is installed, because
    // dataAreaProcedure reads it back on every message.
    SetWindowLongPtrW(data, GWLP_USERDATA, GetWindowLongPtrW(data, GWLP_WNDPROC));
    SetWindowLongPtrW(data, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&dataAreaProcedure));
    // Every control was created with zero size, so nothing is placed until this first layout.
    layOut();
}

void TForm1::layOut() {
    RECT client{};
    GetClientRect(window_, &client);
    HDWP moves = BeginDeferWindowPos(static_cast<int>(controlDesigns.size()));
    for (const ControlDesign& design : controlDesigns) {
        int left = scaled(design.left);
        int top = scaled(design.top);
        int width = scaled(design.width);
        int height = scaled(design.height);
        // A control inside a panel has its top given from the panel's top.
        if (design.parent != PanelId::none) top += scaled(panelDesign(design.parent).top);
        // A control stretched inside a panel keeps its left and top as margins on both sides. For
        // example, a client width of 800 and a left of 8 give a width of 784.
        if (design.stretch == Stretch::panelInside) {
            width = client.right - 2 * scaled(design.left);
            height = scaled(panelDesign(design.parent).height) - 2 * scaled(design.top);
        } else if (design.stretch == Stretch::rest) {
            // The remaining control fills everything below the second panel, down to the client's
            // bottom.
            top = scaled(panel2Design.top + panel2Design.height);
            width = client.right;
            height = client.bottom - top;
        }
        // A window shrunk below the margins would give negative sizes; these become 0.
        if (width < 0) width = 0;
        if (height < 0) height = 0;
        // If BeginDeferWindowPos or a DeferWindowPos call fails, moves becomes null and the other
        // controls are not moved in this pass.
        if (moves != nullptr) {
            moves = DeferWindowPos(moves, control(controlId(design.control)), nullptr, left, top, width, height,
                                   SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (moves != nullptr) EndDeferWindowPos(moves);
    // The whole client area is repainted, so the panel bevels follow the new width.
    InvalidateRect(window_, nullptr, TRUE);
}

void TForm1::paintPanels() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window_, &paint);
    RECT client{};
    GetClientRect(window_, &client);
    // Each panel is a raised edge across the full client width, at its scaled top and height; the
    // panels are only drawn, not windows.
    for (const PanelDesign& panel : {panel1Design, panel2Design}) {
        RECT bevel{0, scaled(panel.top), client.right, scaled(panel.top + panel.height)};
        DrawEdge(dc, &bevel, BDR_RAISEDOUTER, BF_RECT);
    }
    EndPaint(window_, &paint);
}

LRESULT CALLBACK TForm1::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TForm1* form = formOf(window);
    // WM_NCCREATE is the first message that carries the creation parameters. Messages before it
    // find no form and go to DefWindowProc.
    if (message == WM_NCCREATE) {
        form = static_cast<TForm1*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
        form->window_ = window;
    }
    if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    return form->handleMessage(message, wParam, lParam);
}

LRESULT TForm1::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: createControls(); return 0;
    case WM_SIZE: layOut(); return 0;
    case WM_PAINT: paintPanels(); return 0;
    case WM_CTLCOLOREDIT:
        if (reinterpret_cast<HWND>(lParam) == control(Memo2)) {
            // Only the diagnostics area gets the grey background; the data area takes the default
            // colours.
            SetBkColor(reinterpret_cast<HDC>(wParam), RGB(diagnosticsGrey, diagnosticsGrey, diagnosticsGrey));
            return reinterpret_cast<LRESULT>(diagnosticsBrush_);
        }
        break;
    case WM_COMMAND:
        if (command(LOWORD(wParam), HIWORD(wParam))) return 0;
        break;
    case WM_NEXTDLGCTL: moveFocus(wParam, lParam); return 0;
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(wParam) == control(Memo1)) {
            showDataMenu(lParam);
            return 0;
        }
        break;
    case WM_ACTIVATE:
        // The control that had the focus gets it back when the window is
        // active again, after a dialog or another program, as in a dialog box.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            // Only a focus inside this window is remembered. On activation it is checked to still
            // exist and be enabled before it is used.
            if (focus != nullptr && IsChild(window_, focus)) focusWhileInactive_ = focus;
        } else if (focusWhileInactive_ != nullptr && IsWindow(focusWhileInactive_) &&
                   IsWindowEnabled(focusWhileInactive_)) {
            // Returning 0 keeps DefWindowProc from giving the focus to the window itself.
            SetFocus(focusWhileInactive_);
            return 0;
        }
        break;
    case WM_DROPFILES: dropFiles(reinterpret_cast<HDROP>(wParam)); return 0;
    case WM_SETCURSOR:
        if (busy_) {
            // While busy, the wait cursor is shown over the whole window; TRUE stops any further
            // cursor setting.
            SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));  // IDC_WAIT
            return TRUE;
        }
        break;
    case openStartFileMessage:
        // Posted by openStartFile, so the file is opened only once the message loop is running.
        if (!startFile_.empty()) commands_.openListingFile(utf8Text(startFile_));
        return 0;
    case WM_CLOSE:
        // "Quitter" and the close box alike: unsaved rib settings are asked about.
        if (commands_.closeRequested()) DestroyWindow(window_);
        // When closeRequested returns false, the window stays open.
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_NCDESTROY: {
        // The user data and window_ are cleared before the last default handling, so no later
        // message finds the form, and the destructor does not destroy the window again.
        HWND closing = window_;
        SetWindowLongPtrW(closing, GWLP_USERDATA, 0);
        window_ = nullptr;
        return DefWindowProcW(closing, message, wParam, lParam);
    }
    default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

bool TForm1::command(int id, int notification) {
    // Every edit of the data area is passed on, so an open preview follows the text.
    if (id == Memo1 && notification == EN_CHANGE) {
        dataChanged();
        return true;
    }
    // Enter on a focused button comes as IDOK: that button is clicked. The
    // window has no default and no cancel button, so Escape does nothing.
    if (id == IDOK) {
        // Enter reaches here as IDOK through IsDialogMessage.
        HWND focus = GetFocus();
        if (focus != nullptr && GetParent(focus) == window_ && IsWindowEnabled(focus) &&
            isButton(GetDlgCtrlID(focus))) {
            // The click is run as if it had come from that button.
            id = GetDlgCtrlID(focus);
            notification = BN_CLICKED;
        } else {
            return true;
        }
    }
    // Escape comes as IDCANCEL and is dropped.
    if (id == IDCANCEL) return true;
    if (notification != BN_CLICKED) return false;
    try {
        switch (id) {
        case Btquit: commands_.BtquitClick(); return true;
        case Btlec: commands_.BtlecClick(); return true;
        case Btpaste: commands_.BtpasteClick(); return true;
        case Btverif: commands_.BtverifClick(); return true;
        case Btenr: commands_.BtenrClick(); return true;
        default: return false;
        }
    } catch (const std::bad_alloc&) {
        // Nothing may leave the window procedure.
        setBusy(false);
        // The busy cursor is cleared, since the command may have set it before the allocation
        // failed.
        commands_.reportError(files::outOfMemoryMessage);
        return true;
    }
}

// When LOWORD(lParam) is nonzero, wParam is the control itself. Otherwise a nonzero wParam asks
// for the previous tab stop and zero for the next.
void TForm1::moveFocus(WPARAM wParam, LPARAM lParam) {
    // Sent by a multi-line edit control for Tab and Shift+Tab, which the
    // default procedure of a plain window ignores.
    HWND next = LOWORD(lParam) != 0 ? reinterpret_cast<HWND>(wParam)
                                    : GetNextDlgTabItem(window_, GetFocus(), wParam != 0 ? TRUE : FALSE);
    if (next != nullptr) SetFocus(next);
}

void TForm1::showDataMenu(LPARAM at) {
    HWND area = control(Memo1);
    // Screen coordinates are signed 16-bit values, so a position left of or above the primary
    // monitor stays negative.
    POINT where{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    if (at == -1) {
        // From the keyboard: at the area's top left corner.
        where = POINT{0, 0};
        ClientToScreen(area, &where);
    }
    DWORD start = 0;
    DWORD end = 0;
    // An empty selection has start equal to end, which greys Cut, Copy and Delete.
    SendMessageW(area, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const UINT selection = start != end ? MF_ENABLED : MF_GRAYED;
    const UINT canUndo = SendMessageW(area, EM_CANUNDO, 0, 0) != 0 ? MF_ENABLED : MF_GRAYED;
    const UINT canPaste = IsClipboardFormatAvailable(CF_UNICODETEXT) ? MF_ENABLED : MF_GRAYED;
    const UINT hasText = GetWindowTextLengthW(area) > 0 ? MF_ENABLED : MF_GRAYED;

    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, previewEntry, wideText(texts::previewMenuEntry).c_str());
    AppendMenuW(menu, MF_STRING, cleanEntry, wideText(texts::cleanMenuEntry).c_str());
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | canUndo, undoEntry, wideText(texts::undoEntry).c_str());
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | selection, cutEntry, wideText(texts::cutEntry).c_str());
    AppendMenuW(menu, MF_STRING | selection, copyEntry, wideText(texts::copyEntry).c_str());
    AppendMenuW(menu, MF_STRING | canPaste, pasteEntry, wideText(texts::pasteEntry).c_str());
    AppendMenuW(menu, MF_STRING | selection, deleteEntry, wideText(texts::deleteEntry).c_str());
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | hasText, selectAllEntry, wideText(texts::selectAllEntry).c_str());
    // TPM_RETURNCMD returns the chosen entry instead of sending WM_COMMAND, and TPM_NONOTIFY sends
    // no menu notifications.
    const auto chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, where.x, where.y, 0, window_, nullptr));
    // The menu can go before the action, since the choice is already in hand.
    DestroyMenu(menu);

    switch (chosen) {
    case previewEntry: openPreview(); break;
    case cleanEntry: commands_.cleanDataArea(); break;
    case undoEntry: SendMessageW(area, WM_UNDO, 0, 0); break;
    case cutEntry: SendMessageW(area, WM_CUT, 0, 0); break;
    case copyEntry: SendMessageW(area, WM_COPY, 0, 0); break;
    case pasteEntry: SendMessageW(area, WM_PASTE, 0, 0); break;
    case deleteEntry: SendMessageW(area, WM_CLEAR, 0, 0); break;
    case selectAllEntry: SendMessageW(area, EM_SETSEL, 0, -1); break;
    default: break;
    }
}

void TForm1::openPreview() {
    // The preview is made on first use and then kept; later calls show the same window.
    if (!preview_)
        preview_ =
            std::make_unique<ProfilePreview>(instance_, window_, *this, PreviewDialogs{templates_, ribs_, desktop_});
    preview_->show();
}

void TForm1::dropFiles(HDROP drop) {
    // The first file of several, as on the other systems.
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    std::wstring path(length + 1, L'\0');
    const UINT copied = DragQueryFileW(drop, 0, path.data(), length + 1);
    // The drop handle is released before the file is opened, which may show dialogs.
    DragFinish(drop);
    if (copied == 0) return;
    path.resize(copied);
    // Any box shown while the file opens then appears over a window in front.
    SetForegroundWindow(window_);
    commands_.openListingFile(utf8Text(path));
}

void TForm1::openStartFile(const std::wstring& path) {
    startFile_ = path;
    // The file opens when the posted message comes through the loop, after the window has been
    // shown.
    PostMessageW(window_, openStartFileMessage, 0, 0);
}

void TForm1::dataChanged() {
    if (preview_) preview_->dataChanged();
}

std::string TForm1::memoText(window::Memo memo) {
    HWND area = memoWindow(memo);
    const int length = GetWindowTextLengthW(area);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    // The count copied may fall short of the length asked, and the string is cut to what was
    // copied.
    const int copied = GetWindowTextW(area, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied < 0 ? 0 : copied));
    return window::areaBytes(asU16(text));
}

void TForm1::setMemoText(window::Memo memo, std::string_view text) {
    // The edit control takes CR LF as its line break.
    const std::u16string characters = window::areaString(text, window::AreaBreaks::crLf);
    SetWindowTextW(memoWindow(memo), asWide(characters).data());
    // A multi-line edit control does not report a text set this way.
    if (memo == window::Memo::Memo1) dataChanged();
}

void TForm1::scrollMemoToTop(window::Memo memo) {
    HWND area = memoWindow(memo);
    const LRESULT first = SendMessageW(area, EM_GETFIRSTVISIBLELINE, 0, 0);
    SendMessageW(area, EM_LINESCROLL, 0, -first);
}

void TForm1::showMemoLine(window::Memo memo, std::size_t line) {
    HWND area = memoWindow(memo);
    LRESULT at = SendMessageW(area, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
    if (at < 0) at = GetWindowTextLengthW(area);
    // An empty selection at that point, then scrolled into view.
    SendMessageW(area, EM_SETSEL, static_cast<WPARAM>(at), at);
    SendMessageW(area, EM_SCROLLCARET, 0, 0);
}

void TForm1::setSaveEnabled(bool enabled) { EnableWindow(control(Btenr), enabled ? TRUE : FALSE); }

// The button's enabled state is the only record of whether saving is allowed.
bool TForm1::saveEnabled() { return IsWindowEnabled(control(Btenr)) != 0; }

std::optional<std::string> TForm1::runFileDialog(const window::FileDialogSettings& settings,
                                                 const std::string& offered) {
    return desktop_.runFileDialog(dialogOwner(), settings, offered);
}

void TForm1::showMessage(std::string_view caption, std::string_view text, window::MessageIcon icon) {
    desktop_.showMessage(dialogOwner(), caption, text, icon);
}

window::Answer TForm1::askQuestion(std::string_view caption, std::string_view text) {
    return desktop_.askQuestion(dialogOwner(), caption, text);
}

std::optional<std::string> TForm1::clipboardText() {
    const std::optional<std::wstring> text = desktop_.clipboardText(window_);
    if (!text) return std::nullopt;
    // The clipboard's Unicode text is converted to code page 1252 bytes, like the areas' texts.
    return window::cp1252Bytes(asU16(*text));
}

void TForm1::setBusy(bool busy) {
    // A repeated call with the same state does nothing, so cursorBeforeBusy_ is not overwritten by
    // the wait cursor itself.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy) {
        cursorBeforeBusy_ = SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));  // IDC_WAIT
    } else {
        // Without a saved cursor, the arrow is shown.
        SetCursor(cursorBeforeBusy_ != nullptr ? cursorBeforeBusy_ : LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));
    }
}

void TForm1::closeWindow() {
    // Goes through WM_CLOSE, so this asks the same question as the close box.
    if (window_ != nullptr) SendMessageW(window_, WM_CLOSE, 0, 0);
}

void dispatchMessage(HWND window, MSG& message) {
    // The main window and the dialogs take their keys (Tab, Enter, Escape)
    // as dialog boxes do.
    HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    // Messages for the main window or any dialog box go first to IsDialogMessage of their
    // top-level window. What it handles is not translated or dispatched again.
    if (root != nullptr && (root == window || isDialogBox(root)) && IsDialogMessageW(root, &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int runMessageLoop(HWND window) {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) dispatchMessage(window, message);
    // GetMessage ends the loop with 0 on WM_QUIT, or with -1 on an error. After WM_QUIT, wParam
    // holds the code given to PostQuitMessage, which is 0 here.
    return static_cast<int>(message.wParam);
}

}  // namespace normaprofil::win32

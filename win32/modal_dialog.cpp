/*
 * Builds an extended dialog template in memory from a DialogDesign and runs it as a modeless
 * dialog that acts window-modal by disabling its owner chain. open writes the template and creates
 * the dialog with this object as its creation parameter. The procedure stores that pointer on
 * WM_INITDIALOG and routes notifications and other messages to the virtual hooks. close enables
 * the owners again and destroys the window; WM_NCDESTROY then clears the handle, so the same
 * object can open again.
 */
#include "modal_dialog.h"

#include <algorithm>

#include "wide_text.h"

namespace normaprofil::win32 {
namespace {

// The shell's dialog font, which the system maps to its own.
constexpr wchar_t dialogFace[] = L"MS Shell Dlg";
constexpr WORD dialogPoints = 8;

// Collects the template as 16-bit words: a DWORD is written as two words, low first, and text as
// its UTF-16 units plus a terminating zero.
class TemplateWriter {
public:
    void word(WORD w) { words_.push_back(w); }
    void dword(DWORD d) {
        word(LOWORD(d));
        word(HIWORD(d));
    }
    void text(std::wstring_view s) {
        for (const wchar_t c : s) word(static_cast<WORD>(c));
        word(0);
    }
    // Items start on a DWORD boundary.
    void align() {
        // One padding word makes an odd word count even, so the next item begins at a multiple of
        // four bytes.
        if (words_.size() % 2 != 0) word(0);
    }
    std::vector<WORD> take() { return std::move(words_); }

private:
    std::vector<WORD> words_;
};

// Keeps the two's-complement bits, so -1 becomes 0xFFFF.
WORD unsignedWord(short value) { return static_cast<WORD>(value); }

// Puts `dialog` in the middle of `owner`, within the screen's work area.
void centre(HWND dialog, HWND owner) {
    RECT over{};
    RECT box{};
    if (owner == nullptr || !GetWindowRect(owner, &over) || !GetWindowRect(dialog, &box)) return;
    const LONG width = box.right - box.left;
    const LONG height = box.bottom - box.top;
    // Centres on the owner: an 800-pixel-wide owner at left 0 and a 300-pixel box give x = 250.
    LONG x = over.left + (over.right - over.left - width) / 2;
    LONG y = over.top + (over.bottom - over.top - height) / 2;
    MONITORINFO screen{};
    screen.cbSize = sizeof screen;
    if (GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &screen)) {
        const RECT& work = screen.rcWork;
        // When the box is wider than the work area, the outer max wins and the box starts at the
        // work area's left edge.
        x = std::max(work.left, std::min(x, work.right - width));
        y = std::max(work.top, std::min(y, work.bottom - height));
    }
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

std::vector<WORD> dialogTemplate(const DialogDesign& design) {
    TemplateWriter out;
    out.word(1);       // dlgVer
    out.word(0xFFFF);  // signature: the extended template
    out.dword(0);      // helpID
    out.dword(0);      // exStyle
    out.dword(DS_SETFONT | DS_SHELLFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    out.word(static_cast<WORD>(design.items.size()));
    // The x and y of the template stay 0, since centre places the dialog after creation.
    out.word(0);
    out.word(0);
    out.word(unsignedWord(design.width));
    out.word(unsignedWord(design.height));
    out.word(0);  // no menu
    out.word(0);  // the dialog class
    out.text(wideText(design.title));
    // These font fields exist in the template only because DS_SETFONT is in the style.
    out.word(dialogPoints);
    out.word(FW_NORMAL);
    out.word(0);  // not italic, default character set
    out.text(dialogFace);
    for (const DialogItem& item : design.items) {
        out.align();
        out.dword(0);  // helpID
        out.dword(0);  // exStyle
        out.dword(WS_CHILD | WS_VISIBLE | item.style);
        out.word(unsignedWord(item.x));
        out.word(unsignedWord(item.y));
        out.word(unsignedWord(item.width));
        out.word(unsignedWord(item.height));
        out.dword(static_cast<DWORD>(item.id));
        out.text(item.windowClass);
        out.text(wideText(item.text));
        out.word(0);  // no creation data
    }
    return out.take();
}

ModalDialog::~ModalDialog() { close(); }

bool ModalDialog::open(HINSTANCE instance, HWND owner, const DialogDesign& design) {
    // A dialog that is already open is left as it is.
    if (dialog_ != nullptr) return true;
    const std::vector<WORD> bytes = dialogTemplate(design);
    CreateDialogIndirectParamW(instance, reinterpret_cast<const DLGTEMPLATE*>(bytes.data()), owner, &procedure,
                               reinterpret_cast<LPARAM>(this));
    // The return value is not checked; dialog_ is set in WM_INITDIALOG, so it is null here when
    // creation never got that far.
    if (dialog_ == nullptr) return false;
    centre(dialog_, owner);
    // Only owners that are still enabled are disabled and remembered, so close enables just those.
    for (HWND w = owner; w != nullptr; w = GetWindow(w, GW_OWNER)) {
        if (IsWindowEnabled(w)) {
            EnableWindow(w, FALSE);
            disabled_.push_back(w);
        }
    }
    ShowWindow(dialog_, SW_SHOW);
    return true;
}

void ModalDialog::close() {
    // The owners first, so that the one under the dialog takes the focus back.
    for (HWND w : disabled_) {
        if (IsWindow(w)) EnableWindow(w, TRUE);
    }
    disabled_.clear();
    // Destroying the window sends WM_NCDESTROY, which resets dialog_, so a second close or the
    // destructor does nothing more.
    if (dialog_ != nullptr) DestroyWindow(dialog_);
}

std::string ModalDialog::itemText(int id) const {
    HWND control = item(id);
    // One extra character makes room for the terminator; the resize then keeps only what was
    // copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return utf8Text(text);
}

INT_PTR CALLBACK ModalDialog::procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // This is null until WM_INITDIALOG stores the pointer, so earlier messages reach no hook.
    auto* box = reinterpret_cast<ModalDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        box = reinterpret_cast<ModalDialog*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        box->dialog_ = dialog;
        box->opened();
        return TRUE;  // the focus on the first control in tab order
    case WM_COMMAND:
        if (box == nullptr) return FALSE;
        // Cancel closes the dialog here and never reaches command.
        if (LOWORD(wParam) == IDCANCEL) {
            box->close();
        } else {
            box->command(LOWORD(wParam), HIWORD(wParam));
        }
        return TRUE;
    case WM_NCDESTROY:
        if (box != nullptr) box->dialog_ = nullptr;
        SetWindowLongPtrW(dialog, DWLP_USER, 0);
        return FALSE;
    default: {
        INT_PTR result = FALSE;
        if (box != nullptr && box->message(message, wParam, lParam, result)) return result;
        return FALSE;
    }
    }
}

bool ModalDialog::message(UINT, WPARAM, LPARAM, INT_PTR&) { return false; }

bool isDialogBox(HWND window) {
    wchar_t name[8] = {};
    // A class name longer than seven characters is cut short and so cannot match.
    return GetClassNameW(window, name, 8) > 0 && std::wstring_view(name) == L"#32770";
}

}  // namespace normaprofil::win32

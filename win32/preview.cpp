/*
 * Runs the preview window. It registers the window class, creates the window on the first show,
 * and routes messages to the ProfilePreview whose pointer comes in through CreateWindowExW's
 * creation parameter and is kept in the window's user data. The model decides what to draw:
 * refresh makes it read the data area again, and it calls back through the PreviewPort overrides
 * to start or stop the follow timer and to showPicture. showPicture invalidates the window, and
 * WM_PAINT then hands the model's current picture to paintPicture. With dialogs, two buttons open
 * the template and rib dialogs, which the preview owns until the next opening replaces them.
 */
#include "preview.h"

#include <commctrl.h>

#include "french_texts.h"
#include "picture_painter.h"
#include "wide_text.h"

namespace normaprofil::win32 {
namespace {

constexpr wchar_t previewClass[] = L"TProfilePreview";
// This is the only timer the window sets; WM_TIMER with any other id does nothing.
constexpr UINT_PTR followTimer = 1;
// These are the child ids of the two buttons, which GetDlgItem finds again by these numbers.
constexpr int templateButtonId = 1;
constexpr int ribsButtonId = 2;

}  // namespace

void registerPreviewClass(HINSTANCE instance, HICON icon) {
    WNDCLASSEXW preview{};
    preview.cbSize = sizeof preview;
    // Any resize repaints the whole client area, since the picture is placed to fit the client's
    // size.
    preview.style = CS_HREDRAW | CS_VREDRAW;
    preview.lpfnWndProc = &ProfilePreview::windowProcedure;
    preview.hInstance = instance;
    preview.hIcon = icon;
    preview.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    preview.lpszClassName = previewClass;
    RegisterClassExW(&preview);
}

ProfilePreview::ProfilePreview(HINSTANCE instance, HWND owner, window::Port& port,
                               std::optional<PreviewDialogs> dialogs)
    : instance_(instance), owner_(owner), port_(port), dialogs_(dialogs) {}

ProfilePreview::~ProfilePreview() {
    // DestroyWindow runs WM_NCDESTROY, which clears the user data and window_, so no message
    // reaches this object once it is gone.
    if (window_ != nullptr) DestroyWindow(window_);
}

void ProfilePreview::show() {
    if (window_ == nullptr) {
        constexpr DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
        RECT outer{0, 0, window::previewWidth, window::previewHeight};
        // Grows the rectangle by the frame and the title bar, so that the client area, not the
        // outer window, measures previewWidth by previewHeight.
        AdjustWindowRectEx(&outer, style, FALSE, 0);
        // window_ is filled in by WM_NCCREATE during this call, which is why the return value goes
        // unused and the test below reads window_.
        CreateWindowExW(0, previewClass, wideText(texts::previewTitle).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                        outer.right - outer.left, outer.bottom - outer.top, owner_, nullptr, instance_, this);
        if (window_ == nullptr) return;
        if (dialogs_) {
            for (const auto& [id, caption] :
                 {std::pair{ribsButtonId, texts::ribsEntry}, std::pair{templateButtonId, texts::templateEntry}}) {
                // The buttons are created with zero size; placeButtons gives them their size and
                // place.
                HWND button = CreateWindowExW(0, L"BUTTON", wideText(caption).c_str(),
                                              WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 0, 0, window_,
                                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
                // Without WM_SETFONT, a button created this way draws in the system font instead
                // of the GUI font.
                SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
            }
            placeButtons();
        }
    }
    // The model reads the data area now, so the window appears with the current profile rather
    // than waiting for the timer.
    refresh();
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    // Both steps avoid activation: the window comes to the top of the z-order while the main
    // window keeps the focus.
    SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void ProfilePreview::refresh() {
    // Before the window exists the model is not asked, so nothing is read or scheduled.
    if (window_ != nullptr) model_.refresh();
}

HWND ProfilePreview::templateButton() const {
    return window_ == nullptr ? nullptr : GetDlgItem(window_, templateButtonId);
}

HWND ProfilePreview::ribsButton() const { return window_ == nullptr ? nullptr : GetDlgItem(window_, ribsButtonId); }

void ProfilePreview::placeButtons() {
    // Each its own size for its caption, in the top right corner over the
    // margin: "Gabarit…" there, "Nervures…" to its left.
    RECT client{};
    GetClientRect(window_, &client);
    int right = client.right - window::previewButtonInset;
    for (HWND button : {templateButton(), ribsButton()}) {
        // Without dialogs neither button exists, and the template button is looked up first, so a
        // single null ends the loop.
        if (button == nullptr) return;
        SIZE size{};
        if (!SendMessageW(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&size)) || size.cx <= 0) {
            // This size, in pixels, is used when the button cannot report an ideal size.
            size = SIZE{75, 23};
        }
        SetWindowPos(button, nullptr, right - size.cx, window::previewButtonInset, size.cx, size.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // Example: client right 600, inset 8 and an ideal width of 70 put "Gabarit…" from 522 to
        // 592; "Nervures…" then ends at 514.
        right -= size.cx + window::previewButtonInset;
    }
}

TemplateDialog* ProfilePreview::openTemplateDialog() {
    if (!dialogs_ || window_ == nullptr) return nullptr;
    // The dialog opens on the shape and name as they stand now, not on a reading still waiting for
    // the timer.
    refresh();
    // Assigning replaces, and so destroys, any dialog object from an earlier opening.
    templateDialog_ = std::make_unique<TemplateDialog>(TemplateAccess{dialogs_->templates, dialogs_->desktop},
                                                       model_.shape(), model_.name());
    // A dialog that failed to open is dropped, so callers get null.
    if (!templateDialog_->open(instance_, window_)) templateDialog_.reset();
    return templateDialog_.get();
}

TemplateDialog* ProfilePreview::templateDialog() const {
    // The object outlives its window; a null handle means the dialog was closed.
    return templateDialog_ != nullptr && templateDialog_->handle() != nullptr ? templateDialog_.get() : nullptr;
}

RibDialog* ProfilePreview::openRibDialog() {
    if (!dialogs_ || window_ == nullptr) return nullptr;
    // The root is the data area's profile, which the dialog reads itself.
    ribDialog_ = std::make_unique<RibDialog>(RibAccess{dialogs_->ribs, dialogs_->desktop});
    if (!ribDialog_->open(instance_, window_)) ribDialog_.reset();
    return ribDialog_.get();
}

RibDialog* ProfilePreview::ribDialog() const {
    return ribDialog_ != nullptr && ribDialog_->handle() != nullptr ? ribDialog_.get() : nullptr;
}

// The model calls these; the timer belongs to window_ and arrives as WM_TIMER with followTimer.
void ProfilePreview::startFollowTimer(unsigned ms) { SetTimer(window_, followTimer, ms, nullptr); }

void ProfilePreview::stopFollowTimer() { KillTimer(window_, followTimer); }

void ProfilePreview::showPicture(std::string_view title) {
    SetWindowTextW(window_, wideText(title).c_str());
    // FALSE: no erase is needed, since paint covers the whole client area.
    InvalidateRect(window_, nullptr, FALSE);
}

void ProfilePreview::paint() {
    PAINTSTRUCT paintInfo{};
    HDC target = BeginPaint(window_, &paintInfo);
    RECT client{};
    GetClientRect(window_, &client);
    // The whole client area is repainted from the model's picture, whatever the update region.
    paintPicture(target, client, model_.picture(), static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    EndPaint(window_, &paintInfo);
}

LRESULT CALLBACK ProfilePreview::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages that come before WM_NCCREATE find no pointer here and go straight to
    // DefWindowProcW.
    auto* preview = reinterpret_cast<ProfilePreview*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        preview = static_cast<ProfilePreview*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(preview));
        preview->window_ = window;
    }
    if (preview == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_TIMER:
        if (wParam == followTimer) preview->refresh();
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == templateButtonId) preview->openTemplateDialog();
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == ribsButtonId) preview->openRibDialog();
        return 0;
    // The break lets DefWindowProcW also handle WM_SIZE after the buttons move.
    case WM_SIZE: preview->placeButtons(); break;
    case WM_ERASEBKGND: return 1;  // painted whole in WM_PAINT
    case WM_PAINT: preview->paint(); return 0;
    case WM_CLOSE:
        // Closed, it hides: the next "Aperçu du profil" shows it again.
        ShowWindow(window, SW_HIDE);
        return 0;
    case WM_NCDESTROY:
        // This is the window's last message: the pointer and window_ are cleared, so a later show
        // creates a new window.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        preview->window_ = nullptr;
        break;
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace normaprofil::win32

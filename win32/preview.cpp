#include "preview.h"

#include <commctrl.h>

#include <cmath>
#include <type_traits>
#include <vector>

#include "area_text.h"
#include "colour.h"
#include "french_texts.h"
#include "profile_drawing.h"
#include "wide_text.h"

namespace normaprofil::win32 {
namespace {

constexpr wchar_t previewClass[] = L"TProfilePreview";
constexpr UINT_PTR followTimer = 1;
constexpr int templateButtonId = 1;

int pixel(double at) { return static_cast<int>(std::lround(at)); }

// The canvas points of a run of listing points, less those on the same
// pixel as the one before (the last one stays): a dense listing costs what
// its picture shows.
std::vector<POINT> canvasPoints(const std::vector<ProfilePoint>& points, const drawing::ProfileFrame& frame) {
    std::vector<POINT> canvas;
    canvas.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const POINT at{pixel(frame.x(points[i].x)), pixel(frame.y(points[i].y))};
        if (!canvas.empty() && canvas.back().x == at.x && canvas.back().y == at.y && i + 1 < points.size()) continue;
        canvas.push_back(at);
    }
    return canvas;
}

HPEN roundPen(std::string_view hex, double width) {
    LOGBRUSH brush{BS_SOLID, colourOf(hex), 0};
    const auto thickness = static_cast<DWORD>(width < 1 ? 1 : std::lround(width));
    return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, thickness, &brush, 0, nullptr);
}

// Paints the picture's primitives on `dc`, with `frame` placing the profile.
class Painter {
public:
    Painter(HDC dc, const drawing::ProfileFrame& frame, const RECT& captionBox)
        : dc_(dc), frame_(frame), captionBox_(captionBox) {}

    void operator()(const drawing::Line& line) const {
        HPEN pen = roundPen(line.colour, line.width);
        HGDIOBJ before = SelectObject(dc_, pen);
        MoveToEx(dc_, pixel(frame_.x(line.from.x)), pixel(frame_.y(line.from.y)), nullptr);
        LineTo(dc_, pixel(frame_.x(line.to.x)), pixel(frame_.y(line.to.y)));
        SelectObject(dc_, before);
        DeleteObject(pen);
    }
    void operator()(const drawing::Polyline& line) const {
        const std::vector<POINT> points = canvasPoints(line.points, frame_);
        HPEN pen = roundPen(line.colour, line.width);
        HGDIOBJ before = SelectObject(dc_, pen);
        Polyline(dc_, points.data(), static_cast<int>(points.size()));
        SelectObject(dc_, before);
        DeleteObject(pen);
    }
    void operator()(const drawing::Dots& dots) const {
        HBRUSH brush = CreateSolidBrush(colourOf(dots.colour));
        HGDIOBJ brushBefore = SelectObject(dc_, brush);
        HGDIOBJ penBefore = SelectObject(dc_, GetStockObject(NULL_PEN));
        const int r = pixel(dots.radius);
        for (const POINT& at : canvasPoints(dots.centres, frame_)) {
            Ellipse(dc_, at.x - r, at.y - r, at.x + r + 1, at.y + r + 1);
        }
        SelectObject(dc_, penBefore);
        SelectObject(dc_, brushBefore);
        DeleteObject(brush);
    }
    void operator()(const drawing::Ring& ring) const {
        HPEN pen = roundPen(ring.colour, ring.width);
        HGDIOBJ penBefore = SelectObject(dc_, pen);
        HGDIOBJ brushBefore = SelectObject(dc_, GetStockObject(NULL_BRUSH));
        const int x = pixel(frame_.x(ring.centre.x));
        const int y = pixel(frame_.y(ring.centre.y));
        const int r = pixel(ring.radius);
        Ellipse(dc_, x - r, y - r, x + r + 1, y + r + 1);
        SelectObject(dc_, brushBefore);
        SelectObject(dc_, penBefore);
        DeleteObject(pen);
    }
    void operator()(const drawing::Caption& caption) const {
        const std::u16string text = window::fromCp1252(caption.text);
        RECT box = captionBox_;
        SetTextColor(dc_, colourOf(caption.colour));
        SetBkMode(dc_, TRANSPARENT);
        DrawTextW(dc_, asWide(text).data(), static_cast<int>(text.size()), &box,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }

private:
    HDC dc_;
    const drawing::ProfileFrame& frame_;
    RECT captionBox_;
};

}  // namespace

void registerPreviewClass(HINSTANCE instance, HICON icon) {
    WNDCLASSEXW preview{};
    preview.cbSize = sizeof preview;
    preview.style = CS_HREDRAW | CS_VREDRAW;
    preview.lpfnWndProc = &ProfilePreview::windowProcedure;
    preview.hInstance = instance;
    preview.hIcon = icon;
    preview.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    preview.lpszClassName = previewClass;
    RegisterClassExW(&preview);
}

ProfilePreview::ProfilePreview(HINSTANCE instance, HWND owner, window::Port& port,
                               std::optional<TemplateAccess> templates)
    : instance_(instance), owner_(owner), port_(port), templates_(templates) {}

ProfilePreview::~ProfilePreview() {
    if (window_ != nullptr) DestroyWindow(window_);
}

void ProfilePreview::show() {
    if (window_ == nullptr) {
        constexpr DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
        RECT outer{0, 0, window::previewWidth, window::previewHeight};
        AdjustWindowRectEx(&outer, style, FALSE, 0);
        CreateWindowExW(0, previewClass, wideText(texts::previewTitle).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                        outer.right - outer.left, outer.bottom - outer.top, owner_, nullptr, instance_, this);
        if (window_ == nullptr) return;
        if (templates_) {
            HWND button = CreateWindowExW(
                0, L"BUTTON", wideText(texts::templateEntry).c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 0, 0,
                window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(templateButtonId)), instance_, nullptr);
            SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
            placeTemplateButton();
        }
    }
    refresh();
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void ProfilePreview::refresh() {
    if (window_ != nullptr) model_.refresh();
}

HWND ProfilePreview::templateButton() const {
    return window_ == nullptr ? nullptr : GetDlgItem(window_, templateButtonId);
}

void ProfilePreview::placeTemplateButton() {
    HWND button = templateButton();
    if (button == nullptr) return;
    // Its own size for its caption, in the top right corner, over the margin.
    SIZE size{};
    if (!SendMessageW(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&size)) || size.cx <= 0) {
        size = SIZE{75, 23};
    }
    RECT client{};
    GetClientRect(window_, &client);
    SetWindowPos(button, nullptr, client.right - size.cx - window::previewButtonInset, window::previewButtonInset,
                 size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

TemplateDialog* ProfilePreview::openTemplateDialog() {
    if (!templates_ || window_ == nullptr) return nullptr;
    refresh();
    templateDialog_ = std::make_unique<TemplateDialog>(*templates_, model_.shape(), model_.name());
    if (!templateDialog_->open(instance_, window_)) templateDialog_.reset();
    return templateDialog_.get();
}

TemplateDialog* ProfilePreview::templateDialog() const {
    return templateDialog_ != nullptr && templateDialog_->handle() != nullptr ? templateDialog_.get() : nullptr;
}

void ProfilePreview::startFollowTimer(unsigned ms) { SetTimer(window_, followTimer, ms, nullptr); }

void ProfilePreview::stopFollowTimer() { KillTimer(window_, followTimer); }

void ProfilePreview::showPicture(std::string_view title) {
    SetWindowTextW(window_, wideText(title).c_str());
    InvalidateRect(window_, nullptr, FALSE);
}

void ProfilePreview::paint() {
    PAINTSTRUCT paintInfo{};
    HDC target = BeginPaint(window_, &paintInfo);
    RECT client{};
    GetClientRect(window_, &client);
    // Drawn off screen first, so that following the text does not flicker.
    HDC dc = CreateCompatibleDC(target);
    HBITMAP canvas = CreateCompatibleBitmap(target, client.right, client.bottom);
    HGDIOBJ canvasBefore = SelectObject(dc, canvas);
    HGDIOBJ fontBefore = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));

    const drawing::ProfilePicture& picture = model_.picture();
    HBRUSH background = CreateSolidBrush(colourOf(picture.background));
    FillRect(dc, &client, background);
    DeleteObject(background);

    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const window::PreviewPlacement placement =
        window::placePicture(picture.bounds, client.right, client.bottom, metrics.tmHeight);
    const RECT captionBox{0, pixel(placement.captionTop), client.right, pixel(placement.captionBottom)};
    const Painter painter(dc, placement.frame, captionBox);
    for (const drawing::Primitive& primitive : picture.primitives) std::visit(painter, primitive);

    BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    SelectObject(dc, fontBefore);
    SelectObject(dc, canvasBefore);
    DeleteObject(canvas);
    DeleteDC(dc);
    EndPaint(window_, &paintInfo);
}

LRESULT CALLBACK ProfilePreview::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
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
        if (LOWORD(wParam) == templateButtonId && HIWORD(wParam) == BN_CLICKED) preview->openTemplateDialog();
        return 0;
    case WM_SIZE: preview->placeTemplateButton(); break;
    case WM_ERASEBKGND: return 1;  // painted whole in WM_PAINT
    case WM_PAINT: preview->paint(); return 0;
    case WM_CLOSE:
        // Closed, it hides: the next "Aperçu du profil" shows it again.
        ShowWindow(window, SW_HIDE);
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        preview->window_ = nullptr;
        break;
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace normaprofil::win32

#pragma once
// The "Aperçu" window: the shared picture of the profile that the data area
// holds, painted with GDI, following the area's text a quarter of a second
// after it last changed. It leaves the main window and its keyboard focus
// alone.

#include <windows.h>

#include <string>
#include <string_view>

#include "port.h"
#include "profile_figures.h"
#include "profile_picture.h"

namespace normaprofil::win32 {

void registerPreviewClass(HINSTANCE instance, HICON icon);

// The title for the data area's line 0 (code page 1252 bytes): "Aperçu —
// NAME", NAME without the spaces around it, or "Aperçu" alone.
std::wstring previewTitle(std::string_view name);

class ProfilePreview {
public:
    static constexpr UINT followDelayMs = 250;

    // A window owned by `owner`, showing the data area that `port` gives.
    ProfilePreview(HINSTANCE instance, HWND owner, window::Port& port);
    ~ProfilePreview();
    ProfilePreview(const ProfilePreview&) = delete;
    ProfilePreview& operator=(const ProfilePreview&) = delete;

    // Opens the window, or brings it up when it is open, without taking the focus.
    void show();
    // The data area changed: the picture follows once the changes pause.
    void dataChanged();
    // Reads the data area again now.
    void refresh();

    HWND handle() const { return window_; }
    const ProfileShape& shape() const { return shape_; }
    const drawing::ProfilePicture& picture() const { return picture_; }

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    friend void registerPreviewClass(HINSTANCE instance, HICON icon);
    void paint();

    HINSTANCE instance_;
    HWND owner_;
    window::Port& port_;
    HWND window_ = nullptr;
    ProfileShape shape_;
    drawing::ProfilePicture picture_;
};

}  // namespace normaprofil::win32

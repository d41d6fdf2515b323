#pragma once
// The "Aperçu" window: the shared picture of the profile that the data area
// holds, painted with GDI, following the area's text a quarter of a second
// after it last changed. It leaves the main window and its keyboard focus
// alone. With the main window's dialogs, its "Gabarit…" and "Nervures…"
// buttons open them.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "port.h"
#include "preview_model.h"
#include "profile_figures.h"
#include "rib_dialog.h"
#include "template_dialog.h"

namespace normaprofil::win32 {

void registerPreviewClass(HINSTANCE instance, HICON icon);

// What the preview's dialogs need of the main window: its template and rib
// commands, and the desktop for the print dialog. All outlive the window.
struct PreviewDialogs {
    window::TemplateCommands& templates;
    window::RibCommands& ribs;
    Desktop& desktop;
};

class ProfilePreview final : private window::PreviewPort {
public:
    // A window owned by `owner`, showing the data area that `port` gives.
    ProfilePreview(HINSTANCE instance, HWND owner, window::Port& port,
                   std::optional<PreviewDialogs> dialogs = std::nullopt);
    ~ProfilePreview() override;
    ProfilePreview(const ProfilePreview&) = delete;
    ProfilePreview& operator=(const ProfilePreview&) = delete;

    // Opens the window, or brings it up when it is open, without taking the focus.
    void show();
    // The data area changed: the picture follows once the changes pause.
    void dataChanged() { model_.dataChanged(); }
    // Reads the data area again now.
    void refresh();

    HWND handle() const { return window_; }
    const ProfileShape& shape() const { return model_.shape(); }
    const drawing::ProfilePicture& picture() const { return model_.picture(); }

    // "Gabarit…" and "Nervures…", or null without the dialogs or before the
    // window opens.
    HWND templateButton() const;
    HWND ribsButton() const;
    // Opens the template dialog on the profile shown; null when it cannot.
    TemplateDialog* openTemplateDialog();
    // The template dialog while it is open, or null.
    TemplateDialog* templateDialog() const;
    // The rib dialog, opened on the data area's profile; null when it cannot.
    RibDialog* openRibDialog();
    RibDialog* ribDialog() const;

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    friend void registerPreviewClass(HINSTANCE instance, HICON icon);

    void paint();
    void placeButtons();

    // The model's port.
    std::string previewData() override { return port_.memoText(window::Memo::Memo1); }
    bool previewShown() override { return window_ != nullptr && IsWindowVisible(window_); }
    void startFollowTimer(unsigned ms) override;
    void stopFollowTimer() override;
    void showPicture(std::string_view title) override;

    HINSTANCE instance_;
    HWND owner_;
    window::Port& port_;
    HWND window_ = nullptr;
    window::PreviewModel model_{*this};
    std::optional<PreviewDialogs> dialogs_;
    std::unique_ptr<TemplateDialog> templateDialog_;
    std::unique_ptr<RibDialog> ribDialog_;
};

}  // namespace normaprofil::win32

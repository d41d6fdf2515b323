#pragma once
// The "Aperçu" window's decisions, for every front end: what it shows of
// the data area (the profile, its picture, its name), when it reads the
// area again, its title, and where the picture, its caption and the
// "Gabarit…" button go. The front end keeps the window, its timer and the
// painting.

#include <string>
#include <string_view>

#include "profile_drawing.h"
#include "profile_figures.h"
#include "profile_picture.h"

namespace normaprofil::window {

// The client area's size when the window first opens, in pixels.
inline constexpr int previewWidth = 720;
inline constexpr int previewHeight = 300;
// How long the data area's changes must pause before the picture follows.
inline constexpr unsigned previewFollowDelayMs = 250;
// Between the picture and the caption under it, in pixels.
inline constexpr double previewCaptionGap = 8;
// "Gabarit…" from the top and right edges, over the picture's margin.
inline constexpr int previewButtonInset = 4;

// The title for the data area's line 0 (code page 1252): "Aperçu — NAME"
// in UTF-8, NAME without the spaces around it, or "Aperçu" alone.
std::string previewTitle(std::string_view name);

// Where the picture goes in a client area of `width` × `height` pixels
// whose caption font is `captionHeight` high: the profile within the
// margins, above the caption; the caption centred across the whole width
// in the band from `captionTop` to `captionBottom`.
struct PreviewPlacement {
    drawing::ProfileFrame frame;
    double captionTop = 0;
    double captionBottom = 0;
};
PreviewPlacement placePicture(const ProfileBounds& bounds, double width, double height, double captionHeight);

// What the model asks of the preview window.
class PreviewPort {
public:
    virtual ~PreviewPort() = default;
    // The data area's text (code page 1252, CR LF).
    virtual std::string previewData() = 0;
    // Whether the preview window is on screen.
    virtual bool previewShown() = 0;
    // Starts the single-shot timer that ends in followTimerFired(), from
    // now when it runs already; stops it.
    virtual void startFollowTimer(unsigned ms) = 0;
    virtual void stopFollowTimer() = 0;
    // The model holds a new picture: the window takes the title (UTF-8) and
    // paints again.
    virtual void showPicture(std::string_view title) = 0;
};

class PreviewModel {
public:
    // `port` must outlive the model.
    explicit PreviewModel(PreviewPort& port) : port_(port) {}

    // The data area changed (typing, a load, a run): a shown window reads it
    // once the changes pause; a hidden one when it is shown again.
    void dataChanged();
    // Reads the data area now: when the window is shown, when the follow
    // timer ends, and before a dialog takes the profile shown.
    void refresh();

    const ProfileShape& shape() const { return shape_; }
    const drawing::ProfilePicture& picture() const { return picture_; }
    // The data area's line 0, code page 1252.
    const std::string& name() const { return name_; }
    const std::string& title() const { return title_; }

private:
    PreviewPort& port_;
    ProfileShape shape_;
    drawing::ProfilePicture picture_ = drawing::profilePicture(shape_);
    std::string name_;
    std::string title_ = previewTitle({});
};

}  // namespace normaprofil::window

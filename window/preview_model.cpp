/*
 * Builds the preview's state from the data area. refresh reads its text and derives the profile,
 * its picture, the line-0 name and the title, then has the port repaint. dataChanged only restarts
 * the follow timer while the window is shown.
 */
#include "preview_model.h"

#include "cp1252.h"
#include "french_texts.h"
#include "line_list.h"

namespace normaprofil::window {
namespace {

// The code page 1252 bytes that stand for white space: tab to CR, the
// space and the no-break space.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == '\xA0'; }

}  // namespace

std::string previewTitle(std::string_view name) {
    while (!name.empty() && isSpace(name.front())) name.remove_prefix(1);
    while (!name.empty() && isSpace(name.back())) name.remove_suffix(1);
    std::string title(texts::previewTitle);
    if (!name.empty()) title.append(texts::titleNameSeparator).append(cp1252::toUtf8(name));
    return title;
}

PreviewPlacement placePicture(const ProfileBounds& bounds, double width, double height, double captionHeight) {
    using drawing::margin;
    PreviewPlacement placement;
    // The height left after both margins, the caption gap and the caption: with height 300 and
    // caption 14, it is 300 − 2·margin − 22.
    placement.frame = drawing::fitProfile(bounds, margin, margin, width - 2 * margin,
                                          height - 2 * margin - previewCaptionGap - captionHeight);
    placement.captionTop = height - margin - captionHeight;
    placement.captionBottom = height - margin;
    return placement;
}

void PreviewModel::dataChanged() {
    if (port_.previewShown()) port_.startFollowTimer(previewFollowDelayMs);
}

void PreviewModel::refresh() {
    // A pending follow would only read the same text again.
    port_.stopFollowTimer();
    const LineList lines(port_.previewData());
    shape_ = readProfile(lines);
    picture_ = drawing::profilePicture(shape_);
    name_ = std::string(lines.view(0));
    title_ = previewTitle(name_);
    port_.showPicture(title_);
}

}  // namespace normaprofil::window

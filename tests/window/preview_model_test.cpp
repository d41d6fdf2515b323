// The preview's model against a scripted window: when it reads the data
// area, what it shows and its title, and where the picture and its caption
// go.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preview_model.h"

namespace normaprofil::window {
namespace {

class ScriptedPreview final : public PreviewPort {
public:
    std::string data = "\r\n";
    bool shown = false;
    // "timer 250", "stop", "show TITLE", in order.
    std::vector<std::string> events;

    std::string previewData() override { return data; }
    bool previewShown() override { return shown; }
    void startFollowTimer(unsigned ms) override { events.push_back("timer " + std::to_string(ms)); }
    void stopFollowTimer() override { events.push_back("stop"); }
    void showPicture(std::string_view title) override { events.push_back("show " + std::string(title)); }
};

const std::string profileA = "Profil A\r\n1 0\r\n0.5 0.05\r\n0.25 0.06\r\n0 0\r\n0.25 -0.03\r\n0.5 -0.025\r\n1 0\r\n";

TEST(PreviewModel, FollowsTheDataAreaOnlyWhileShownAndOnceTheChangesPause) {
    ScriptedPreview window;
    PreviewModel model(window);
    model.dataChanged();
    EXPECT_TRUE(window.events.empty()) << "a hidden window reads the area when it is shown";

    window.shown = true;
    window.data = profileA;
    model.dataChanged();
    model.dataChanged();
    EXPECT_EQ(window.events, (std::vector<std::string>{"timer 250", "timer 250"}));
    EXPECT_TRUE(model.shape().points.empty()) << "nothing is read while the changes come";

    window.events.clear();
    model.refresh();
    EXPECT_EQ(window.events, (std::vector<std::string>{"stop", "show Aper\u00E7u \u2014 Profil A"}));
    EXPECT_EQ(model.shape().points.size(), 7u);
    EXPECT_EQ(model.name(), "Profil A");
    EXPECT_NEAR(model.picture().bounds.top, 0.06, 1e-9);
    EXPECT_FALSE(model.picture().primitives.empty());

    window.data.clear();
    model.refresh();
    EXPECT_TRUE(model.shape().points.empty());
    EXPECT_EQ(model.name(), "");
    EXPECT_EQ(model.title(), "Aper\u00E7u");
}

TEST(PreviewModel, TitleNamesTheProfileWithoutTheSpacesAround) {
    const std::pair<std::string, std::string> cases[] = {
        {"Profil A", "Aper\u00E7u \u2014 Profil A"},
        {"  NACA 2412 \t", "Aper\u00E7u \u2014 NACA 2412"},
        {"\xA0Wing 12\v\f", "Aper\u00E7u \u2014 Wing 12"},
        {"\xC9tude \x97 3", "Aper\u00E7u \u2014 \u00C9tude \u2014 3"},
        {"G\xF6ttingen \xB0", "Aper\u00E7u \u2014 G\u00F6ttingen \u00B0"},
        {"\x85", "Aper\u00E7u \u2014 \u2026"},  // an ellipsis, no space
        {"  \t ", "Aper\u00E7u"},
        {"", "Aper\u00E7u"},
    };
    for (const auto& [name, title] : cases) EXPECT_EQ(previewTitle(name), title) << name;
}

// The profile at equal scale within the margins, above the caption and the
// gap before it, in the middle of the room that is left.
TEST(PreviewModel, PlacesThePictureAboveItsCaption) {
    const ProfileBounds bounds{.left = 0, .bottom = -0.03, .right = 1, .top = 0.06};
    struct Case {
        double width, height, captionHeight;
    };
    for (const Case c : {Case{720, 300, 16}, Case{400, 500, 13}, Case{1000, 120, 16}, Case{80, 90, 16}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const PreviewPlacement p = placePicture(bounds, c.width, c.height, c.captionHeight);
        EXPECT_EQ(p.captionBottom, c.height - drawing::margin);
        EXPECT_EQ(p.captionTop, p.captionBottom - c.captionHeight);
        const double left = p.frame.x(0), right = p.frame.x(1);
        const double top = p.frame.y(0.06), bottom = p.frame.y(-0.03);
        EXPECT_NEAR((right - left) / (bottom - top), 1 / 0.09, 1e-9) << "equal scale";
        const double roomWidth = std::max(0.0, c.width - 2 * drawing::margin);
        const double roomHeight = std::max(0.0, p.captionTop - previewCaptionGap - drawing::margin);
        // It fills the room's width or its height, and leaves the same on both sides.
        EXPECT_TRUE(std::abs(right - left - roomWidth) < 1e-9 || std::abs(bottom - top - roomHeight) < 1e-9);
        EXPECT_NEAR(left - drawing::margin, drawing::margin + roomWidth - right, 1e-9);
        EXPECT_NEAR(top - drawing::margin, drawing::margin + roomHeight - bottom, 1e-9);
    }
}

}  // namespace
}  // namespace normaprofil::window

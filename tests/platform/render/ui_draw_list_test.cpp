// Building the UI's quads without GL: clipping cuts the texture with the rectangle, nine-sliced
// sprites keep their corners, the painter follows draw order and looks, and the advert overlay's
// controls answer where they are drawn.
#include <gtest/gtest.h>

#include "platform/render/advert_overlay.h"
#include "platform/render/ui_painter.h"
#include "platform/ui/ui_group.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

// The font and the atlas are static, so they are built once for the whole suite, while list_
// belongs to the fixture object that gtest makes anew for each test. Quad counts and vertex
// indices therefore start from zero in every test.
class UiQuads : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A failed ASSERT returns from this function, so the atlas is not built from a font that
        // did not load.
        ASSERT_TRUE(font_.Load(Font::DefaultFile())) << "install fonts-dejavu-core";
        atlas_.Build(font_, Sprite::All());
    }
    static inline Font font_;
    static inline UiAtlas atlas_;
    UiDrawList list_{atlas_, font_};
};

TEST_F(UiQuads, ClippingCutsTheTextureInTheSameProportion) {
    const ScreenRect rect{{100, 100}, {200, 50}};
    // The rectangle spans x 100 to 300 and y 100 to 150, and the clip spans 100 to 150 both ways.
    // A quarter of the width (50 of 200) and the full height remain, so the far corner's texture
    // coordinate drops from (1, 1) to (0.25, 1).
    list_.AddQuad(rect, {0, 0}, {1, 1}, {1, 1, 1, 1}, {{100, 100}, {50, 50}});
    ASSERT_EQ(list_.quadCount(), 1u);
    // Each quad takes four vertices in a row; index 0 is its top-left corner and index 2 the
    // opposite one.
    const auto& v = list_.vertices();
    EXPECT_EQ(v[0].position, vec2(100, 100));
    EXPECT_EQ(v[2].position, vec2(150, 150));
    EXPECT_FLOAT_EQ(v[2].uv.x, 0.25f);
    EXPECT_FLOAT_EQ(v[2].uv.y, 1.0f);
    // None of the next three calls may add a quad: this clip starts at 400, past the rectangle's
    // end at (300, 150), the second rectangle has zero width and the third has zero alpha. The
    // count stays at the one quad from above.
    list_.AddQuad(rect, {0, 0}, {1, 1}, {1, 1, 1, 1}, {{400, 400}, {10, 10}});
    list_.AddRect({{0, 0}, {0, 10}}, {1, 1, 1, 1});
    list_.AddRect({{0, 0}, {10, 10}}, {1, 1, 1, 0});
    EXPECT_EQ(list_.quadCount(), 1u)
        << "nothing for a clip outside, an empty rectangle or no opacity";
}

TEST_F(UiQuads, NineSlicedSpritesKeepTheirCornersAtAnySize) {
    const AtlasRegion* panel = atlas_.Find(Sprite::FindAsset("panel"));
    ASSERT_NE(panel, nullptr);
    // With a border of zero the corner slices would have no size and the checks below would prove
    // nothing about them.
    ASSERT_GT(panel->border, 0);
    for (const vec2 size : {vec2(400, 300), vec2(80, 60)}) {
        // The list accumulates, so it is emptied for each size to keep the count at nine and the
        // first slice at vertex 0.
        list_.Clear();
        const ScreenRect rect{{10, 20}, size};
        // The clip is the sprite's own rectangle, so clipping takes nothing away and the slice
        // sizes are those of the nine-slicing alone.
        list_.AddSprite(rect, *panel, {1, 1, 1, 1}, 1, rect);
        ASSERT_EQ(list_.quadCount(), 9u);
        const auto& v = list_.vertices();
        // The top-left corner keeps its texels' size; the middle stretches.
        EXPECT_EQ(v[2].position - v[0].position, vec2(panel->border));
        // Slice 4 of 0 to 8 is the centre of the three by three grid, whether it is filled by rows
        // or by columns. Its vertices start at 16, and its size is what remains after one border
        // on each side: a border of 10 would leave 380 by 280 of 400 by 300.
        const vec2 middle = list_.vertices()[4 * 4 + 2].position - list_.vertices()[4 * 4].position;
        EXPECT_EQ(middle, size - 2.0f * vec2(panel->border));
    }
}

TEST_F(UiQuads, AdvertControlsAppearWhenTheyMayBeUsedAndAnswerWhereTheyAreDrawn) {
    const vec2 screen(1280, 720);
    // The two rewarded videos differ in their last value, and the cases below expect a skip
    // control for the one where it is true.
    AdvertOnScreen video{AdvertSource::RewardedVideo, "video", 0, 15, true};
    AdvertOnScreen rewarded{AdvertSource::RewardedVideo, "rewardedVideo", 0, 30, false};
    AdvertOnScreen interstitial{AdvertSource::NetworkA, "unit", 0, 0, false};
    // The advert and its remaining time go in; which controls exist and the number on the
    // countdown are expected back.
    struct Case {
        const AdvertOnScreen* advert;
        float countdownLeft;
        bool skip;
        bool close;
        int seconds;
    };
    // Remaining time is rounded up to whole seconds: 14.2 shows 15, 3.5 shows 4 and 0 shows 0. The
    // first advert trades its skip control for a close control when the time runs out, while the
    // second has its close control even during the countdown.
    for (const Case& c : {Case{&video, 14.2f, true, false, 15}, Case{&video, 0, false, true, 0},
                          Case{&rewarded, 3.5f, false, true, 4}, Case{&rewarded, 0, false, true, 0},
                          Case{&interstitial, 0, false, true, 0}}) {
        const AdvertLayout layout = LayOutAdvert(*c.advert, c.countdownLeft, screen);
        EXPECT_EQ(layout.skip.has_value(), c.skip) << c.advert->placement << " " << c.countdownLeft;
        EXPECT_EQ(layout.close.has_value(), c.close)
            << c.advert->placement << " " << c.countdownLeft;
        EXPECT_EQ(layout.secondsLeft, c.seconds);
        // The controls are optional values, so each is read after a check that it is there.
        if (layout.skip) {
            EXPECT_EQ(AdvertTouchAt(layout, layout.skip->center()), AdvertTouch::Skip);
        }
        if (layout.close) {
            EXPECT_EQ(AdvertTouchAt(layout, layout.close->center()), AdvertTouch::Close);
            // Of the cases above, the one with 3.5 seconds left reaches this check, having both a
            // close control and a running countdown.
            if (layout.secondsLeft > 0) {
                EXPECT_FALSE(layout.close->Contains(layout.countdown.center()))
                    << "the countdown badge stands beside the close control";
            }
        }
        // A touch on the card away from the controls counts as a touch on the advert itself.
        EXPECT_EQ(AdvertTouchAt(layout, layout.card.center()), AdvertTouch::Advert);
        list_.Clear();
        PaintAdvert(*c.advert, layout, list_);
        // Vertices 0 and 2 are opposite corners of the first quad, so together they pin it to the
        // full 1280 by 720. Being first in the list, it lies beneath everything painted after it.
        EXPECT_EQ(list_.vertices()[0].position, vec2(0))
            << "a backdrop over the whole screen first";
        EXPECT_EQ(list_.vertices()[2].position, screen);
    }
}

TEST_F(UiQuads, BannersSitAtTheirAnchors) {
    const vec2 screen(1280, 720);  // two pixels per density unit
    struct Case {
        BannerAnchor anchor;
        int width;
        ScreenRect expected;
    };
    // Widths are in density units and a width of 0 means the full screen width. A width of 320
    // becomes 640 pixels and the height is 100 pixels, so a bottom banner starts at 720 - 100 =
    // 620 and a centred one at ((1280 - 640) / 2, (720 - 100) / 2) = (320, 310).
    const Case cases[] = {
        {BannerAnchor::Bottom, 0, {{0, 620}, {1280, 100}}},
        {BannerAnchor::Top, 320, {{320, 0}, {640, 100}}},
        {BannerAnchor::TopLeft, 320, {{0, 0}, {640, 100}}},
        {BannerAnchor::BottomRight, 320, {{640, 620}, {640, 100}}},
        {BannerAnchor::Center, 320, {{320, 310}, {640, 100}}},
    };
    for (const Case& c : cases) {
        BannerOnScreen banner;
        banner.anchor = c.anchor;
        banner.width = c.width;
        EXPECT_EQ(BannerRect(banner, screen), c.expected) << static_cast<int>(c.anchor);
    }
    BannerOnScreen offset;
    offset.anchor = BannerAnchor::Offset;
    // The offset is in density units too: 100 puts the top edge at 200 pixels.
    offset.yOffset = 100;
    EXPECT_EQ(BannerRect(offset, screen).min.y, 200);
    // An offset of 1000 would be 2000 pixels down, so the position is held at 620, the lowest at
    // which the 100 pixel banner still fits.
    offset.yOffset = 1000;
    EXPECT_EQ(BannerRect(offset, screen).min.y, 620) << "kept on the screen";
}

// The painter reads widgets from loaded scenes, so this fixture has a runtime beneath it, which
// UiQuads does without. It keeps its own font and atlas, again built once for the suite.
class UiPainting : public RuntimeFixture {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(font_.Load(Font::DefaultFile())) << "install fonts-dejavu-core";
        atlas_.Build(font_, Sprite::All());
    }
    static inline Font font_;
    static inline UiAtlas atlas_;
    UiDrawList list_{atlas_, font_};
    UiPainter painter_;
};

TEST_F(UiPainting, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    // The canvas that must end on top comes first in the text, so painting in text order would put
    // blue first and fail. Sorting by sortOrder gives red, green, blue, and the inactive object
    // adds no fourth quad.
    LoadSceneText(R"({"objects": [
        {"name": "Top", "components": [{"type": "Canvas", "sortOrder": 5}],
         "children": [{"name": "C", "components": [{"type": "Image", "color": "#0000ffff"}]}]},
        {"name": "Bottom", "components": [{"type": "Canvas", "sortOrder": 0}],
         "children": [{"name": "A", "components": [{"type": "Image", "color": "#ff0000ff"}]},
                      {"name": "B", "components": [{"type": "Image", "color": "#00ff00ff"}]},
                      {"name": "Off", "active": false, "components": [{"type": "Image", "color": "#ffffffff"}]}]}]})");
    painter_.Paint(scenes(), list_);
    ASSERT_EQ(list_.quadCount(), 3u);
    // Reads the colour of a quad's first vertex, at four vertices per quad.
    const auto colorOf = [&](std::size_t quad) { return list_.vertices()[quad * 4].color; };
    EXPECT_EQ(colorOf(0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(colorOf(1), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(colorOf(2), glm::u8vec4(0, 0, 255, 255));
}

TEST_F(UiPainting, PulseTintsTowardsWarningByItsStrengthAndNestedAlphasMultiply) {
    // Bar sits under two groups of alpha 0.5, which multiply to 0.25. Inner pulses without giving
    // a strength, so it shows the default, while Alarm asks for the full strength of 1.
    LoadSceneText(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Outer", "components": [{"type": "UiGroup", "alpha": 0.5}], "children": [
            {"name": "Inner", "components": [{"type": "UiGroup", "alpha": 0.5, "pulse": 1}], "children": [
                {"name": "Bar", "components": [{"type": "Image", "color": "#ffffffff"}]}]}]},
        {"name": "Alarm", "components": [{"type": "UiGroup", "pulse": 1, "pulseStrength": 1}], "children": [
            {"name": "Fill", "components": [{"type": "Image", "color": "#5ff2e0ff"}]}]}]}]})");
    const SceneObject* bar = scenes().Find("UI/Outer/Inner/Bar");
    const WidgetLook look = LookOf(*bar, *scenes().Find("UI"));
    EXPECT_FLOAT_EQ(look.alpha, 0.25f);
    EXPECT_FLOAT_EQ(look.pulse, 0.65f) << "a soft blink by default";
    // Starting from white makes the tint easy to read: red stays near 1 while green falls, and the
    // alpha is 1 times the look's 0.25.
    const Color c = ApplyLook({1, 1, 1, 1}, look);
    EXPECT_GT(c.r, 0.9f);
    EXPECT_LT(c.g, 0.5f) << "white turns red when the warning blinks";
    EXPECT_FLOAT_EQ(c.a, 0.25f);

    // A full-strength warning halves the brightness of a bright fill at its peak.
    const auto luminance = [](Color k) { return 0.2126f * k.r + 0.7152f * k.g + 0.0722f * k.b; };
    // The same colour as Fill's in the scene text. Its luminance is about 0.82, so the tinted
    // result has to come out below about 0.41.
    const Color fill{0x5f / 255.0f, 0xf2 / 255.0f, 0xe0 / 255.0f, 1};
    const WidgetLook alarm = LookOf(*scenes().Find("UI/Alarm/Fill"), *scenes().Find("UI"));
    EXPECT_LT(luminance(ApplyLook(fill, alarm)), 0.5f * luminance(fill));
}

}  // namespace
}  // namespace deepreef::testing

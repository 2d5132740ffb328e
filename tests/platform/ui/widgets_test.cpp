// Image fills, the built-in sprites and the widget fields content can set.
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_art.h"
#include "platform/ui/text.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

// Each test gets its own runtime with a memory store and no scene loaded, so a bar or label made
// in one test cannot reach the next.
class Widgets : public RuntimeFixture {};

// The filled part keeps the full size across the fill axis and shrinks along it. At 0.25 of a
// width of 200 it is 50 wide: from Start it stays at x 100, from End it moves to 100 + 200 - 50 =
// 250. Screen y grows downwards, so a vertical Start is the bottom edge: 0.4 of 50 is 20, and the
// top of the shown part is 200 + 50 - 20 = 230.
TEST_F(Widgets, AFilledImageShowsItsFractionFromItsOrigin) {
    const ScreenRect rect{{100, 200}, {200, 50}};
    const struct {
        ImageFillMethod method;
        ImageFillOrigin origin;
        float amount;
        ScreenRect shown;
    } cases[] = {
        {ImageFillMethod::None, ImageFillOrigin::Start, 0.25f, rect},
        {ImageFillMethod::Horizontal, ImageFillOrigin::Start, 0.25f, {{100, 200}, {50, 50}}},
        {ImageFillMethod::Horizontal, ImageFillOrigin::End, 0.25f, {{250, 200}, {50, 50}}},
        {ImageFillMethod::Vertical,
         ImageFillOrigin::Start,
         0.4f,
         {{100, 230}, {200, 20}}},                                                         // bottom
        {ImageFillMethod::Vertical, ImageFillOrigin::End, 0.4f, {{100, 200}, {200, 20}}},  // top
        {ImageFillMethod::Horizontal, ImageFillOrigin::Start, 0.0f, {{100, 200}, {0, 50}}},
    };
    // One image serves all rows, so each row must set the method, the origin and the amount, or it
    // would inherit them from the row before.
    Image image;
    for (const auto& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.SetFillAmount(c.amount);
        const ScreenRect shown = image.FilledRect(rect);
        EXPECT_FLOAT_EQ(shown.min.x, c.shown.min.x);
        EXPECT_FLOAT_EQ(shown.min.y, c.shown.min.y);
        EXPECT_FLOAT_EQ(shown.size.x, c.shown.size.x);
        EXPECT_FLOAT_EQ(shown.size.y, c.shown.size.y);
    }
}

// The clamp has to hold on both ways in: the value read from content (3 becomes 1) and the setter
// (-0.5 becomes 0). A tiny amount such as 0.00004 must come back as it is and not be rounded to
// empty.
TEST_F(Widgets, FillAmountStaysInZeroToOne) {
    LoadSceneText(R"({"objects": [{"name": "Bar", "components": [
        {"type": "Image", "fillMethod": "Horizontal", "fillAmount": 3, "sprite": "bar_fill",
         "color": "#40c0ff"}]}]})");
    Image* bar = World::Find("Bar")->GetComponent<Image>();
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f) << "out-of-range content reads clamped";
    bar->SetFillAmount(-0.5f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
    bar->SetFillAmount(0.00004f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.00004f);
    // A fatal check, because the next line reads through the pointer.
    ASSERT_NE(bar->sprite.get(), nullptr);
    EXPECT_EQ(bar->sprite.get()->name, "bar_fill");
}

// The bad name must fail the whole load, not just leave the image without a picture. The scene is
// added and loaded in two steps because LoadSceneText itself asserts that the load succeeds.
TEST_F(Widgets, AnUnknownSpriteIsAContentError) {
    // The capture has to exist before the load, since the error is logged while the scene is being
    // built.
    LogCapture log;
    AddSceneText(R"({"objects": [{"name": "I", "components": [
        {"type": "Image", "sprite": "no_such_picture"}]}]})",
                 "BadSprite");
    // The message leads to the mistake: scene name with ".json", then the object, then component
    // and field.
    EXPECT_FALSE(scenes().LoadSceneNow("BadSprite"));
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, R"(BadSprite.json:I:Image.sprite: no sprite named "no_such_picture")"));
}

TEST(Sprites, EveryBuiltInPictureIsDrawn) {
    const struct {
        const char* name;
        int width;
        int height;
    } expected[] = {
        {"coin", 64, 64},
        {"clock", 64, 64},
        {"distance", 64, 64},
        {"lock", 64, 64},
        {"pause", 64, 64},
        {"play", 64, 64},
        {"previous", 64, 64},
        {"back", 64, 64},
        {"camera", 64, 64},
        {"views", 64, 64},
        {"settings", 64, 64},
        {"fire", 64, 64},
        {"ascend", 64, 64},
        {"descend", 64, 64},
        {"stick_base", 64, 64},
        {"stick_knob", 64, 64},
        {"panel", 64, 64},
        {"button", 64, 64},
        {"bar_frame", 64, 16},
        {"bar_fill", 64, 16},
        {"promo_game_one", 128, 64},
        {"promo_game_two", 128, 64},
    };
    for (const auto& e : expected) {
        const Sprite* s = Sprite::FindAsset(e.name);
        // Fatal, so that a missing sprite ends the test here instead of being read through a null
        // pointer below.
        ASSERT_NE(s, nullptr) << e.name;
        EXPECT_EQ(s->width, e.width) << e.name;
        EXPECT_EQ(s->height, e.height) << e.name;
        // Four bytes per pixel; the loop below relies on this size to step from one alpha byte to
        // the next.
        ASSERT_EQ(s->pixels.size(), static_cast<std::size_t>(e.width * e.height * 4)) << e.name;
        int painted = 0;
        // Starts at 3 because alpha is the last byte of each pixel. A pixel counts as painted from
        // alpha 32 up, and more than a fiftieth of the picture must be: for 64 by 64 that is 4096
        // / 50 = 81, so at least 82 pixels.
        for (std::size_t i = 3; i < s->pixels.size(); i += 4) painted += s->pixels[i] >= 32;
        EXPECT_GT(painted, e.width * e.height / 50) << e.name << " is drawn";
    }
    EXPECT_EQ(Sprite::FindAsset("nothing"), nullptr);
}

// Content checks ask for sprites by name without drawing them: the names must be those drawn.
TEST(Sprites, TheNamesKnownWithoutDrawingAreThoseDrawn) {
    const std::span<const Sprite> drawn = Sprite::All();
    const std::span<const std::string_view> names = BuiltInSpriteNames();
    // Fatal, because the loop indexes both spans by the length of one.
    ASSERT_EQ(names.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(names[i], drawn[i].name) << "sprite " << i;
        EXPECT_TRUE(Sprite::AssetExists(drawn[i].name)) << drawn[i].name;
    }
    // The lookup is exact: an empty name, another case or a trailing space is a different name.
    for (const char* missing : {"nothing", "", "Coin", "coin "})
        EXPECT_FALSE(Sprite::AssetExists(missing)) << '"' << missing << '"';
}

TEST(Sprites, IconsHaveShapeAndTheCoinIsGold) {
    const Sprite& coin = *Sprite::FindAsset("coin");
    // PixelAt gives channels from 0 to 1. White has equal red and blue, so a red lead of more than
    // 0.3 shows the coin is coloured.
    const Color centre = coin.PixelAt(36, 44);
    EXPECT_GT(centre.r, centre.b + 0.3f) << "gold, not white";
    EXPECT_EQ(coin.PixelAt(0, 0).a, 0.0f) << "the corner outside the disc is clear";

    const Sprite& pause = *Sprite::FindAsset("pause");
    // Alpha is compared exactly here and for the lock, so each sampled pixel must lie wholly
    // inside or outside a shape. A half-covered edge pixel would fail either check, which matters
    // if the drawing is moved.
    EXPECT_EQ(pause.PixelAt(22, 32).a, 1.0f) << "a bar";
    EXPECT_EQ(pause.PixelAt(32, 32).a, 0.0f) << "the gap between the bars";

    const Sprite& lock = *Sprite::FindAsset("lock");
    EXPECT_EQ(lock.PixelAt(20, 50).a, 1.0f) << "the body";
    EXPECT_EQ(lock.PixelAt(32, 40).a, 0.0f) << "the keyhole";

    EXPECT_EQ(Sprite::FindAsset("panel")->border, 16) << "panels stretch by nine slices";
}

// Checks that the enum names and the flag written as text in content reach the matching fields of
// the component.
TEST_F(Widgets, TextPlacementFieldsLoadFromContent) {
    LoadSceneText(R"({"objects": [{"name": "Coins", "components": [
        {"type": "Text", "text": "0", "alignment": "Right", "verticalAlignment": "Top",
         "wrap": false, "fontSize": 32}]}]})");
    const Text* t = World::Find("Coins")->GetComponent<Text>();
    EXPECT_EQ(t->alignment, TextAlignment::Right);
    EXPECT_EQ(t->verticalAlignment, TextVerticalAlignment::Top);
    EXPECT_FALSE(t->wrap);
}

}  // namespace
}  // namespace deepreef::testing

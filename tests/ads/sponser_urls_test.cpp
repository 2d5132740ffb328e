// SponserUrls: the tile alternates its picture and link every TIME seconds of game time, a press
// opens the link shown, and an inactive tile stops at its next change for good.
#include <gtest/gtest.h>

#include "ads/ads_fixture.h"
#include "ads/sponser_urls.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace deepreef::testing {
namespace {

// The button names its target, component and operation as content does, so a press in a test takes
// the whole route from the button to the link. With a TIME of 5, changes fall due at 5, 10, 15
// seconds and so on.
constexpr const char* kTile = R"({"objects": [{"name": "Tile", "components": [
    {"type": "Image"},
    {"type": "Button", "onClick": [{"target": "Tile", "component": "SponserUrls",
                                     "operation": "GameLinkBTnFunction"}]},
    {"type": "SponserUrls", "GameOneURL": "https://apps.example.com/one",
     "GameTwoURL": "https://apps.example.com/two", "GameOneImage": "promo_game_one",
     "GameTwoImage": "promo_game_two", "TIME": 5}]}]})";

class Tile : public AdsFixture {
protected:
    void SetUp() override {
        LoadSceneText(kTile);
        object = World::Find("Tile");
        ASSERT_NE(object, nullptr);
        tile = object->GetComponent<SponserUrls>();
        image = object->GetComponent<Image>();
    }
    // Returns a reference into the image's current sprite; Watch copies the name because it must
    // compare it with a later one.
    const std::string& Picture() const { return image->sprite.name(); }
    // Runs `seconds` of frames and notes the game time of each change of picture.
    std::vector<std::pair<double, std::string>> Watch(double seconds) {
        std::vector<std::pair<double, std::string>> changes;
        std::string last = Picture();
        // Frames run at 60 a second, so 5.05 seconds become 303 frames. Rounding keeps a product
        // just below a whole number from losing a frame.
        for (long i = 0, n = std::lround(seconds * 60); i < n; ++i) {
            Frames(1);
            if (Picture() != last) {
                last = Picture();
                changes.emplace_back(rt().clock().time(), last);
            }
        }
        return changes;
    }
    SceneObject* object = nullptr;
    SponserUrls* tile = nullptr;
    Image* image = nullptr;
};

TEST_F(Tile, ThePictureChangesEveryTimeSeconds) {
    EXPECT_EQ(Picture(), "promo_game_one") << "game one from the start";
    EXPECT_EQ(tile->ChangeURL, "https://apps.example.com/one");
    // Sixteen seconds take in the changes at 5, 10 and 15 and end before the one at 20.
    const auto changes = Watch(16);
    ASSERT_EQ(changes.size(), 3u);
    const std::pair<double, const char*> expected[] = {
        {5, "promo_game_two"}, {10, "promo_game_one"}, {15, "promo_game_two"}};
    for (std::size_t i = 0; i < 3; ++i) {
        // The change runs in the first frame that starts at or after its due time.
        EXPECT_GE(changes[i].first, expected[i].first - 1e-6) << i;
        // The bound is one frame for the third change as for the first, so small delays may not
        // add up from change to change.
        EXPECT_LT(changes[i].first, expected[i].first + 1.0 / 60) << i;
        EXPECT_EQ(changes[i].second, expected[i].second) << i;
    }
}

TEST_F(Tile, APressOpensTheLinkOfTheGameShown) {
    object->GetComponent<Button>()->Press();
    // Just past the first change at 5 seconds, so the second press meets game two.
    Watch(5.05);
    object->GetComponent<Button>()->Press();
    EXPECT_EQ(
        rt().device().openedUrls(),
        (std::vector<std::string>{"https://apps.example.com/one", "https://apps.example.com/two"}));
    EXPECT_EQ(Picture(), "promo_game_two");
}

TEST_F(Tile, AnInactiveTileStopsAtItsNextChangeAndStaysStopped) {
    Watch(7);  // showing game two since 5 s
    object->SetActive(false);
    Watch(5);  // the change due at 10 s finds it inactive
    // The two functions take turns, so both are checked: one left pending would start the
    // alternation again once the tile is active.
    EXPECT_FALSE(rt().scheduler().IsPending(*tile, "ChangeOneFunction"));
    EXPECT_FALSE(rt().scheduler().IsPending(*tile, "ChangeTwoFunction"));
    object->SetActive(true);
    // Twenty seconds would hold four changes if activating the tile had restarted it.
    EXPECT_TRUE(Watch(20).empty());
    EXPECT_EQ(Picture(), "promo_game_two");
    EXPECT_EQ(tile->ChangeURL, "https://apps.example.com/two");
}

TEST_F(Tile, APressOnAnInactiveTileDoesNothing) {
    object->SetActive(false);
    // Called directly and not through the button, so it is the tile's own check that is tested.
    tile->GameLinkBTnFunction();
    EXPECT_TRUE(rt().device().openedUrls().empty());
}

// Uses the plain fixture because Tile loads a scene in which both links are set.
TEST_F(AdsFixture, AnEmptyLinkIsHandedToThePlatformWhichIgnoresIt) {
    LogCapture log;
    LoadSceneText(R"({"objects": [{"name": "Tile", "components": [
        {"type": "Image"}, {"type": "SponserUrls", "TIME": 5}]}]})");
    World::Find("Tile")->GetComponent<SponserUrls>()->GameLinkBTnFunction();
    EXPECT_TRUE(rt().device().openedUrls().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "device: asked to open an empty web address; nothing is opened"));
}

TEST_F(AdsFixture, ATileWithoutAnImageSaysSo) {
    // The capture must exist before the scene loads, because the message is logged during the
    // load.
    LogCapture log;
    LoadSceneText(R"({"objects": [{"name": "Tile", "components": [
        {"type": "SponserUrls", "GameOneURL": "a", "TIME": 5}]}]})");
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Tile:SponserUrls: the object has no Image, so the tile's pictures "
                             "cannot show; add an Image next to it"));
    EXPECT_EQ(World::Find("Tile")->GetComponent<SponserUrls>()->ChangeURL, "a")
        << "the link still changes";
}

}  // namespace
}  // namespace deepreef::testing

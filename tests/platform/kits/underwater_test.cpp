// The underwater view effect: "CheckWater" is written only when the camera crosses the water
// level or the effect is reset, and the camera's look follows.
#include <gtest/gtest.h>

#include <optional>

#include "platform/kits/underwater_effect.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

// It has to differ from 0 and 1, the values the effect stores, or a real write would look like
// none.
constexpr int kUntouched = -7;  // what the key holds when nothing wrote it since the last look

class Underwater : public RuntimeFixture {
protected:
    void SetUp() override {
        // The fog and clear colours are spelled out because a later test expects these same values
        // back after surfacing. The camera starts 5 units above the level.
        LoadSceneText(R"({"objects": [{"name": "Cam", "position": [0, 5, 0], "components": [
            {"type": "Camera", "fogColor": [0.5, 0.6, 0.7], "fogDensity": 0.002,
             "clearColor": [0.4, 0.5, 0.6]},
            {"type": "UnderwaterEffect", "waterLevel": 0}]}]})");
    }

    Camera& Cam() { return *World::Find("Cam")->GetComponent<Camera>(); }
    UnderwaterEffect& Effect() { return *World::Find("Cam")->GetComponent<UnderwaterEffect>(); }

    // The value written since the last call, if any.
    std::optional<int> Written() {
        // A missing key reads as the marker too, so it counts as unwritten. Storing the marker
        // creates the key, and a second call with no write between returns nothing.
        PrefsStore& store = rt().prefs();
        const int value = store.GetInt("CheckWater", kUntouched);
        store.SetInt("CheckWater", kUntouched);
        if (value == kUntouched) return std::nullopt;
        return value;
    }

    // Exactly one frame runs after the move, so the result is what that single frame wrote,
    // provided earlier writes were already collected.
    std::optional<int> FrameAt(float height) {
        World::Find("Cam")->transform().SetPosition({0, height, 0});
        Frames(1);
        return Written();
    }
};

TEST_F(Underwater, StartsAboveWaterWithoutWriting) {
    Frames(3);
    // HasKey tells something here only because Written, which creates the key itself, has not been
    // called.
    EXPECT_FALSE(rt().prefs().HasKey("CheckWater"));
    EXPECT_FALSE(Cam().underwater);
}

TEST_F(Underwater, WritesOnlyWhenTheCameraCrossesTheLevel) {
    // The steps build on each other. Going from 5 to -1 writes 1, and moving about below writes
    // nothing. Rising to 2 writes 0, and a height of exactly 0 still counts as above water.
    const struct {
        float height;
        std::optional<int> written;
    } path[] = {{5, std::nullopt},      {-1, 1}, {-30, std::nullopt},
                {-0.01f, std::nullopt}, {2, 0},  {0, std::nullopt},
                {3, std::nullopt},      {-2, 1}, {-2, std::nullopt}};
    for (const auto& step : path) {
        EXPECT_EQ(FrameAt(step.height), step.written) << "at height " << step.height;
    }
}

TEST_F(Underwater, SwitchesTheCameraLookBothWays) {
    FrameAt(-1);
    EXPECT_TRUE(Cam().underwater);
    EXPECT_EQ(Cam().fogColor, Effect().underwaterFogColor);
    EXPECT_FLOAT_EQ(Cam().fogDensity, Effect().underwaterFogDensity);
    EXPECT_GT(Cam().fogDensity, 0.01f) << "dense";
    FrameAt(1);
    EXPECT_FALSE(Cam().underwater);
    // The scene gives three components per colour, and the fourth is expected to read as 1.
    EXPECT_EQ(Cam().fogColor, (Color{0.5f, 0.6f, 0.7f, 1}));
    EXPECT_FLOAT_EQ(Cam().fogDensity, 0.002f);
    EXPECT_EQ(Cam().clearColor, (Color{0.4f, 0.5f, 0.6f, 1}));
}

TEST_F(Underwater, ResetStoresZeroAndTheNextFrameBelowCountsAsANewDive) {
    FrameAt(-1);
    Effect().ResetToAboveWater();
    // FrameAt has already collected the 1 of the dive, so this 0 comes from the reset, with no
    // frame run in between.
    EXPECT_EQ(Written(), 0);
    EXPECT_FALSE(Cam().underwater);
    EXPECT_EQ(FrameAt(-1), 1) << "still below the level: it goes under again";

    // The frame just above went under again, so the effect is reset once more before the level
    // drops out of reach.
    Effect().ResetToAboveWater();
    Effect().SetWaterLevel(-999);
    EXPECT_EQ(Written(), 0);
    for (const float height : {-1.0f, -50.0f, -998.0f}) {
        EXPECT_EQ(FrameAt(height), std::nullopt) << "a level of -999 keeps it above water";
    }
    EXPECT_FALSE(Cam().underwater);
}

TEST_F(Underwater, ResetAboveWaterStillStoresZero) {
    // No crossing has happened here, yet the reset stores its 0, unlike frames that stay on one
    // side.
    Effect().ResetToAboveWater();
    EXPECT_EQ(Written(), 0);
}

}  // namespace
}  // namespace deepreef::testing

// Animator parameters and the panel fades and pulses they drive, and the animation player's
// default clip, on hand-made scenes advanced by the frame.
#include <gtest/gtest.h>

#include "platform/animation/animation_player.h"
#include "platform/animation/animator.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_group.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

// A menu animator with two panels (Home shown at start) and a low-air pulse on the bar frame.
constexpr const char* kMenu = R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"},
        {"type": "Animator", "transitionTime": 0.5, "pulsePeriod": 1,
         "parameters": [{"name": "MainMenuPannel", "default": true},
                        {"name": "SettingPannel"}, {"name": "Low"}],
         "panels": [{"parameter": "MainMenuPannel", "panel": "./Home"},
                    {"parameter": "SettingPannel", "panel": "./Settings"}],
         "pulses": [{"parameter": "Low", "target": "./FuelFrame"}]}],
     "children": [{"name": "Home"}, {"name": "Settings"}, {"name": "FuelFrame"}]}
]})";

// Each test loads kMenu afresh, so flags and fades never carry over between tests. animator_
// points into the loaded scene and is not owned here; the test that loads a scene of its own
// leaves it alone.
class Animators : public RuntimeFixture {
protected:
    void SetUp() override {
        LoadSceneText(kMenu);
        animator_ = World::Find("Canvas")->GetComponent<Animator>();
    }
    // Dereferences the lookup without a check, so the name must be a child of Canvas that
    // World::Find can return.
    SceneObject& Child(const char* name) { return *World::Find(std::string("Canvas/") + name); }
    // kMenu lists no UiGroup for the children, so this and Pulse rely on one being there once the
    // scene has loaded.
    float Alpha(const char* name) { return Child(name).GetComponent<UiGroup>()->alpha; }
    float Pulse(const char* name) { return Child(name).GetComponent<UiGroup>()->pulse; }
    Animator* animator_ = nullptr;
};

TEST_F(Animators, ParametersStartAtTheirDefaultsAndKeepWhatIsSet) {
    EXPECT_TRUE(animator_->GetBool("MainMenuPannel"));
    EXPECT_FALSE(animator_->GetBool("SettingPannel"));
    // No frame runs in this test: a parameter reads back its new value as soon as it is set, while
    // the panels it drives wait for the next frame.
    animator_->SetBool("MainMenuPannel", false);
    animator_->SetBool("SettingPannel", true);
    EXPECT_FALSE(animator_->GetBool("MainMenuPannel"));
    EXPECT_TRUE(animator_->GetBool("SettingPannel"));
}

TEST_F(Animators, AnUnknownParameterWarnsWithTheAnimatorAndChangesNothing) {
    LogCapture log;
    animator_->SetBool("HumanStorePanel", true);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     R"(Animator on "Canvas": no parameter "HumanStorePanel"; nothing changed)"));
    // The refused SetBool(true) must not have created the parameter. Reading it gives false and a
    // second warning with its own wording, so a misspelt name shows up on both paths.
    EXPECT_FALSE(animator_->GetBool("HumanStorePanel"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     R"(Animator on "Canvas": no parameter "HumanStorePanel"; it reads false)"));
    // The three declared parameters still read as in kMenu: true, false, false.
    EXPECT_TRUE(animator_->GetBool("MainMenuPannel"));
    EXPECT_FALSE(animator_->GetBool("SettingPannel"));
    EXPECT_FALSE(animator_->GetBool("Low"));
}

TEST_F(Animators, PanelsStartAtTheirDefaultWithoutATransition) {
    // Read straight after loading, with no frame run: a default of true must place the panel at 1
    // directly, not start a 0.5 s fade from 0.
    EXPECT_FLOAT_EQ(Alpha("Home"), 1.0f);
    EXPECT_FLOAT_EQ(Alpha("Settings"), 0.0f);
    EXPECT_FLOAT_EQ(animator_->PanelVisibility(Child("Settings")), 0.0f);
    // FuelFrame is a pulse target but not a panel. An object that no panel entry drives counts as
    // fully shown, so it reads 1 and not 0.
    EXPECT_FLOAT_EQ(animator_->PanelVisibility(Child("FuelFrame")), 1.0f) << "no panel of it";
}

TEST_F(Animators, APanelEasesInAndOutOverTheTransitionTime) {
    animator_->SetBool("SettingPannel", true);
    animator_->SetBool("MainMenuPannel", false);
    EXPECT_FLOAT_EQ(Alpha("Settings"), 0.0f) << "nothing moves before the frame";
    // 0.125 s frames against a 0.5 s transition; eased, so a quarter of the time shows less
    // than a quarter of the panel.
    const struct {
        // The frame counts add up over the table. One frame is 0.125 / 0.5 = 0.25 of the way, and
        // the ease 3t² - 2t³ gives 0.1875 - 0.03125 = 0.15625. The second reaches t = 0.5, which
        // eases to 0.5; two more reach 1. The last three frames check that the fade stays at 1
        // instead of running past it.
        int frames;
        float shown;
    } steps[] = {{1, 0.15625f}, {1, 0.5f}, {2, 1.0f}, {3, 1.0f}};
    for (const auto& s : steps) {
        Frames(s.frames, 0.125f);
        EXPECT_FLOAT_EQ(Alpha("Settings"), s.shown);
        EXPECT_FLOAT_EQ(animator_->PanelVisibility(Child("Settings")), s.shown);
        // The two fades can be compared this way because the ease is symmetric: its value at 1 - t
        // is 1 minus its value at t. Both flags were also set before the same frame, so the fades
        // run in step.
        EXPECT_FLOAT_EQ(Alpha("Home"), 1.0f - s.shown) << "the panel left fades out alongside";
    }
    // From fully shown, two frames take back half of the transition and two more the rest, so
    // fading out takes as long as fading in.
    animator_->SetBool("SettingPannel", false);
    Frames(2, 0.125f);
    EXPECT_FLOAT_EQ(Alpha("Settings"), 0.5f);
    Frames(2, 0.125f);
    EXPECT_FLOAT_EQ(Alpha("Settings"), 0.0f);
}

TEST_F(Animators, AFlagFlippedMidwayTurnsTheFadeBackFromWhereItIs) {
    animator_->SetBool("SettingPannel", true);
    Frames(1, 0.125f);
    // One frame in, the fade is a quarter done, so one frame back brings it to 0. A fade-out
    // restarted from fully shown would be at t = 0.75 here and still show 0.84375.
    animator_->SetBool("SettingPannel", false);
    Frames(1, 0.125f);
    EXPECT_FLOAT_EQ(Alpha("Settings"), 0.0f);
}

TEST_F(Animators, APulseBlinksWhileItsParameterIsTrue) {
    // Half a second passes with the flag off, and it must not count towards the blink. If it did,
    // the second lit frame below would fall at the end of a period and read 0 instead of 1.
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(Pulse("FuelFrame"), 0.0f) << "off";
    animator_->SetBool("Low", true);
    // With pulsePeriod 1 and 0.25 s frames the samples fall at 0.25, 0.5, 0.75, 1 and 1.25 s after
    // the flag is set: up to the peak at half a period, down to 0 at its end, then up again.
    const float expected[] = {0.5f, 1.0f, 0.5f, 0.0f, 0.5f};  // one blink a second
    for (float e : expected) {
        Frames(1, 0.25f);
        EXPECT_NEAR(Pulse("FuelFrame"), e, 1e-5f);
        EXPECT_NEAR(animator_->PulseIntensity(Child("FuelFrame")), e, 1e-5f);
    }
    animator_->SetBool("Low", false);
    // The last sample was 0.5, so a 0 here shows that PulseIntensity follows the flag before any
    // frame runs. The value in UiGroup is checked only after the next frame.
    EXPECT_FLOAT_EQ(animator_->PulseIntensity(Child("FuelFrame")), 0.0f) << "stops at once";
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(Pulse("FuelFrame"), 0.0f);
}

TEST_F(Animators, AnInactiveAnimatorDoesNotAdvance) {
    animator_->SetBool("SettingPannel", true);
    World::Find("Canvas")->SetActive(false);
    // Four frames make 0.5 s, a whole transition. Had the animator advanced while inactive,
    // Settings would be fully shown by now.
    Frames(4, 0.125f);
    // Taken from the scene's root list, so this step does not depend on World::Find returning an
    // inactive object.
    scenes().scene().roots[0]->SetActive(true);
    EXPECT_FLOAT_EQ(animator_->PanelVisibility(*World::Find("Canvas/Settings")), 0.0f);
    // The flag set before the object went inactive is kept, and the fade starts from 0 now: two
    // frames are half the transition and ease to 0.5.
    Frames(2, 0.125f);
    EXPECT_FLOAT_EQ(animator_->PanelVisibility(*World::Find("Canvas/Settings")), 0.5f);
}

TEST_F(Animators, EffectsNamingUndeclaredParametersAreReportedAndIgnored) {
    LogCapture log;
    LoadSceneText(R"({"objects": [{"name": "Menu", "components": [
        {"type": "Animator", "parameters": [{"name": "A"}],
         "panels": [{"parameter": "B", "panel": "./P"}]}], "children": [{"name": "P"}]}]})",
                  "Undeclared");
    // The message gives the entry by list and index as well as by parameter, so one bad entry
    // among several can be found. The scene still loads.
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        R"(Animator on "Menu": panels[0] names parameter "B", which is not declared; the effect is ignored)"));
    Frames(2);
    // An ignored effect leaves its panel visible. Treating the undeclared "B" as a false flag
    // would have hidden the panel at alpha 0.
    EXPECT_FLOAT_EQ(World::Find("Menu/P")->GetComponent<UiGroup>()->alpha, 1.0f);
}

// A chest whose lid opens: position and rotation keyed at 0 and 1 s, scale keyed once.
constexpr const char* kChest = R"({"objects": [
    {"name": "Chest", "components": [{"type": "AnimationPlayer", "clip": {"tracks": [
        {"target": "./Lid", "keys": [
            {"time": 0, "position": [0, 0, 0], "rotation": [0, 0, 0]},
            {"time": 0.5, "scale": [2, 2, 2]},
            {"time": 1, "position": [0, 1, 0], "rotation": [-90, 0, 0]}]}]}}],
     "children": [{"name": "Lid", "position": [0, 0.3, 0]}]}
]})";

// Holds pointers into the chest scene that SetUp loads. Tests that load another scene look their
// objects up again instead of using player_ and lid_.
class ChestClip : public RuntimeFixture {
protected:
    void SetUp() override {
        LoadSceneText(kChest);
        player_ = World::Find("Chest")->GetComponent<AnimationPlayer>();
        lid_ = &World::Find("Chest/Lid")->transform();
    }
    // Checks the lid's whole local pose at once, with pitch in degrees as in the clip's rotation
    // keys. A failure prints the label given in when.
    void ExpectLid(vec3 position, float pitch, vec3 scale, const char* when) {
        EXPECT_NEAR(glm::distance(lid_->localPosition(), position), 0, 1e-5f) << when;
        const quat expected = EulerToQuat({pitch, 0, 0});
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1;
        // hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(lid_->localRotation(), expected)), 1, 1e-5f) << when;
        EXPECT_NEAR(glm::distance(lid_->localScale(), scale), 0, 1e-5f) << when;
    }
    AnimationPlayer* player_ = nullptr;
    Transform* lid_ = nullptr;
};

TEST_F(ChestClip, NothingPlaysUntilAsked) {
    // Ten frames of 0.1 s cover the clip's whole second. The lid keeps its authored height of 0.3,
    // so loading a clip does not apply its first key either.
    Frames(10, 0.1f);
    EXPECT_FALSE(player_->isPlaying());
    ExpectLid({0, 0.3f, 0}, 0, {1, 1, 1}, "untouched");
}

TEST_F(ChestClip, PlayRunsTheDefaultClipToItsLastKeyAndStopsThere) {
    player_->Play();
    EXPECT_TRUE(player_->isPlaying());
    // The pose is written inside Play, before any frame. Scale has a single key at 0.5 s, and that
    // value holds before the key as well as after it.
    ExpectLid({0, 0, 0}, 0, {2, 2, 2}, "the start pose at once; scale holds its only key");
    Frames(1, 0.25f);
    // Clip keys are blended evenly in time, unlike the eased panel fades: a quarter of the way
    // gives a height of 0.25 and a quarter of -90 degrees.
    ExpectLid({0, 0.25f, 0}, -22.5f, {2, 2, 2}, "a quarter in");
    Frames(1, 0.25f);
    ExpectLid({0, 0.5f, 0}, -45, {2, 2, 2}, "halfway: rotation by slerp");
    Frames(2, 0.25f);
    ExpectLid({0, 1, 0}, -90, {2, 2, 2}, "the last key");
    EXPECT_FALSE(player_->isPlaying());
    EXPECT_FLOAT_EQ(player_->time(), 1.0f);

    // A finished player that went on writing its last pose would pull the lid back to (0, 1, 0)
    // within these frames.
    lid_->SetLocalPosition({5, 5, 5});
    Frames(3, 0.25f);
    EXPECT_EQ(lid_->localPosition(), vec3(5, 5, 5)) << "a finished clip leaves the object alone";

    // Play on a finished clip rewinds to time 0 and writes the first pose at once, over the
    // position set by hand.
    player_->Play();
    ExpectLid({0, 0, 0}, 0, {2, 2, 2}, "playing again starts from the beginning");
}

TEST_F(ChestClip, ALongFrameEndsExactlyOnTheLastKey) {
    player_->Play();
    // One 3 s frame on a 1 s clip must be cut to the last key; carrying the motion on would put
    // the lid at height 3.
    Frames(1, 3.0f);
    ExpectLid({0, 1, 0}, -90, {2, 2, 2}, "overshooting frame");
    EXPECT_FALSE(player_->isPlaying());
}

TEST_F(ChestClip, APlayerSetToPlayAutomaticallyStartsWhenItsObjectActivates) {
    LoadSceneText(R"({"objects": [{"name": "Chest", "active": false, "components": [
        {"type": "AnimationPlayer", "playAutomatically": true, "clip": {"tracks": [
            {"target": ".", "keys": [{"time": 0, "position": [0, 0, 0]},
                                     {"time": 1, "position": [4, 0, 0]}]}]}}]}]})",
                  "Auto");
    SceneObject* chest = scenes().scene().roots[0];
    // Half a second passes while the object is inactive. If it counted, the clip would be over
    // after the next two frames and x would be 4 instead of 2.
    Frames(2, 0.25f);
    EXPECT_EQ(chest->transform().localPosition(), vec3(0)) << "inactive";
    chest->SetActive(true);
    Frames(2, 0.25f);
    EXPECT_NEAR(chest->transform().localPosition().x, 2.0f, 1e-5f);
}

TEST_F(ChestClip, ATrackOutsideThePlayersTreeIsDroppedWithAnError) {
    LogCapture log;
    LoadSceneText(R"({"objects": [
        {"name": "Chest", "components": [{"type": "AnimationPlayer", "clip": {"tracks": [
            {"target": "Diver", "keys": [{"time": 0, "position": [0, 0, 0]},
                                         {"time": 1, "position": [9, 9, 9]}]}]}}]},
        {"name": "Diver", "position": [1, 1, 1]}]})",
                  "Outside");
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        R"(AnimationPlayer on "Chest": track 0 moves "Diver", which is not the player's )"
        "object or under it; the track is dropped"));
    // Play still works with its only track dropped. The five frames last 1.25 s, longer than the
    // track, so a track kept by mistake would have carried Diver to (9, 9, 9).
    World::Find("Chest")->GetComponent<AnimationPlayer>()->Play();
    Frames(5, 0.25f);
    EXPECT_EQ(World::Find("Diver")->transform().position(), vec3(1, 1, 1));
}

TEST_F(ChestClip, BrokenKeysAreContentErrors) {
    const struct {
        const char* keys;
        const char* error;
    } cases[] = {
        {R"([{"time": 1, "position": [0, 0, 0]}, {"time": 0.5, "position": [1, 0, 0]}])",
         "tracks[0]: keys must be in time order (key 1 is earlier than the key before it)"},
        {R"([{"time": 0}])", "tracks[0].keys[0]: a key sets none of position, rotation and scale"},
        {R"([{"time": -1, "scale": [1, 1, 1]}])",
         "tracks[0].keys[0]: a key's time cannot be negative"},
    };
    int n = 0;
    for (const auto& c : cases) {
        LogCapture log;
        // Each case gets its own scene name, so the log line checked below can only come from that
        // case's file.
        const std::string name = "Broken" + std::to_string(n++);
        AddSceneText(std::string(R"({"objects": [{"name": "C", "components": [
            {"type": "AnimationPlayer", "clip": {"tracks": [{"target": ".", "keys": )") +
                         c.keys + "}]}}]}]}",
                     name);
        // AddSceneText only supplies the text under a name; the keys are checked when the scene is
        // loaded, and one bad key makes the whole load fail.
        EXPECT_FALSE(scenes().LoadSceneNow(name)) << c.error;
        // The message leads from file to object to field. The first case expects
        // "Broken0.json:C:AnimationPlayer.clip.tracks[0]: keys must be in time order" and so on.
        EXPECT_TRUE(log.Contains(LogLevel::Error, name + ".json:C:AnimationPlayer.clip." + c.error))
            << c.error;
    }
}

}  // namespace
}  // namespace deepreef::testing

// How a level run ends, in the shipped scenes: the kills that count down to the cleared level, a
// creature touching the diver in the hunting and in the treasure-hunt scene, and the first ending
// winning over any later one.
#include <algorithm>

#include "hunting/hunting_fixture.h"
#include "hunting/hunting_levels.h"
#include "treasure_hunt/canvas_mannager.h"

namespace deepreef::testing {
namespace {

// Plays shipped levels to their end, through HuntingRun for hunting and a bare Harness for the
// treasure hunt, and checks which panel shows, when, and what is paid and reported. A last kill or
// a creature's touch decides the level, and its panel follows later: 3.0 s after a clear, 2.5 s
// after a hunting failure, 3.0 s after a treasure-hunt failure. Delays are therefore timed from
// the deciding frame, and rival endings are tried while the first one is still pending. Service
// calls are read back as text, and Count matches whole entries.
std::size_t Count(const std::vector<std::string>& calls, std::string_view text) {
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), text));
}

// Each kill before the last takes one off TotalFish and pays 10; the last pays 100 and leaves
// TotalFish at 1. Level 1 has a target of 2, so its balance goes 50, 60, 160. Index 11 is the end
// of the level table and covers a clear with no next level.
TEST(HuntingKills, TheLastRequiredKillClearsTheLevelThreeSecondsLater) {
    for (const int index : {1, 2, 11}) {
        SCOPED_TRACE(index);
        HuntingRun run(index, {{"TotalCoins", 50}});
        run.Play();
        const int target = hunting::kLevels[static_cast<std::size_t>(index)].killTarget;
        int coins = 50;
        for (int left = target; left > 1; --left) {
            run.Kill(run.AwaitFish().at(0));
            coins += 10;
            EXPECT_EQ(run.h.Store("TotalFish"), left - 1);
            EXPECT_EQ(run.h.Store("TotalCoins"), coins);
        }
        // Drops the calls of the set-up and the earlier kills, so the order checked below belongs
        // to the clear alone.
        run.ClearCalls();
        run.Kill(run.AwaitFish().at(0));
        EXPECT_EQ(run.h.Store("TotalFish"), 1);
        EXPECT_EQ(run.h.Store("TotalCoins"), coins + 100);
        MyShootingMannager& level = run.level();
        const double waited = run.SecondsUntil([&] { return run.Shown(level.CompletePanel); });
        // Game time moves in whole frames of 1/60 s, so the panel may appear a frame early or
        // late; one and a half frames, 0.025 s, are allowed.
        EXPECT_NEAR(waited, 3.0, 1.5 / 60);
        EXPECT_FALSE(run.Shown(level.GamePlayPannel));
        EXPECT_TRUE(run.Param("GameCompletePannel"));
        EXPECT_FALSE(run.Param("GamePlayPannel"));
        const std::string next = "Shootinglocked" + std::to_string(index + 1);
        // Clearing level 1 writes 2 to Shootinglocked2. Level 11 has no successor, so
        // Shootinglocked12 still reads 0.
        EXPECT_EQ(run.h.Store(next), index <= 10 ? 2 : 0);
        const auto calls = run.FrontCalls();
        // An absent call gives the size of the list, which is less than no other index. The chain
        // of comparisons below thus also proves that the event and the video were sent.
        const auto at = [&](std::string_view text) {
            return std::find(calls.begin(), calls.end(), text) - calls.begin();
        };
        const std::string event =
            "MyAnalaytic.CustomEvent(CompleteShootingLevels, " + std::to_string(index) + ")";
        EXPECT_LT(at(event), at("Ads_Manager.Show_Video_Admob"));
        EXPECT_LT(at("Ads_Manager.Show_Video_Admob"),
                  at("MyFaceBookAdMannager.ShowFacebookBannerFunction"));
        EXPECT_EQ(run.h.Store("TotalCoins"), coins + 100) << "the clear itself pays nothing";
    }
}

// Both the briefing and the pause leave PlayState::GameStart false, and a hit is then dropped
// before it is logged or taken off the health. Level 6 starts with a target of 6, which must still
// stand at the end.
TEST(HuntingKills, HitsBeforePlayAndWhilePausedChangeNothing) {
    HuntingRun run(6);
    SceneObject* fish = run.AwaitFish().at(0);
    MyHeathDemage& health = *fish->GetComponent<MyHeathDemage>();
    const float full = health.health;
    run.h.log().Clear();
    health.MyApplyDemage(100);
    run.Play();
    run.PressOp("PauseBtnFunction");
    health.MyApplyDemage(100);
    run.h.Frames(1);
    EXPECT_EQ(health.health, full);
    EXPECT_EQ(CountContaining(run.h.log(), LogLevel::Info, "hitdemage"), 0u);
    EXPECT_EQ(run.h.Store("TotalFish"), 6);
}

// Moves a live fish onto the diver until their bodies touch (the physics step reports it).
void TouchTheDiver(HuntingRun& run) {
    // The fish is fetched and placed again each frame because it swims on between frames. The loop
    // gives up after 30 frames, so callers assert that the diver is inactive before they go on.
    for (int i = 0; i < 30 && run.Diver()->activeSelf(); ++i) {
        SceneObject* fish = run.AwaitFish().at(0);
        fish->transform().SetPosition(run.Diver()->transform().position());
        run.h.Frames(1);
    }
}

TEST(HuntingContact, ACreatureTouchingTheDiverFailsTheLevelTwoAndAHalfSecondsLater) {
    HuntingRun run(3);
    run.Play();
    // The reference outlives the touch, because the diver is deactivated and not destroyed.
    FirstPersonShooter& shooter = run.Shooter();
    ASSERT_FALSE(shooter.painOverlay->activeSelf());
    TouchTheDiver(run);
    ASSERT_FALSE(run.Diver()->activeSelf()) << "the diver goes at once";
    EXPECT_TRUE(shooter.painOverlay->activeSelf());
    EXPECT_EQ(shooter.hitPoints, 0);
    EXPECT_FALSE(PlayState::GameStart) << "the level is decided";
    for (SceneObject* fish : run.LiveFish()) EXPECT_FALSE(fish->GetComponent<FishAttack>()->Attack);
    MyShootingMannager& level = run.level();
    // TouchTheDiver returns right after the frame that reported the touch, so the wait starts at
    // the touch itself.
    const double waited = run.SecondsUntil([&] { return run.Shown(level.GameFailPanel); });
    EXPECT_NEAR(waited, 2.5, 1.5 / 60);
    EXPECT_TRUE(run.Param("GameFailPannel"));
    EXPECT_EQ(Count(run.FrontCalls(), "MyAnalaytic.CustomEvent(LevelFailShootingLevels, 3)"), 1u);
}

TEST(HuntingContact, TouchingAnythingButTheDiverChangesNothing) {
    HuntingRun run(3);
    run.Play();
    SceneObject* rock = run.h.Find("Reef/Rocks/Rock00");
    // Calls the contact handler directly, with no need to bring the two bodies together. The 3 s
    // that follow are longer than the 2.5 s failure delay, so a failure started here would have
    // shown.
    run.AwaitFish().at(0)->GetComponent<MyHeathDemage>()->TouchedBy(*rock);
    run.h.Seconds(3);
    EXPECT_TRUE(rock->activeSelf());
    EXPECT_TRUE(run.Diver()->activeSelf());
    EXPECT_TRUE(PlayState::GameStart);
    EXPECT_FALSE(run.Shown(run.level().GameFailPanel));
}

TEST(HuntingEndings, AClearedLevelCannotFailAfterwards) {
    HuntingRun run(0);  // one kill clears it
    run.Play();
    run.Kill(run.AwaitFish().at(0));
    // Read after the winning kill has paid, so that a payment for the second kill would show as a
    // difference.
    const int coins = run.h.Store("TotalCoins");
    // A creature's touch, more kills, a pause and an empty tank before the cleared panel.
    run.AwaitFish().at(0)->GetComponent<MyHeathDemage>()->TouchedBy(*run.Diver());
    // Kill stops after 100 hits, so it returns even when the hits no longer count.
    run.Kill(run.AwaitFish().at(0));
    run.level().PauseBtnFunction();
    // Less than the 0.00005 that one frame under water takes, so a level still in play would run
    // out of air on its next such frame.
    run.level().FuelValues = 0.00001f;
    // Covers both the 3.0 s clear delay and the 2.5 s failure delay, so a second ending would have
    // had time to show.
    run.h.Seconds(6);
    EXPECT_TRUE(run.Diver()->activeSelf());
    EXPECT_EQ(run.h.Store("TotalCoins"), coins);
    EXPECT_TRUE(run.Shown(run.level().CompletePanel));
    EXPECT_FALSE(run.Shown(run.level().GameFailPanel));
    EXPECT_FALSE(run.Shown(run.level().PausePanel));
    const auto calls = run.FrontCalls();
    EXPECT_EQ(Count(calls, "MyAnalaytic.CustomEvent(CompleteShootingLevels, 0)"), 1u);
    EXPECT_EQ(Count(calls, "MyAnalaytic.CustomEvent(LevelFailShootingLevels, 0)"), 0u);
}

TEST(HuntingEndings, AFailedLevelCannotBeClearedAfterwards) {
    HuntingRun run(0);
    run.Play();
    TouchTheDiver(run);
    ASSERT_FALSE(run.Diver()->activeSelf());
    const int coins = run.h.Store("TotalCoins");
    // Level 0 needs a single kill, so this one would clear the level if it still counted.
    run.Kill(run.AwaitFish().at(0));
    run.h.Seconds(6);
    EXPECT_EQ(run.h.Store("TotalCoins"), coins);
    EXPECT_TRUE(run.Shown(run.level().GameFailPanel));
    EXPECT_FALSE(run.Shown(run.level().CompletePanel));
    EXPECT_EQ(run.h.Store("Shootinglocked1"), 0);
}

// A shark of the scene's own spawner pressed onto the diver, in free mode and in a level whose
// clock runs out a second after the touch: the HUD hides and the pain panel shows at once, and the
// hunt fails once, 3.0 s after the touch.
TEST(TreasureHuntContact, ACreatureTouchingTheDiverEndsTheHuntThreeSecondsLater) {
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        HarnessOptions options;
        options.scene = "GamePlay";
        options.store = {{"LevelMode", mode}, {"MyLevel", 0}};
        Harness h(options);
        h.Frames(1);
        h.Press("op:CanvasMannager.PlayBtnFunction");
        ASSERT_TRUE(PlayState::GameStart);
        SceneObject* sharks = World::Find("RoamingSharks");
        ASSERT_NE(sharks, nullptr);
        for (int i = 0; i < 60 * 20 && sharks->children().empty(); ++i) h.Frames(1);
        ASSERT_FALSE(sharks->children().empty()) << "the spawner has put no shark in the water";
        SceneObject* shark = sharks->children().front();
        SceneObject* diver = World::FindWithTag("Player");
        ASSERT_NE(diver, nullptr);
        if (mode == 1) {
            // Leaves one second on the level clock, so it runs out within the 3.0 s wait. That
            // second reason to fail must neither shorten the wait nor report another failure.
            PlayState::minutes = 0;
            PlayState::seconds = 1;
            PlayState::miliSec = 0;
        }
        h.rt().services().calls().Clear();
        int frames = 0;
        for (; frames < 30 && diver->activeSelf(); ++frames) {
            // The shark swims on between frames, so it is put back onto the diver before each
            // physics step.
            shark->transform().SetPosition(diver->transform().position());
            h.Frames(1);
        }
        ASSERT_FALSE(diver->activeSelf()) << "the touch was never reported";
        CanvasMannager& level = *CanvasMannager::Instance;
        EXPECT_FALSE(level.GamePlayPannel->activeSelf());
        EXPECT_TRUE(level.PainFadePannel->activeSelf());
        double waited = 0;
        for (; waited < 5 && !level.GameFailPanel->activeSelf(); waited += 1.0 / 60) h.Frames(1);
        EXPECT_NEAR(waited, 3.0, 1.5 / 60);
        // Gives a late second failure time to be reported before the calls are counted.
        h.Seconds(4);
        std::size_t failures = 0;
        for (const std::string& call : h.rt().services().calls().Texts()) {
            // rfind with position 0 tests for a prefix, so a failure event of either mode counts,
            // whatever follows "LevelFail".
            failures += call.rfind("MyAnalaytic.CustomEvent(LevelFail", 0) == 0;
        }
        EXPECT_EQ(failures, 1u) << "the hunt fails once";
    }
}

TEST(SharkSpawner, FillsItsGroupWithRoamingSharksInTheTreasureHuntScene) {
    HarnessOptions options;
    options.scene = "GamePlay";
    options.store = {{"LevelMode", 1}};
    Harness h(options);
    h.Seconds(20);
    const SceneObject* group = World::Find("RoamingSharks");
    ASSERT_NE(group, nullptr);
    ASSERT_FALSE(group->children().empty());
    EXPECT_LE(group->children().size(), 5u);
    std::vector<vec3> before;
    for (const SceneObject* shark : group->children())
        before.push_back(shark->transform().position());
    h.Seconds(1);
    std::size_t swimming = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Compares each shark with its own place a second earlier, by its index in the group.
        // Moving more than 0.5 units counts as swimming, and one such shark is enough.
        swimming += glm::distance(group->children()[i]->transform().position(), before[i]) > 0.5f;
    }
    EXPECT_GT(swimming, 0u);
    EXPECT_EQ(CountContaining(h.log(), LogLevel::Error, "FishAI"), 0u);
}

}  // namespace
}  // namespace deepreef::testing

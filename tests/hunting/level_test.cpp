// MyShootingMannager in the shipped hunting scene: set-up by level, the start, Play, the air
// supply with its thresholds, pause and resume, the scene changes, the rewards and the sliders.
#include <algorithm>

#include "ads/ads_manager.h"
#include "core/air_supply.h"
#include "hunting/hunting_fixture.h"
#include "hunting/hunting_levels.h"
#include "platform/audio/audio_source.h"

namespace deepreef::testing {
namespace {

// Drives the shipped hunting scene through MyShootingMannager's button operations and the progress
// store, then reads back panels, animator flags, air, front calls and the loaded scene. Most cases
// build a HuntingRun, which boots the scene and runs its first frame, so they start at the
// briefing; Play has to come before anything that needs a running level. The store is the channel
// between the parts: CheckWater turns the air drain on, TankFull asks for a refill, and
// RewardedVideoType says what a finished video grants. These names are animator flags, read
// through HuntingRun::Param.
constexpr const char* kPanels[] = {"InformationPannel", "GamePlayPannel", "GameFailPannel",
                                   "GameCompletePannel", "PausePannel"};

// Joins the names of the flags that are on, in the order of kPanels. Comparing the result with a
// single name therefore also proves that the other flags are off; with none on it is empty.
std::string ParamsOn(HuntingRun& run) {
    std::string on;
    for (const char* p : kPanels) {
        if (run.Param(p)) on += (on.empty() ? "" : " ") + std::string(p);
    }
    return on;
}

// Whether `calls` holds `expected` in this order (other calls may come between: a front may
// fall back on another).
bool InOrder(const std::vector<std::string>& calls, const std::vector<std::string>& expected) {
    auto at = calls.begin();
    for (const std::string& e : expected) {
        at = std::find(at, calls.end(), e);
        if (at == calls.end()) return false;
        // Moves past the match, so a name listed twice in `expected` needs two separate calls.
        ++at;
    }
    return true;
}

// Index of `text` in `calls` (calls.size() when absent).
std::size_t IndexOf(const std::vector<std::string>& calls, std::string_view text) {
    // An absent text gives calls.size(), so "less than the size" means that the call was made, and
    // "less than another index" means made, and made earlier.
    return static_cast<std::size_t>(std::find(calls.begin(), calls.end(), text) - calls.begin());
}

TEST(HuntingSetUp, WritesTheLevelTableAndShowsOnlyThatLevel) {
    struct Row {
        int level, target;
        const char* caption;
    };
    // The first level, one from the middle and the last. The caption counts from 1 while the store
    // counts from 0, so index 6 reads "Level : 7".
    for (const Row row :
         {Row{0, 1, "Level : 1"}, Row{6, 6, "Level : 7"}, Row{11, 8, "Level : 12"}}) {
        SCOPED_TRACE(row.level);
        HuntingRun run(row.level);
        MyShootingMannager& level = run.level();
        EXPECT_EQ(run.h.Store("TotalFish"), row.target);
        EXPECT_EQ(level.MyLeveltxt->text, row.caption);
        EXPECT_EQ(level.MyInfOText->text,
                  hunting::kLevels[static_cast<std::size_t>(row.level)].objective);
        // Checks each level object, so one left active from the scene's own state would be caught
        // as well as a missing one.
        for (std::size_t i = 0; i < level.MyLevels.size(); ++i) {
            EXPECT_EQ(level.MyLevels[i]->activeSelf(), static_cast<int>(i) == row.level) << i;
        }
        EXPECT_TRUE(level.MyWater->activeInHierarchy());
        EXPECT_FALSE(PlayState::GameStart);
        const std::vector<std::string> calls = run.FrontCalls();
        const std::string event =
            "MyAnalaytic.CustomEvent(ShootingLevels, " + std::to_string(row.level) + ")";
        // The start event has to be present and has to come before the banner is hidden.
        EXPECT_LT(IndexOf(calls, event),
                  IndexOf(calls, "MyFaceBookAdMannager.HideFaceBookBannerFunction"));
    }
    // The texts themselves, spaces included.
    EXPECT_EQ(hunting::kLevels[6].objective,
              "In this level your job is to kill Three Dolphin,Two Whale and One Big Shark   to "
              "Finish a Level.");
    EXPECT_EQ(hunting::kLevels[11].objective,
              "In this level your job is to Kill  Three Dolphins, Two Big Sharks  & Three "
              "Different Types Of Whale to Finish a Level.");
}

// A damaged "ShootingMyLevel" plays the first level and stays in the store as it was.
TEST(HuntingSetUp, ALevelOutsideTheTablePlaysTheFirstLevel) {
    // The table has the indexes 0 to 11, so -1 and 12 lie just outside either end and 40 lies far
    // beyond.
    for (const int level : {-1, 12, 40}) {
        SCOPED_TRACE(level);
        // The stored 5 differs from the first level's target of 1, so the check below shows that
        // set-up wrote the value.
        HuntingRun run(level, {{"TotalFish", 5}});
        EXPECT_EQ(run.h.Store("TotalFish"), 1);
        EXPECT_EQ(run.level().MyLeveltxt->text, "Level : 1");
        EXPECT_EQ(run.level().MyInfOText->text, hunting::kLevels[0].objective);
        for (std::size_t i = 0; i < run.level().MyLevels.size(); ++i) {
            EXPECT_EQ(run.level().MyLevels[i]->activeSelf(), i == 0) << i;
        }
        // The bad value is reported in exactly one error line, which quotes it.
        EXPECT_EQ(CountContaining(run.h.log(), LogLevel::Error,
                                  "\"ShootingMyLevel\" is " + std::to_string(level)),
                  1u);
        const auto calls = run.FrontCalls();
        // The event carries the level actually played, 0, and not the value found in the store.
        EXPECT_LT(IndexOf(calls, "MyAnalaytic.CustomEvent(ShootingLevels, 0)"), calls.size());
        EXPECT_EQ(run.h.Store("ShootingMyLevel"), level);
    }
}

TEST(HuntingSetUp, TheChosenDiverIsCopiedAtTheStartMarker) {
    // BikeNumber chooses the diver, here HunterDiver05. The weapon slot of 7 checked below comes
    // from GunNumber in HuntingRun::Options.
    HuntingRun run(0, {{"BikeNumber", 5}});
    const SceneObject* diver = run.Diver();
    ASSERT_NE(diver, nullptr);
    EXPECT_EQ(diver->name(), "HunterDiver05");
    // The copy stands at the top level of the scene and takes only its position from the marker,
    // not a parent.
    EXPECT_EQ(diver->parent(), nullptr);
    const Transform& marker = run.level().MyPlayerIntailPos->transform();
    EXPECT_LT(glm::distance(diver->transform().position(), marker.position()), 1e-4f);
    EXPECT_TRUE(diver->CompareTag("Player"));
    EXPECT_EQ(run.Shooter().selectedSlot(), 7);
}

TEST(HuntingStart, ShowsTheBriefingWithTheAirStill) {
    HuntingRun run(2);
    EXPECT_EQ(MyShootingMannager::Instance.get(), &run.level());
    EXPECT_EQ(ParamsOn(run), "InformationPannel");
    EXPECT_EQ(run.h.Store("CheckWater"), 0);
    EXPECT_TRUE(run.Shown(run.level().InformationPannel));
    // Two seconds of briefing. CheckWater is 0 and the level has not started, so the air must stay
    // at exactly 1.
    run.h.Frames(120);
    EXPECT_EQ(run.level().FuelValues, 1.0f);
}

TEST(HuntingPlay, StartsTheLevelAndTheAirAtOnce) {
    HuntingRun run(2);
    run.Play();
    EXPECT_TRUE(PlayState::GameStart);
    // Set by Play itself: the diver is under water from the start, and the drain depends on this
    // key.
    EXPECT_EQ(run.h.Store("CheckWater"), 1);
    EXPECT_EQ(ParamsOn(run), "GamePlayPannel");
    EXPECT_FALSE(run.Shown(run.level().InformationPannel));
    EXPECT_TRUE(run.Shown(run.level().GamePlayPannel));
}

// The same game time under water takes the same air at any frame rate: 0.00005 for each 1/60 s.
TEST(HuntingAir, DrainsByFrameTimeUnderWaterOnly) {
    struct Row {
        float dt;
        int frames;
    };
    // Each row covers the same 3.33 s: 200/60, 100/30 and 400/120. At 0.00005 for each sixtieth of
    // a second that takes 200 * 0.00005 = 0.01 of the air.
    for (const Row row :
         {Row{1.0f / 60.0f, 200}, Row{1.0f / 30.0f, 100}, Row{1.0f / 120.0f, 400}}) {
        SCOPED_TRACE(row.dt);
        // HuntingRun takes no frame time, so its options are reused with another dt and the
        // harness is built by hand.
        HarnessOptions options = HuntingRun::Options(2, {});
        options.dt = row.dt;
        Harness h(options);
        h.Frames(1);
        MyShootingMannager& level = *MyShootingMannager::Instance;
        h.Press("op:MyShootingMannager.PlayBtnFunction");
        // Read after the press, which runs a frame of its own and so may already have used some
        // air.
        const float before = level.FuelValues;
        h.Frames(row.frames);
        // Within the rounding of many small float steps (0.2 %).
        EXPECT_NEAR(before - level.FuelValues, 0.01f, 2e-5f) << "200 sixtieths of a second";
        EXPECT_EQ(level.FuelBar->GetComponent<Image>()->fillAmount(), level.FuelValues);
        // Out of the water the level goes on but the air holds, to the exact float value.
        h.SetStore("CheckWater", 0);
        const float dry = level.FuelValues;
        h.Frames(200);
        EXPECT_EQ(level.FuelValues, dry);
    }
}

TEST(HuntingAir, ThresholdsOfTheTanksAndTheWarning) {
    struct Row {
        float air;
        bool tanks, low;
    };
    HuntingRun run(2);
    run.Play();
    run.h.SetStore("CheckWater", 0);  // the air holds, the other steps run
    // All rows share one run, so their order matters. The tanks show at 0.8 and below and hide
    // again above it, while the warning comes on at 0.4 and stays on. The last row returns to 0.9
    // with the warning still lit, so it must follow the row with 0.4.
    for (const Row row :
         {Row{0.9f, false, false}, Row{0.80001f, false, false}, Row{0.8f, true, false},
          Row{0.5f, true, false}, Row{0.40001f, true, false}, Row{0.4f, true, true},
          Row{0.9f, false, true}}) {
        SCOPED_TRACE(row.air);
        run.level().FuelValues = row.air;
        run.h.Frames(1);
        EXPECT_EQ(run.level().PumpFuelObjects->activeSelf(), row.tanks);
        EXPECT_EQ(run.Low(), row.low) << "only a refill clears the warning";
    }
}

TEST(HuntingAir, ARefillFillsTheTankClearsTheWarningAndHidesTheTanks) {
    HuntingRun run(2);
    run.Play();
    // Below both thresholds, so the warning and the tanks are both on before the refill.
    run.level().FuelValues = 0.3f;
    run.h.Frames(1);
    ASSERT_TRUE(run.Low());
    ASSERT_TRUE(run.level().PumpFuelObjects->activeSelf());
    const float shown = run.Fill();
    // Stops the drain for the refill frame. The air can then be compared with exactly 1, and the
    // bar is seen to keep its old fill.
    run.h.SetStore("CheckWater", 0);
    run.h.SetStore("TankFull", 1);
    run.h.Frames(1);
    EXPECT_EQ(run.level().FuelValues, 1.0f);
    // The request is used up by the refill; left at 1 it would fill the tank again on the next
    // frame.
    EXPECT_EQ(run.h.Store("TankFull"), 0);
    EXPECT_FALSE(run.Low());
    EXPECT_FALSE(run.level().PumpFuelObjects->activeSelf());
    EXPECT_EQ(run.Fill(), shown) << "the bar follows on the next frame under water";
    run.h.SetStore("CheckWater", 1);
    run.h.Frames(1);
    // The frame first takes its air and then draws the bar, so the bar shows one step less than
    // full, not 1.
    EXPECT_FLOAT_EQ(run.Fill(), 1.0f - kAirPerStep);
}

TEST(HuntingAir, RunningOutFailsTheLevelInThatFrame) {
    HuntingRun run(4);
    run.Play();
    run.ClearCalls();
    // Less than the 0.00005 that one frame takes, so the next frame empties the tank.
    run.level().FuelValues = 0.00004f;
    run.h.Frames(1);
    EXPECT_TRUE(run.Shown(run.level().GameFailPanel));
    EXPECT_FALSE(run.Shown(run.level().GamePlayPannel));
    EXPECT_EQ(ParamsOn(run), "GameFailPannel");
    EXPECT_EQ(run.h.Store("CheckWater"), 0);
    EXPECT_FALSE(PlayState::GameStart);
    EXPECT_FALSE(PlayState::Timmer);
    // The air went past 0.4 in the same frame, so the warning is lit along with the failure.
    EXPECT_TRUE(run.Low());
    EXPECT_TRUE(InOrder(run.FrontCalls(), {"MyAnalaytic.CustomEvent(LevelFailShootingLevels, 4)",
                                           "MyFaceBookAdMannager.ShowFacebookInterstitial",
                                           "MyFaceBookAdMannager.ShowFacebookBannerFunction"}));
    // A second more with an empty tank: the failure must not be reported again on later frames.
    run.h.Frames(60);
    const auto calls = run.FrontCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(),
                         "MyAnalaytic.CustomEvent(LevelFailShootingLevels, 4)"),
              1)
        << "the level fails once";
}

TEST(HuntingPause, FreezesTheAirAndResumeGoesOnFromThere) {
    HuntingRun run(3);
    run.Play();
    // Lets some air drain first, so that a resume which refilled the tank would be noticed.
    run.h.Frames(30);
    run.ClearCalls();
    run.PressOp("PauseBtnFunction");
    EXPECT_FALSE(PlayState::GameStart);
    EXPECT_EQ(ParamsOn(run), "PausePannel");
    EXPECT_TRUE(run.Shown(run.level().PausePanel));
    EXPECT_TRUE(run.Shown(run.level().GamePlayPannel)) << "the HUD keeps its active flag";
    // Compares the whole list, so any further advert or event on a pause would fail here.
    EXPECT_EQ(run.FrontCalls(),
              (std::vector<std::string>{"MyFaceBookAdMannager.ShowFacebookBannerFunction"}));
    // Read after the press, so a frame run by the press itself does not count against the freeze.
    const float air = run.level().FuelValues;
    run.h.Frames(120);
    EXPECT_EQ(run.level().FuelValues, air);

    run.ClearCalls();
    run.PressOp("ResumeBtnFunction");
    EXPECT_TRUE(PlayState::GameStart);
    EXPECT_EQ(ParamsOn(run), "GamePlayPannel");
    EXPECT_FALSE(run.Shown(run.level().PausePanel));
    EXPECT_EQ(run.FrontCalls(),
              (std::vector<std::string>{"MyFaceBookAdMannager.HideFaceBookBannerFunction"}));
    // Resuming runs one frame of play, which takes one step of air. The tolerance of 1e-6 is far
    // below that step, so two steps or none would fail.
    EXPECT_NEAR(run.level().FuelValues, air - kAirPerStep, 1e-6f);
}

TEST(HuntingScenes, RestartHomeAndNextLoadWhatTheySay) {
    using M = MyShootingMannager;
    struct Row {
        int level;
        // A pointer to the member function, so that one loop can call a different button operation
        // for each row.
        void (M::*operation)();
        const char* scene;
        int nextLevel;
        bool video;
    };
    // Next moves the stored level on by one, 3 to 4 and 10 to 11. From 11, the last level, it goes
    // to the menu and leaves the store at 11. The two ways to the menu are also the ones that show
    // a video.
    const Row rows[] = {
        {5, &M::RestartBtnFunction, "GamePlayShooter", 5, false},
        {5, &M::HomeBtnFunction, "MainMenu", 5, true},
        {3, &M::NextBtnFunction, "GamePlayShooter", 4, false},
        {10, &M::NextBtnFunction, "GamePlayShooter", 11, false},
        {11, &M::NextBtnFunction, "MainMenu", 11, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.scene << " from level " << row.level);
        HuntingRun run(row.level);
        run.ClearCalls();
        // Taken before the operation and read before the next frame, because the scene change on
        // that frame destroys the object.
        const SceneObject* loading = run.level().LoadingPannel.get();
        (run.level().*row.operation)();
        EXPECT_TRUE(loading->activeSelf());
        const auto calls = run.FrontCalls();
        EXPECT_EQ(IndexOf(calls, "Ads_Manager.Show_Video_Admob") < calls.size(), row.video);
        run.h.Frames(1);
        EXPECT_EQ(run.h.scene(), row.scene);
        EXPECT_EQ(run.h.Store("ShootingMyLevel"), row.nextLevel);
    }
}

TEST(HuntingScenes, ARestartSetsTheSameLevelUpAgain) {
    HuntingRun run(1);
    run.Play();
    // Stands for one kill made: level 1 has a target of 2, which the restart must write again.
    run.h.SetStore("TotalFish", 1);
    run.PressOp("PauseBtnFunction");
    // Restarts from the pause, so the new scene must also drop the pause flag and wait at the
    // briefing with play stopped.
    run.PressOp("RestartBtnFunction");
    run.h.Frames(1);
    EXPECT_EQ(run.h.Store("TotalFish"), 2);
    EXPECT_EQ(ParamsOn(run), "InformationPannel");
    EXPECT_FALSE(PlayState::GameStart);
}

TEST(HuntingRewards, SkipLevelUnlocksTheNextLevelAndMovesOnWhenTheVideoFinishes) {
    HuntingRun run(3);
    run.h.Seconds(3);  // the video service gets ready
    run.ClearCalls();
    run.level().SkipLevelBtnFunction();
    // Records which reward the video is for, as the grant happens later, when the video finishes.
    // Asking for it must not unlock or load anything yet.
    EXPECT_EQ(run.h.Store("RewardedVideoType"), 6);
    EXPECT_EQ(run.FrontCalls(), (std::vector<std::string>{"Ads_Manager.ShowRewardedVideoAd"}));
    run.h.Do("video finish");
    // Leaves time for the reward to be granted and for the scene to load again.
    run.h.Frames(2);
    EXPECT_EQ(run.h.Store("Shootinglocked4"), 2);
    EXPECT_EQ(run.h.Store("ShootingMyLevel"), 4);
    EXPECT_EQ(run.h.scene(), "GamePlayShooter");
    // The target of level 4 shows that the new scene was set up for the next level and not for the
    // one skipped.
    EXPECT_EQ(run.h.Store("TotalFish"), hunting::kLevels[4].killTarget);
}

TEST(HuntingRewards, DoubleCoinsShowsTheDoubledBalanceOnTheNextFrame) {
    HuntingRun run(3, {{"TotalCoins", 730}});
    run.h.Seconds(3);
    // Stores reward type 2 and starts the video; the balance of 730 becomes 1460 when it finishes.
    run.level().DoubleYourCoinsBtnFunction();
    EXPECT_EQ(run.h.Store("RewardedVideoType"), 2);
    run.h.Do("video finish");
    run.h.Frames(2);
    EXPECT_EQ(run.h.Store("TotalCoins"), 1460);
    EXPECT_EQ(run.level().TotalCoins->text, "1460");
}

// The hunting scene is gone (the player went home): a skip granted now unlocks the level but
// reaches no controller, so the menu stays.
TEST(HuntingRewards, ASkipGrantedAfterTheLevelIsLeftOnlyUnlocks) {
    HuntingRun run(3);
    run.level().HomeBtnFunction();
    run.h.Frames(1);
    ASSERT_EQ(run.h.scene(), "MainMenu");
    // Instance goes empty with the scene, which is how the reward can tell that there is no
    // controller to move on.
    EXPECT_FALSE(MyShootingMannager::Instance);
    run.h.Seconds(3);  // the rewarded video has loaded
    const AdvertScreen& screen = run.h.rt().services().screen();
    // Going home shows a video advert, and whichever advert is up is dismissed before the rewarded
    // one is asked for.
    if (screen.Shows(AdvertSource::NetworkA)) run.h.Do("net-a close");
    if (screen.Shows(AdvertSource::RewardedVideo)) run.h.Do("video skip");
    // The hunting controller is gone, so the reward type that its skip button would store is
    // written by hand.
    run.h.SetStore("RewardedVideoType", 6);
    Ads_Manager::Instance->ShowRewardedVideoAd();
    run.h.Frames(1);
    ASSERT_TRUE(screen.Shows(AdvertSource::RewardedVideo));
    run.h.Do("video finish");
    run.h.Frames(2);
    // The stored level is still 3, so the grant unlocks level 4, although no controller is left to
    // load it.
    EXPECT_EQ(run.h.Store("Shootinglocked4"), 2);
    EXPECT_EQ(run.h.Store("ShootingMyLevel"), 3) << "no next level";
    EXPECT_EQ(run.h.scene(), "MainMenu");
}

TEST(HuntingCoins, TheLabelFollowsTheBalanceInEveryState) {
    HuntingRun run(0);
    for (const char* step : {"briefing", "playing", "paused"}) {
        SCOPED_TRACE(step);
        if (std::string_view(step) == "playing") run.Play();
        if (std::string_view(step) == "paused") run.PressOp("PauseBtnFunction");
        // Adding 37 in each state makes the text differ every time, so a label left over from the
        // state before would fail. From a balance of 0 it would read 37, 74 and 111.
        const int coins = run.h.Store("TotalCoins") + 37;
        run.h.SetStore("TotalCoins", coins);
        run.h.Frames(1);
        EXPECT_EQ(run.level().TotalCoins->text, std::to_string(coins));
    }
}

TEST(HuntingSliders, SetTheMasterAndMusicVolumes) {
    HuntingRun run(0);
    run.Play();
    // The sliders sit on the pause card, so the level is paused before they are moved.
    run.PressOp("PauseBtnFunction");
    run.h.Do("slide Canvas/Pause/Card/SoundSlider 0.3");
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
    run.h.Do("slide Canvas/Pause/Card/MusicSlider 0.2");
    EXPECT_FLOAT_EQ(run.level().MyAudioSource->volume, 0.2f);
    // The master volume is static and outlives this run, so it is put back to full for the tests
    // that follow.
    AudioListener::SetVolume(1);
}

}  // namespace
}  // namespace deepreef::testing

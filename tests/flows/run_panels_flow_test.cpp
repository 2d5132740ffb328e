// What the end of a level run tells the player, played through the shipped scenes: the complete
// panels show the coins the run earned (its checkpoints and chest, or its kills) and the new
// balance, Double Coins the amount a doubling adds, and after a doubling the balance counts up to
// the new value over about a second; the fail panels name the cause (out of time, out of air,
// caught by a creature); and a time-out shows "Time's up" over the level until the fail panel.
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/run_earnings.h"
#include "hunting/hunting_fixture.h"
#include "treasure_hunt/final_point.h"
#include "treasure_hunt/next_point.h"
#include "treasure_hunt/treasure_fixture.h"

namespace deepreef::testing {
namespace {

constexpr const char* kEarned = "Canvas/Complete/Card/Earnings/Earned";
constexpr const char* kBalance = "Canvas/Complete/Card/Earnings/Balance";
constexpr const char* kOffer = "Canvas/Complete/Card/DoubleCoins/Label";
constexpr const char* kFailMessage = "Canvas/Fail/Card/Message";
constexpr const char* kTimesUp = "Canvas/TimesUp";

constexpr const char* kOutOfTime = "Out of time! The clock ran down before you reached the chest.";
constexpr const char* kTreasureOutOfAir = "Out of air! Grab a tank when the air bar runs low.";
constexpr const char* kTreasureCaught = "A creature caught you! Keep clear of the sharks.";
constexpr const char* kHuntingOutOfAir = "Out of air! Grab a tank when the air bar runs low.";
constexpr const char* kHuntingCaught = "A creature caught you! Keep your distance and shoot first.";

// The three texts of a complete panel once the run has earned `earned` up to `balance`.
void ExpectEarnings(Harness& h, long long earned, long long balance) {
    EXPECT_EQ(h.TextOf(kEarned), "Coins earned: +" + std::to_string(earned));
    EXPECT_EQ(h.TextOf(kBalance), "Balance: " + std::to_string(balance));
    EXPECT_EQ(h.TextOf(kOffer), "DOUBLE COINS\n+" + std::to_string(balance))
        << "a doubling adds the whole balance";
}

long long ShownBalance(Harness& h) {
    const std::string text = h.TextOf(kBalance);
    const std::string prefix = "Balance: ";
    EXPECT_EQ(text.rfind(prefix, 0), 0u) << text;
    return std::stoll(text.substr(prefix.size()));
}

// Watches the balance label from the moment the store holds `to` (the doubling granted): it
// climbs from `from` through many values, never back, and reaches `to` after about a second.
void ExpectCountsUp(Harness& h, long long from, long long to) {
    for (int i = 0; i < 10 && h.Store("TotalCoins") != to; ++i) h.Frames(1);
    ASSERT_EQ(h.Store("TotalCoins"), to) << "the doubling granted";
    const double start = h.rt().clock().time();
    std::set<long long> seen;
    long long last = from;
    double reached = -1;
    for (int frame = 0; frame < 3 * 60 && reached < 0; ++frame) {
        h.Frames(1);
        const long long shown = ShownBalance(h);
        ASSERT_GE(shown, last) << "the count never goes back";
        ASSERT_LE(shown, to);
        last = shown;
        seen.insert(shown);
        if (shown == to) reached = h.rt().clock().time() - start;
    }
    ASSERT_GE(reached, 0) << "the count reaches the new balance";
    EXPECT_GE(reached, 0.7) << "slow enough to see";
    EXPECT_LE(reached, 1.6) << "about a second";
    EXPECT_GE(seen.size(), 20u) << "it counts through the values between";
}

// --- The treasure hunt's complete panel --------------------------------------------------------

// Swims the diver to each checkpoint of the route and on to the chest, then waits for the panel.
void ReachChest(TreasureRun& run) {
    for (int i = 0; i < 40 && PlayState::GameStart; ++i) run.SwimTo("tag:EndPoint");
    run.h.Seconds(4);
    ASSERT_TRUE(run.Shown(run.controller().CompletePanel));
}

int CheckpointsOf(TreasureRun& run, int level) {
    int n = 0;
    for (const SceneObject* point : run.h.Find(RoutePath(level))->children()) {
        n += point->GetComponent<NextPoint>() != nullptr;
    }
    return n;
}

struct TreasureEarnings {
    int level;
    int startBalance;
};

void PrintTo(const TreasureEarnings& c, std::ostream* os) {
    *os << "level " << c.level << " from " << c.startBalance << " coins";
}

class TreasureCompletePanel : public ::testing::TestWithParam<TreasureEarnings> {};

TEST_P(TreasureCompletePanel, ShowsEachCheckpointAndTheChestInTheEarningsAndTheNewBalance) {
    const auto [level, startBalance] = GetParam();
    TreasureRun run({.level = level, .more = {{"TotalCoins", startBalance}}});
    const int checkpoints = CheckpointsOf(run, level);
    run.Play();
    ReachChest(run);
    const long long earned = checkpoints * NextPoint::kCoins + FinalPoint::kCoins;
    EXPECT_EQ(run.h.Store("TotalCoins"), startBalance + earned);
    ExpectEarnings(run.h, earned, startBalance + earned);
}

INSTANTIATE_TEST_SUITE_P(Routes, TreasureCompletePanel,
                         ::testing::Values(TreasureEarnings{0, 0}, TreasureEarnings{2, 1234},
                                           TreasureEarnings{4, 98765}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST(TreasureCompletePanelDoubling, TheBalanceCountsUpToTheDoubledCoins) {
    TreasureRun run({.level = 0, .more = {{"TotalCoins", 400}}});
    run.Play();
    run.h.Seconds(3);  // the service loads its video meanwhile
    ReachChest(run);
    ExpectEarnings(run.h, 100, 500);
    run.WatchRewardedVideo("DoubleYourCoinsBtnFunction");
    ExpectCountsUp(run.h, 500, 1000);
    EXPECT_EQ(run.h.TextOf(kEarned), "Coins earned: +100") << "what the run itself earned";
    EXPECT_FALSE(run.Shown(run.controller().DoubleYourCoinBtn)) << "one doubling a panel";
}

// --- The hunting complete panel ----------------------------------------------------------------

// Plays hunting level 1 (two creatures) from `startBalance` to its cleared panel.
void ClearTwoCreatureLevel(HuntingRun& run) {
    run.Play();
    for (int kill = 0; kill < 2; ++kill) run.Kill(run.AwaitFish().at(0));
    run.h.Seconds(3.5);
    ASSERT_TRUE(run.Shown(run.level().CompletePanel));
}

TEST(HuntingCompletePanel, ShowsTheKillsInTheEarningsAndCountsUpAfterADoubling) {
    HuntingRun run(1, {{"TotalCoins", 250}});
    ClearTwoCreatureLevel(run);
    ExpectEarnings(run.h, 10 + 100, 360);
    EXPECT_EQ(run.level().Earnings->earned(), 110);

    DismissAdvert(run.h);
    run.PressOp("DoubleYourCoinsBtnFunction");
    const AdvertOnScreen* video = run.h.rt().services().screen().current();
    ASSERT_TRUE(video != nullptr && video->placement == "rewardedVideo");
    run.h.Do("video finish");
    ExpectCountsUp(run.h, 360, 720);
    EXPECT_EQ(run.h.TextOf(kEarned), "Coins earned: +110");
}

// --- Fail panels and the time-out cue ------------------------------------------------------------

SceneObject* FirstCreature(SceneObject& root) {
    if (root.activeInHierarchy() && root.GetComponent<MyHeathDemage>() != nullptr) return &root;
    for (SceneObject* child : root.children()) {
        if (SceneObject* found = FirstCreature(*child)) return found;
    }
    return nullptr;
}

void RunOutOfTime(TreasureRun&) {
    PlayState::minutes = 0;
    PlayState::seconds = 0;
    PlayState::miliSec = 30;
}

void RunOutOfAir(TreasureRun& run) {
    run.controller().FuelValues = 0.0001f;
    run.h.SetStore("CheckWater", 1);
}

void MeetAShark(TreasureRun& run) {
    SceneObject* creature = nullptr;
    for (int frame = 0; frame < 60 * 60 && creature == nullptr; ++frame) {
        run.h.Frames(1);
        creature = FirstCreature(*run.h.Find("Creatures"));
    }
    ASSERT_NE(creature, nullptr) << "a shark has spawned";
    creature->GetComponent<MyHeathDemage>()->TouchedBy(*run.h.Find(run.Diver()));
}

struct TreasureFail {
    const char* name;
    void (*reach)(TreasureRun&);
    const char* message;
    bool timesUp;  // the "Time's up" cue fills the gap before the panel
};

const TreasureFail kTreasureFails[] = {
    {"OutOfTime", RunOutOfTime, kOutOfTime, true},
    {"OutOfAir", RunOutOfAir, kTreasureOutOfAir, false},
    {"Caught", MeetAShark, kTreasureCaught, false},
};

void PrintTo(const TreasureFail& c, std::ostream* os) {
    *os << c.name;
}

class TreasureFailPanel : public ::testing::TestWithParam<TreasureFail> {};

TEST_P(TreasureFailPanel, NamesTheCause) {
    const TreasureFail& c = GetParam();
    TreasureRun run({.level = 0});
    run.Play();
    c.reach(run);
    CanvasMannager& level = run.controller();
    bool cueSeen = false;
    for (int frame = 0; frame < 5 * 60 && !run.Shown(level.GameFailPanel); ++frame) {
        run.h.Frames(1);
        cueSeen = cueSeen || run.h.Active(kTimesUp);
    }
    ASSERT_TRUE(run.Shown(level.GameFailPanel));
    EXPECT_EQ(run.h.TextOf(kFailMessage), c.message);
    EXPECT_EQ(cueSeen, c.timesUp);
}

INSTANTIATE_TEST_SUITE_P(Causes, TreasureFailPanel, ::testing::ValuesIn(kTreasureFails),
                         [](const auto& info) { return std::string(info.param.name); });

// The two seconds between the clock running out and the fail panel show the cue, never an empty
// screen; the panel replaces it.
TEST(TreasureTimeOut, TimesUpFillsTheGapUntilTheFailPanel) {
    TreasureRun run({.level = 0});
    run.Play();
    RunOutOfTime(run);
    CanvasMannager& level = run.controller();
    for (int frame = 0; frame < 60 && PlayState::Timmer; ++frame) run.h.Frames(1);
    ASSERT_FALSE(PlayState::Timmer) << "the time is up";
    const double timeUp = run.h.rt().clock().time();
    EXPECT_TRUE(run.h.Active(kTimesUp));
    EXPECT_EQ(run.h.TextOf(kTimesUp + std::string("/Label")), "TIME'S UP!");
    while (!run.Shown(level.GameFailPanel) && run.h.rt().clock().time() - timeUp < 3) {
        ASSERT_TRUE(run.h.Active(kTimesUp))
            << "gone " << run.h.rt().clock().time() - timeUp << " s after the time-out";
        ASSERT_FALSE(run.Shown(level.GamePlayPannel));
        run.h.Frames(1);
    }
    EXPECT_NEAR(run.h.rt().clock().time() - timeUp, 2.0, 0.05) << "the panel follows 2 s later";
    EXPECT_FALSE(run.h.Active(kTimesUp)) << "the panel replaces the cue";
}

// A run given extra time that then fails another way says the new cause, not the time-out's.
TEST(TreasureTimeOut, ASecondFailAfterExtraTimeNamesItsOwnCause) {
    TreasureRun run({.level = 0});
    run.Play();
    run.h.Seconds(3);  // the service loads its video meanwhile
    RunOutOfTime(run);
    run.h.Seconds(2.5);
    ASSERT_EQ(run.h.TextOf(kFailMessage), kOutOfTime);
    run.WatchRewardedVideo("ExteraTimeBtnFunction");
    run.h.Frames(2);
    ASSERT_TRUE(PlayState::GameStart) << "extra time resumed the run";
    RunOutOfAir(run);
    run.h.Frames(3);
    ASSERT_TRUE(run.Shown(run.controller().GameFailPanel));
    EXPECT_EQ(run.h.TextOf(kFailMessage), kTreasureOutOfAir);
    EXPECT_FALSE(run.h.Active(kTimesUp));
}

TEST(HuntingFailPanel, NamesTheCause) {
    struct Case {
        const char* name;
        std::function<void(HuntingRun&)> reach;
        const char* message;
    };
    const Case cases[] = {
        {"OutOfAir", [](HuntingRun& run) { run.level().FuelValues = 0.00004f; }, kHuntingOutOfAir},
        {"Caught",
         [](HuntingRun& run) {
             SceneObject* fish = run.AwaitFish().at(0);
             fish->GetComponent<MyHeathDemage>()->TouchedBy(*run.Diver());
         },
         kHuntingCaught},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HuntingRun run(0);
        run.Play();
        run.h.Frames(1);
        c.reach(run);
        run.h.Seconds(3);
        ASSERT_TRUE(run.Shown(run.level().GameFailPanel));
        EXPECT_EQ(run.h.TextOf(kFailMessage), c.message);
    }
}

}  // namespace
}  // namespace deepreef::testing

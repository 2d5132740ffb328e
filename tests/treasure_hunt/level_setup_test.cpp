// The treasure-hunt scene setting itself up from the stored selections: objective text and
// countdown per level, the route shown, the diver placed, the start of the panels, free mode, and
// stored values the content cannot serve.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "treasure_hunt/level_table.h"
#include "treasure_hunt/my_arrow.h"
#include "treasure_hunt/treasure_fixture.h"

namespace deepreef::testing {
namespace {

// Starts the level scene with chosen stored values and checks the state its set-up leaves behind,
// before and after play begins. Each test builds a TreasureRun from a level, and where needed a
// diver or a mode, then reads the controller's objects, the texts on the canvas and the static
// PlayState. Until Play is called the information panel is out and the clock stands at its full
// start time, so start values have to be read first. The expected rows are written out here, apart
// from the program's own level table, so that a changed text or time there fails a test.
struct LevelRow {
    int level;
    int minutes;
    const char* objective;
};

// The level table, as the player must read it (double and trailing spaces included).
const std::vector<LevelRow> kLevelRows = {
    {0, 5,
     "This is you First Job to Find  a Golden Box To Under a  Sea In a Specific Time to Complete a "
     "job . "},
    {1, 8, "In this level your job is to find a map and also a golden box to finsih a level."},
    {2, 12,
     "In this level your task is to find three Gems and Small Wooden Chest box inside a sea to "
     "complete a level. "},
    {3, 17,
     "In this level your job is to Find  Five Books and  Stone Chest Box in Specific Time Finish a "
     "Level. "},
    {4, 22,
     "In this level your job is to Find Eight Necklace and  Stone Chest Box as Qick as Possible to "
     "Finish a Level."},
    {5, 22,
     "In this level your job is to Find Four Potion bottle and  Stone Chest Box to Finish a "
     "Level."},
    {6, 20,
     "In this level your job is to Find Four Ingots and  Stone Chest Box as Qick as Possible to "
     "Finish a Level."},
    {7, 12, "In this level your job is to Find Two Jewelry boxs  to Finish a Level."},
    {8, 16,
     "In this level your job is to Find Three Bag and  Wooden Chest Box as Qick as Possible to "
     "Finish a Level."},
    {9, 16,
     "In this level your job is to Find Three Sacks and  Wooden Chest Box as Qick as Possible to "
     "Finish a Level."},
    {10, 16,
     "In this level your job is to Find Three Necklace and  Wooden Chest Box as Qick as Possible "
     "to Finish a Level."},
    {11, 17,
     "In this level your job is to Find Two Books and  Wooden Chest Box as Qick as Possible to "
     "Finish a Level."},
    {12, 17,
     "In this level your job is to Find Three Sacks and  Wooden Chest Box to Finish a Level."},
    {13, 27,
     "In this level your job is to Find Three Gems and  Small Wooden Chest Box as Qick as Possible "
     "to Finish a Level."},
    {14, 27,
     "In this level your job is to Find Four Potion bottle and  Wooden Chest Box to Finish a "
     "Level."},
    {15, 27,
     "In this level your job is to Find Two Potion bottle, Two Gems,Two Sacks and  Wooden Chest "
     "Box to Finish a Level."},
    {16, 27,
     "In this level your job is to Find Two Bags, Two Books,One Necklace and  Wooden Chest Box to "
     "Finish a Level."},
    {17, 17,
     "In this level your job is to Find Three  Gems, Two Necklace and  Wooden Chest Box to Finish "
     "a Level."},
    {18, 17,
     "In this level your job is to Find Two  Ingots and  Wooden Chest Box to Finish a Level."},
    {19, 17,
     "In this level your job is to Find Two  Books, one Map and  Wooden Chest Box to Finish a "
     "Level."},
    {20, 17,
     "In this level your job is to Find Two Ingot, Two Potion bottle,two Gem and  Wooden Chest Box "
     "to Finish a Level."},
    {21, 17,
     "In this level your job is to Find Four Ingot, one Potion bottle,two Sacks and  Wooden Chest "
     "Box to Finish a Level."},
    {22, 25,
     "In this level your job is to Find three Ingot, one bag,two Books and  Wooden Chest Box to "
     "Finish a Level."},
    {23, 25,
     "In this level your job is to Find one Ingot, one bag,One Book,two Necklace and  Wooden Chest "
     "Box to Finish a Level."},
    {24, 27,
     "In this level your job is to Find one Ingot, one Potion Bottle,One Book,One map,two Necklace "
     "and  Wooden Chest Box to Finish a Level."},
    {25, 27,
     "In this level your job is to Find Three Sacks, one Potion Bottle,One Book,One Gem,One "
     "Necklace and  Wooden Chest Box to Finish a Level."},
    {26, 27,
     "In this level your job is to Find one Sacks, one Potion Bottle,One Book,One Gem,one ingot "
     "and  Wooden Chest Box to Finish a Level."},
    {27, 28,
     "In this level your job is to Find one Sacks, Three Potion Bottle,One Ingot,One Gem,One Bag "
     ",two Books and  Wooden Chest Box to Finish a Level."},
    {28, 29,
     "In this level your job is to Find Two Sacks,One Book,One Map,One Necklace ,One Gem ,One "
     "Potion Bottle and  Wooden Chest Box to Finish a Level."},
    {29, 15,
     "In this level your job is to Find Three Sacks,two Book,One Map,One Necklace and  Wooden "
     "Chest Box to Finish a Level."},
};

class TreasureLevelRows : public ::testing::TestWithParam<LevelRow> {};

// Play is not called, so the countdown is still untouched. For level 3 the test expects 17 minutes
// and 30 seconds, route object 3 as the only one shown, and the event "SimpleLevels=3".
TEST_P(TreasureLevelRows, SetTheObjectiveTheCountdownAndTheRoute) {
    const LevelRow& row = GetParam();
    TreasureRun run({.level = row.level});
    EXPECT_EQ(run.h.TextOf("Canvas/Information/Card/Objective"), row.objective);
    EXPECT_EQ(PlayState::minutes, row.minutes);
    EXPECT_EQ(PlayState::seconds, 30);
    const std::vector<ObjectRef>& routes = run.controller().MyLevels;
    // The loop below indexes 30 entries, so a wrong size has to end the test here and not read
    // past the end.
    ASSERT_EQ(routes.size(), 30u);
    for (int n = 0; n < 30; ++n) {
        EXPECT_EQ(run.Shown(routes[n]), n == row.level) << "route object of level " << n;
    }
    // The whole list is compared, so an extra event or another order fails too.
    EXPECT_EQ(run.Events(),
              (std::vector<std::string>{"SimpleLevels=" + std::to_string(row.level), "VC_1.0"}));
}

// Makes one test per row, so a wrong level fails under its own name and the others still run.
INSTANTIATE_TEST_SUITE_P(EveryLevel, TreasureLevelRows, ::testing::ValuesIn(kLevelRows),
                         [](const auto& info) {
                             // Test names within a suite must be unique, which holds as long as no
                             // two rows share a level number.
                             return "Level" + std::to_string(info.param.level);
                         });

// The start time is checked before Play and the clock after it: level 0 begins at 5 * 60 + 30 =
// 330 seconds and level 29 at 930. The first playing frame already shows one second less, 05:29
// and 15:29.
TEST(TreasureLevelSetup, FirstAndLastLevelsShowTheirStartTimeOnTheFirstPlayingFrame) {
    for (const auto& [level, shown] :
         std::vector<std::pair<int, std::string>>{{0, "05:29"}, {29, "15:29"}}) {
        TreasureRun run({.level = level});
        EXPECT_EQ(PlayState::minutes * 60 + PlayState::seconds, (level == 0 ? 5 : 15) * 60 + 30);
        run.Play();
        EXPECT_EQ(run.Clock(), shown) << "level " << level;
        EXPECT_TRUE(PlayState::Timmer);
        EXPECT_TRUE(PlayState::GameStart);
    }
}

// Level 3 and diver 7 differ on purpose, so an index taken from the wrong stored value would show
// the wrong diver.
TEST(TreasureLevelSetup, StartPlacesTheChosenDiverAndShowsTheInformationPanel) {
    TreasureRun run({.level = 3, .diver = 7});
    CanvasMannager& c = run.controller();
    // Checks all twelve, since a second diver left visible would be as wrong as a missing one.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(run.Shown(c.MyPlayer[i]), i == 7) << "diver " << i;
    const Transform& start = c.MyPlayerIntailPos->transform();
    EXPECT_TRUE(ApproximatelyEqual(c.MyPlayer[7]->transform().position(), start.position()));
    EXPECT_FALSE(PlayState::GameStart);
    EXPECT_EQ(run.h.Store("CheckWater"), 0);
    EXPECT_TRUE(run.Flag("InformationPannel"));
    // The named flags and the panel objects are checked separately, because a panel can be
    // switched without its flag or the other way round.
    for (const char* off :
         {"GamePlayPannel", "GameFailPannel", "GameCompletePannel", "PausePannel"}) {
        EXPECT_FALSE(run.Flag(off)) << off;
    }
    EXPECT_TRUE(run.Shown(c.InformationPannel));
    EXPECT_FALSE(run.Shown(c.GamePlayPannel));
    EXPECT_EQ(run.Count("MyFaceBookAdMannager.HideFaceBookBannerFunction"), 1u);
}

// The arrow goes with the diver, 4, and not with the level, 2. Play also has to swap the
// information panel for the play panel in both the objects and the flags.
TEST(TreasureLevelSetup, PlayInLevelModeShowsTheClockTheDistanceAndTheDiversArrow) {
    TreasureRun run({.level = 2, .diver = 4});
    run.Play();
    CanvasMannager& c = run.controller();
    EXPECT_TRUE(run.Shown(c.TimmerIcon));
    EXPECT_TRUE(run.Shown(c.DistanceIcon));
    for (int i = 0; i < 12; ++i) EXPECT_EQ(run.Shown(c.MyPlayerArrow[i]), i == 4) << "arrow " << i;
    EXPECT_FALSE(run.Shown(c.InformationPannel));
    EXPECT_TRUE(run.Shown(c.GamePlayPannel));
    EXPECT_FALSE(run.Flag("InformationPannel"));
    EXPECT_TRUE(run.Flag("GamePlayPannel"));
}

// The stored level 6 must have no effect in free mode: no route object is shown, and the event is
// "FreeMode" with no level number.
TEST(TreasureLevelSetup, FreeModeHasItsTextNoCountdownNoRouteAndNoArrow) {
    TreasureRun run({.mode = 0, .level = 6});
    EXPECT_EQ(run.h.TextOf("Canvas/Information/Card/Objective"), "Enjoy Free Mode ");
    EXPECT_EQ(run.Events(), (std::vector<std::string>{"FreeMode", "VC_1.0"}));
    for (const ObjectRef& route : run.controller().MyLevels) EXPECT_FALSE(run.Shown(route));
    run.Play();
    // Long enough for a countdown running by mistake to move the clock away from the zeros checked
    // below.
    run.h.Seconds(2);
    EXPECT_FALSE(PlayState::Timmer);
    EXPECT_TRUE(PlayState::GameStart);
    // Free mode sets no start time of its own; the next test shows that it leaves values from an
    // earlier run as they are.
    EXPECT_EQ(PlayState::minutes, 0);
    EXPECT_EQ(PlayState::seconds, 0);
    CanvasMannager& c = run.controller();
    EXPECT_FALSE(run.Shown(c.TimmerIcon));
    EXPECT_FALSE(run.Shown(c.DistanceIcon));
    for (const ObjectRef& arrow : c.MyPlayerArrow) EXPECT_FALSE(run.Shown(arrow));
    EXPECT_TRUE(run.Shown(c.GamePlayPannel));
}

// A countdown left running by an earlier run stops with free mode's scene: free mode has none.
TEST(TreasureLevelSetup, FreeModeStopsACountdownLeftRunning) {
    TreasureRun run({.level = 0});
    run.Play();
    // Lets the clock run down a little, so the values kept below are neither a level's start time
    // nor zero.
    run.h.Seconds(1.5);
    const float minutes = PlayState::minutes;
    const float seconds = PlayState::seconds;
    // Stored before the restart, because the set-up of the restarted scene is what reads the mode.
    run.h.SetStore("LevelMode", 0);
    run.controller().RestartBtnFunction();
    run.h.Frames(2);
    EXPECT_FALSE(PlayState::Timmer);
    EXPECT_EQ(run.h.TextOf("Canvas/Information/Card/Objective"), "Enjoy Free Mode ");
    run.Play();
    run.h.Seconds(3);
    EXPECT_FALSE(PlayState::Timmer);
    // Exact equality is right even for floats: nothing may write these fields after the restart,
    // though three seconds were played.
    EXPECT_EQ(PlayState::minutes, minutes);
    EXPECT_EQ(PlayState::seconds, seconds);
}

// A damaged "MyLevel" plays level 0 whole (route, text, time) and stays in the store as it was.
TEST(TreasureLevelSetup, AStoredLevelOutsideTheTablePlaysLevelZero) {
    // The valid levels are 0 to 29, so 30 and -1 are the nearest values outside on either side,
    // and 1000 is far beyond.
    for (const int level : {30, -1, 1000}) {
        // Adds the stored value to the message of a failing check inside the loop.
        SCOPED_TRACE(level);
        TreasureRun run({.level = level});
        EXPECT_TRUE(run.Logged(LogLevel::Error, "\"MyLevel\" is " + std::to_string(level)));
        EXPECT_EQ(run.h.TextOf("Canvas/Information/Card/Objective"),
                  treasure_hunt::kTreasureLevels[0].objective);
        EXPECT_EQ(PlayState::minutes, treasure_hunt::kTreasureLevels[0].minutes);
        EXPECT_EQ(PlayState::seconds, 30);
        const std::vector<ObjectRef>& routes = run.controller().MyLevels;
        for (int n = 0; n < 30; ++n) EXPECT_EQ(run.Shown(routes[n]), n == 0) << "route " << n;
        // The event carries the level actually played, not the damaged number.
        EXPECT_TRUE(run.HasEvent("SimpleLevels=0"));
        EXPECT_EQ(run.h.Store("MyLevel"), level);
    }
}

// Divers are numbered 0 to 11, so 12 is the first value past the end. The fallback has to reach
// whatever depends on the choice: the body, the arrow and the camera.
TEST(TreasureLevelSetup, AStoredDiverOutsideTheListPlaysDiverZero) {
    TreasureRun run({.level = 1, .diver = 12});
    EXPECT_TRUE(run.Logged(LogLevel::Error, "\"BikeNumber\" is 12"));
    CanvasMannager& c = run.controller();
    for (int i = 0; i < 12; ++i) EXPECT_EQ(run.Shown(c.MyPlayer[i]), i == 0) << "diver " << i;
    run.Play();
    EXPECT_TRUE(run.Shown(c.MyPlayerArrow[0]));
    run.h.Frames(2);
    // The follow camera trails diver 0 too.
    const vec3 diver = c.MyPlayer[0]->transform().position();
    // Two frames have passed since Play. A camera still bound to the missing diver 12 would have
    // no body to follow, so nearness to diver 0 shows that it got the corrected number.
    EXPECT_LT(glm::distance(c.MyMianCamera->transform().position(), diver), 8.0f);
}

}  // namespace
}  // namespace deepreef::testing

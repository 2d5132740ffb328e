// A level's route: checkpoints pay and reveal the next, the guidance arrow follows the current
// target, the chest ends the level, and the trigger enabler; what a collider that is not the
// diver's changes (nothing), and a chest with no live controller.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/animation_player.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/world.h"
#include "treasure_hunt/final_point.h"
#include "treasure_hunt/my_arrow.h"
#include "treasure_hunt/treasure_fixture.h"

namespace deepreef::testing {
namespace {

// Level 2: three gems, then the chest.
class TreasureRoute : public ::testing::Test {
protected:
    // The run member is built before this body executes, so the level is already set up here. The
    // balance of 1000 makes each payment easy to read, and the extra frame lets the arrow pick its
    // target and write the distance before a test looks at them.
    TreasureRoute() {
        run.h.SetStore("TotalCoins", 1000);
        run.Play();
        run.h.Frames(1);
    }
    std::string Item(std::string_view name) { return RoutePath(2) + "/" + std::string(name); }
    // The run names no diver, so diver 0 and his arrow are in use.
    SceneObject& Arrow() { return *run.controller().MyPlayerArrow[0]; }
    // Asked again each time, because a pickup changes the target.
    const SceneObject* Target() { return Arrow().GetComponent<MyArrow>()->target.get(); }
    // Measures from the arrow, not from the diver's body, to match what PlayState::MyDistance
    // reports. The item must be out already: Find gives null for one that is still hidden.
    float DistanceTo(std::string_view name) {
        return glm::distance(run.h.Find(Item(name))->transform().position(),
                             Arrow().transform().position());
    }

    TreasureRun run{{.level = 2}};
};

TEST_F(TreasureRoute, OnlyTheFirstCheckpointIsOutAtTheStart) {
    EXPECT_TRUE(run.h.Active(Item("Gem1")));
    // Null here means not yet revealed; the same lookup succeeds once the checkpoint before it has
    // been taken.
    EXPECT_EQ(run.h.Find(Item("Gem2")), nullptr);
    EXPECT_EQ(run.h.Find(Item("Chest")), nullptr);
    EXPECT_EQ(Target(), run.h.Find(Item("Gem1")));
}

TEST_F(TreasureRoute, TheArrowPointsAtTheTargetAndReportsTheDistance) {
    const vec3 toTarget = glm::normalize(run.h.Find(Item("Gem1"))->transform().position() -
                                         Arrow().transform().position());
    // The dot product of two unit vectors is the cosine of the angle between them, so 1 within
    // 1e-4 allows the arrow to be off by less than one degree.
    EXPECT_NEAR(glm::dot(Arrow().transform().forward(), toTarget), 1.0f, 1e-4f);
    EXPECT_NEAR(PlayState::MyDistance, DistanceTo("Gem1"), 1e-3f);
    EXPECT_EQ(run.h.TextOf("Canvas/PlayHud/DistanceIcon/Amount"),
              std::to_string(static_cast<int>(PlayState::MyDistance)) + " m");
}

// A checkpoint pays 50, so the balance goes from 1000 to 1050 at Gem1 and to 1150 after Gem3. The
// gems have to be visited in this order, since each is hidden until the one before it is
// collected.
TEST_F(TreasureRoute, ACheckpointPaysRevealsTheNextAndTheArrowTurnsToIt) {
    run.SwimTo(Item("Gem1"));
    EXPECT_EQ(run.h.Store("TotalCoins"), 1050);
    EXPECT_EQ(run.h.Find(Item("Gem1")), nullptr);
    ASSERT_TRUE(run.h.Active(Item("Gem2")));
    EXPECT_EQ(Target(), run.h.Find(Item("Gem2")));
    EXPECT_NEAR(PlayState::MyDistance, DistanceTo("Gem2"), 1e-3f);
    const vec3 toTarget = glm::normalize(run.h.Find(Item("Gem2"))->transform().position() -
                                         Arrow().transform().position());
    EXPECT_NEAR(glm::dot(Arrow().transform().forward(), toTarget), 1.0f, 1e-4f);

    run.SwimTo(Item("Gem2"));
    run.SwimTo(Item("Gem3"));
    EXPECT_EQ(run.h.Store("TotalCoins"), 1150);
    EXPECT_EQ(Target(), run.h.Find(Item("Chest")));
}

// Counts frames by hand to catch a lag: in the very frame in which Gem1 goes, the distance and its
// text must already belong to Gem2.
TEST_F(TreasureRoute, TheDistanceJumpsToTheNextTargetInTheFrameOfThePickup) {
    run.h.Do("place " + run.Diver() + " at " + Item("Gem1"));
    run.h.Frames(1);
    if (run.h.Active(Item("Gem1"))) run.h.Frames(1);  // no physics step fell in the first frame
    ASSERT_FALSE(run.h.Active(Item("Gem1")));
    EXPECT_NEAR(PlayState::MyDistance, DistanceTo("Gem2"), 1e-3f);
    EXPECT_EQ(run.h.TextOf("Canvas/PlayHud/DistanceIcon/Amount"),
              std::to_string(static_cast<int>(PlayState::MyDistance)) + " m");
}

// Covers two ways of not playing: paused and timed out. A diver who reached the gem during the
// pause is paid on resuming without entering again, so payment cannot hang on the moment of entry
// alone.
TEST_F(TreasureRoute, ACheckpointPaysOnlyWhilePlaying) {
    run.controller().PauseBtnFunction();
    run.SwimTo(Item("Gem1"));
    EXPECT_EQ(run.h.Store("TotalCoins"), 1000);
    EXPECT_TRUE(run.h.Active(Item("Gem1")));
    run.controller().ResumeBtnFunction();
    run.h.Frames(2);
    EXPECT_EQ(run.h.Store("TotalCoins"), 1050) << "the diver was still on it";
    // Leaves next to nothing on the clock, so three seconds are enough for the time-out to bring
    // up the fail panel.
    PlayState::minutes = 0;
    PlayState::seconds = 0;
    PlayState::miliSec = 1;
    run.h.Seconds(3);
    ASSERT_TRUE(run.Shown(run.controller().GameFailPanel));
    // Gem2 was revealed by the earlier pickup, so it is a live checkpoint that is refused, not a
    // hidden one.
    run.SwimTo(Item("Gem2"));
    EXPECT_EQ(run.h.Store("TotalCoins"), 1050) << "nothing after the time-out";
}

TEST_F(TreasureRoute, OnlyTheDiversColliderCollects) {
    // The body and its collider still touch the gem; only the tag has changed, so the tag alone
    // decides.
    run.h.Find(run.Diver())->SetTag("Untagged");
    run.SwimTo(Item("Gem1"));
    EXPECT_EQ(run.h.Store("TotalCoins"), 1000);
    EXPECT_TRUE(run.h.Active(Item("Gem1")));
    EXPECT_EQ(run.h.Find(Item("Gem2")), nullptr);
}

// Level 0 is the chest alone.
class TreasureChest : public ::testing::Test {
protected:
    TreasureChest() {
        run.h.SetStore("TotalCoins", 10);
        run.Play();
    }
    std::string Chest() { return RoutePath(0) + "/Chest"; }
    TreasureRun run{{.level = 0}};
};

// The chest pays 100, taking 10 to 110, and sets the key of the next level, "locked1", to 2. Play
// stops at once, but the complete panel waits: it is not out after 2 seconds and is out after 2 +
// 1.6 = 3.6.
TEST_F(TreasureChest, PaysUnlocksStopsPlayOpensAndClearsLater) {
    run.SwimTo(Chest());
    EXPECT_EQ(run.h.Store("TotalCoins"), 110);
    EXPECT_EQ(run.h.Store("locked1"), 2);
    EXPECT_FALSE(PlayState::GameStart);
    EXPECT_FALSE(PlayState::Timmer);
    EXPECT_FALSE(run.Shown(run.controller().GamePlayPannel));
    EXPECT_TRUE(run.h.Active(Chest())) << "the chest stays";
    EXPECT_TRUE(run.h.Find(Chest())->GetComponent<AnimationPlayer>()->isPlaying());
    run.h.Seconds(2);
    const quat lid = run.h.Find(Chest() + "/Lid")->transform().localRotation();
    // glm::angle gives the lid's turn away from its unrotated pose in radians, hence the
    // conversion.
    EXPECT_GT(glm::degrees(glm::angle(lid)), 90.0f) << "the lid has swung open";
    EXPECT_FALSE(run.Shown(run.controller().CompletePanel));
    run.h.Seconds(1.6);
    EXPECT_TRUE(run.Shown(run.controller().CompletePanel));
}

TEST_F(TreasureChest, ASecondEntryDoesNothing) {
    run.SwimTo(Chest());
    // Moves the diver off the chest, so that the next swim is a new entry and not a continued
    // touch.
    run.h.Do("place " + run.Diver() + " 0 -3 -20");
    run.h.Frames(2);
    run.SwimTo(Chest());
    EXPECT_EQ(run.h.Store("TotalCoins"), 110);
}

// Two refusals in one run: first the right collider while paused, then a wrong tag while playing.
TEST_F(TreasureChest, DoesNothingWhilePlayIsStoppedOrForAnotherCollider) {
    run.controller().PauseBtnFunction();
    run.SwimTo(Chest());
    EXPECT_EQ(run.h.Store("TotalCoins"), 10);
    EXPECT_EQ(run.h.Store("locked1"), 0);
    // Taken away before play resumes, so that no diver with the right tag is touching the chest at
    // that moment.
    run.h.Do("place " + run.Diver() + " 0 -3 -20");
    run.h.Press("op:CanvasMannager.ResumeBtnFunction");
    run.h.Find(run.Diver())->SetTag("Untagged");
    run.SwimTo(Chest());
    EXPECT_EQ(run.h.Store("TotalCoins"), 10);
    // Shows that play really had resumed, so the second refusal comes from the tag and not from
    // the pause.
    EXPECT_TRUE(PlayState::GameStart);
}

TEST(TreasureChestLastLevel, UnlocksTheKeyAfterTheLastLevel) {
    TreasureRun run({.level = 29});
    run.Play();
    // In route order, because each item reveals the next; the chest comes out only after all
    // seven.
    for (const char* item : {"Sack1", "Sack2", "Sack3", "Book4", "Book5", "Map6", "Necklace7"}) {
        run.SwimTo(RoutePath(29) + "/" + item);
    }
    run.SwimTo(RoutePath(29) + "/Chest");
    // Level 29 is the last, yet its chest still writes the key one past it, "locked30".
    EXPECT_EQ(run.h.Store("locked30"), 2);
    run.h.Seconds(3.6);
    EXPECT_TRUE(run.Shown(run.controller().CompletePanel));
    EXPECT_EQ(run.h.Store("locked30"), 2) << "clearing the last level writes no further key";
    EXPECT_EQ(run.h.Store("locked31"), 0);
}

// Hand-made scenes: a diver body that moves into triggers.
class TreasureTriggers : public RuntimeFixture {
protected:
    // Sets the position directly instead of swimming, then runs three frames so that a physics
    // step can notice the overlap and call the trigger.
    void MoveDiverTo(vec3 p) {
        World::Find("Diver")->transform().SetPosition(p);
        Frames(3);
    }
};

// The diver is tagged "Rock" to prove that the enabler ignores tags. He starts at z = -10, well
// outside the gate, whose box reaches from -1 to 1.
TEST_F(TreasureTriggers, TheEnablerSwitchesOnItsVolumeForAnyCollider) {
    LoadSceneText(R"({"objects": [
      {"name": "Diver", "tag": "Rock", "position": [0, 0, -10],
       "components": [{"type": "RigidBody"}, {"type": "SphereCollider", "radius": 0.5}]},
      {"name": "Gate", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                                      {"type": "EdgeClimbTriggerActivate", "triggerToActivate": "Ledge"}]},
      {"name": "Ledge", "position": [0, 5, 0],
       "components": [{"type": "BoxCollider", "isTrigger": true, "enabled": false}]}
    ]})");
    const BoxCollider* ledge = World::Find("Ledge")->GetComponent<BoxCollider>();
    // Frames pass with the diver still away, so the volume is seen to stay off until something
    // enters the gate.
    Frames(2);
    EXPECT_FALSE(ledge->enabled());
    MoveDiverTo({0, 0, 0});
    EXPECT_TRUE(ledge->enabled());
}

TEST_F(TreasureTriggers, AChestWithNoLiveControllerDoesNothing) {
    LogCapture log;
    LoadSceneText(R"({"objects": [
      {"name": "Diver", "tag": "Player", "position": [0, 0, -10],
       "components": [{"type": "RigidBody"}, {"type": "SphereCollider", "radius": 0.5}]},
      {"name": "Chest", "tag": "EndPoint",
       "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 1},
                      {"type": "FinalPoint"}, {"type": "AnimationPlayer"}]}
    ]})");
    Frames(1);
    // Play is marked as running by hand; otherwise the chest could stay idle just because play is
    // stopped, and the missing controller would go untested.
    PlayState::GameStart = true;
    PlayState::Timmer = true;
    MoveDiverTo({0, 0, 0});
    // Nothing has written these keys in this scene, so a zero shows that neither the payment nor
    // the unlock took place.
    EXPECT_EQ(rt().prefs().GetInt("TotalCoins"), 0);
    EXPECT_EQ(rt().prefs().GetInt("locked1"), 0);
    EXPECT_TRUE(PlayState::GameStart);
    EXPECT_TRUE(PlayState::Timmer);
    bool logged = false;
    for (const LogLine& line : log.lines()) {
        logged |= line.level == LogLevel::Error &&
                  line.text.find("no live CanvasMannager") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace deepreef::testing

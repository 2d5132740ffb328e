// The road from a creature's touch to the end of a treasure hunt through core: the fish hands
// the fail delay to the ending the treasure-hunt controller set, after it has stopped play and
// taken the diver away; only the ending's owner clears it, and an owner that is gone is not
// reached. Hunting-mode touches end the hunt on their own road.
#include <vector>

#include <gtest/gtest.h>

#include "core/creature_touch.h"
#include "hunting/hunting_fixture.h"

namespace deepreef::testing {
namespace {

const nlohmann::json kObjects = nlohmann::json::array({
    {{"name", "Fish"},
     {"layer", 13},
     {"components",
      {{{"type", "MyHeathDemage"}, {"MyFish", "."}, {"MyRagdoll", "Templates/Body"}},
       {{"type", "FishAttack"}}}}},
    {{"name", "Diver"}, {"tag", "Player"}},
    {{"name", "OwnerA"}, {"components", {{{"type", "Probe"}, {"label", "a"}}}}},
    {{"name", "OwnerB"}, {"components", {{{"type", "Probe"}, {"label", "b"}}}}},
});

class CreatureTouch : public HuntingFixture {
protected:
    CreatureTouch() {
        Load({}, {}, kObjects);
        Frames(1);
        fish_ = World::Find("Fish");
        diver_ = World::Find("Diver");
        PlayState::GameStart = true;
    }
    MyHeathDemage& Fish() { return *fish_->GetComponent<MyHeathDemage>(); }
    FishAttack& Chase() { return *fish_->GetComponent<FishAttack>(); }
    // Held from the start: once the touch has taken the diver away, finding it by name fails.
    SceneObject& Diver() { return *diver_; }
    Component& Owner(std::string_view name) { return *World::Find(name)->GetComponent<Probe>(); }

    // The delays the ending was given, and what it saw of the play state and the diver.
    struct Seen {
        float delay;
        bool playing;
        bool diverShown;
    };
    std::vector<Seen> seen;
    void SetEnding(std::string_view owner) {
        SetCreatureTouchEnding(Owner(owner), [this](float delay) {
            seen.push_back({delay, PlayState::GameStart, Diver().activeSelf()});
        });
    }

private:
    SceneObject* fish_ = nullptr;
    SceneObject* diver_ = nullptr;
};

TEST_F(CreatureTouch, TheTreasureHuntEndingGetsTheFailDelayOnceAfterPlayHasStopped) {
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        seen.clear();
        PlayState::GameStart = true;
        Diver().SetActive(true);
        ProgressStore::SetInt(keys::LevelMode, mode);
        SetEnding("OwnerA");
        Fish().TouchedBy(Diver());
        Fish().TouchedBy(Diver());  // the diver is gone: no second ending
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].delay, MyHeathDemage::kTreasureFailDelay);
        EXPECT_FALSE(seen[0].playing);
        EXPECT_FALSE(seen[0].diverShown);
    }
}

TEST_F(CreatureTouch, AHuntingLevelTouchLeavesTheTreasureHuntEndingAlone) {
    ProgressStore::SetInt(keys::LevelMode, 2);
    SetEnding("OwnerA");
    Fish().TouchedBy(Diver());
    EXPECT_FALSE(Diver().activeSelf()) << "the touch was made";
    EXPECT_TRUE(seen.empty());
}

TEST_F(CreatureTouch, OnlyItsOwnerClearsTheEndingAndAGoneOwnerIsNotReached) {
    SetEnding("OwnerA");
    ClearCreatureTouchEnding(Owner("OwnerB"));
    EndTreasureHuntByCreatureTouch(1.5f);
    ASSERT_EQ(seen.size(), 1u) << "another owner's clear removed it";
    EXPECT_EQ(seen[0].delay, 1.5f);

    ClearCreatureTouchEnding(Owner("OwnerA"));
    EndTreasureHuntByCreatureTouch(1.5f);
    EXPECT_EQ(seen.size(), 1u) << "its owner's clear left it in place";

    SetEnding("OwnerB");
    World::DestroyImmediate(World::Find("OwnerB"));
    EndTreasureHuntByCreatureTouch(1.5f);
    EXPECT_EQ(seen.size(), 1u) << "the ending of a destroyed owner ran";
}

// No treasure-hunt controller has set an ending: the touch still stops play and takes the diver.
TEST_F(CreatureTouch, WithNoEndingSetTheTouchStillEndsPlay) {
    ProgressStore::SetInt(keys::LevelMode, 1);
    Chase().Attack = true;
    Fish().TouchedBy(Diver());
    EXPECT_FALSE(PlayState::GameStart);
    EXPECT_FALSE(Diver().activeSelf());
    EXPECT_FALSE(Chase().Attack);
}

}  // namespace
}  // namespace deepreef::testing

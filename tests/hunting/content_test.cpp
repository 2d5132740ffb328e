// The shipped hunting content: every creature kind is a complete fish template (something to hit
// on the creature layer, an attack range, health and a dead body that goes away, a chase), and
// every level's spawners put into the water the kinds its objective names and no others, with
// way points to swim between and nothing for the developer log to complain about.
#include <map>
#include <set>
#include <string>

#include "hunting/fish_rag_dolls.h"
#include "hunting/hunting_fixture.h"
#include "hunting/hunting_levels.h"
#include "platform/content/content_library.h"
#include "platform/physics/collider.h"

namespace deepreef::testing {
namespace {

constexpr int kCreatureLayer = 13;
const std::set<std::string> kWhaleKinds = {"BlueWhale", "HumpbackWhale", "Orca"};

TEST(HuntingCreatures, EveryKindCanBeHitKilledAndChase) {
    HuntingRun run(0);
    for (const char* kind :
         {"Shark", "BigShark", "BlueWhale", "HumpbackWhale", "Orca", "Dolphin"}) {
        SCOPED_TRACE(kind);
        std::vector<std::string> errors;
        SceneObject* fish = run.h.rt().content().Prefab(kind, errors);
        ASSERT_NE(fish, nullptr);
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(fish->layer(), kCreatureLayer);
        int solid = 0, triggers = 0;
        for (const auto& c : fish->components()) {
            if (const auto* collider = dynamic_cast<const Collider*>(c.get());
                collider != nullptr && collider->enabled()) {
                ++(collider->isTrigger ? triggers : solid);
            }
        }
        EXPECT_EQ(solid, 1) << "the body the weapons hit and the diver touches";
        EXPECT_EQ(triggers, 1) << "the attack range";
        const MyHeathDemage* health = fish->GetComponent<MyHeathDemage>();
        ASSERT_NE(health, nullptr);
        EXPECT_EQ(health->MyFish.get(), fish);
        EXPECT_GT(health->health, 0);
        ASSERT_TRUE(health->MyRagdoll);
        EXPECT_NE(health->MyRagdoll.get()->GetComponent<FishRagDolls>(), nullptr);
        const FishAttack* chase = fish->GetComponent<FishAttack>();
        ASSERT_NE(chase, nullptr);
        EXPECT_GT(chase->speed, 0);
    }
}

// What each objective text names: whether dolphins, sharks and big sharks are among the kills,
// and how many different kinds of whale at least.
struct Job {
    bool dolphin, shark, bigShark;
    int whaleKinds;
};
const Job kJobs[] = {
    {false, false, true, 0},   // One Big Shark
    {true, false, false, 1},   // One Whale & One Dolphin
    {false, false, false, 3},  // Three Different Types Of Whale
    {true, true, false, 2},    // Two Different Types Of Whale, One Shark & One Dolphin
    {true, true, false, 2},    // One Shark, One Dolphin & Two Different Types Of Whale
    {true, true, false, 2},    // One Dolphin, One Shark & Two Different Types Of Whale
    {true, false, true, 1},    // Three Dolphin, Two Whale and One Big Shark
    {true, false, false, 2},   // Two Dolphins & Two Different Types Of Whale
    {true, false, true, 2},    // One Dolphin, Two Big Sharks & Two Different Types Of Whale
    {true, false, true, 3},    // One Dolphin, One Big Shark & Three Different Types Of Whale
    {true, false, true, 1},    // One Dolphin, Two Big Sharks & One Whale
    {true, false, true, 3},    // Three Dolphins, Two Big Sharks & Three Different Types Of Whale
};

TEST(HuntingLevelContent, EachLevelSpawnsTheKindsItsObjectiveNames) {
    for (int index = 0; index < 12; ++index) {
        SCOPED_TRACE(index);
        const Job& job = kJobs[index];
        HuntingRun run(index);
        const SceneObject& levelObject = *run.level().MyLevels.at(static_cast<std::size_t>(index));
        std::set<std::string> kinds;
        int spawners = 0;
        for (const SceneObject* child : levelObject.children()) {
            const FishAI* spawner = child->GetComponent<FishAI>();
            if (spawner == nullptr) continue;
            ++spawners;
            EXPECT_GE(spawner->WayPoints.size(), 2u) << child->Path() << ": the fish must move on";
            for (const AIObjects& group : spawner->AIObject) {
                ASSERT_TRUE(group.ObjectPerfebs()) << child->Path();
                EXPECT_TRUE(group.EnableSpwaner());
                EXPECT_GE(group.MaxAi(), 1);
                EXPECT_GE(group.SpawnAmount(), 2) << "a batch bound below 2 never spawns";
                kinds.insert(group.ObjectPerfebs().get()->name());
            }
        }
        EXPECT_GE(spawners, 1);
        EXPECT_EQ(kinds.count("Dolphin") == 1, job.dolphin);
        EXPECT_EQ(kinds.count("Shark") == 1, job.shark);
        EXPECT_EQ(kinds.count("BigShark") == 1, job.bigShark);
        int whales = 0;
        for (const std::string& kind : kinds) whales += kWhaleKinds.count(kind) == 1;
        if (job.whaleKinds == 0) {
            EXPECT_EQ(whales, 0);
        } else {
            EXPECT_GE(whales, job.whaleKinds);
        }
        for (const std::string& kind : kinds) {
            EXPECT_TRUE(kind == "Dolphin" || kind == "Shark" || kind == "BigShark" ||
                        kWhaleKinds.count(kind) == 1)
                << kind;
        }
        // A few spawn ticks and legs later, nothing has been reported.
        run.h.Seconds(4);
        EXPECT_FALSE(run.LiveFish().empty());
        EXPECT_EQ(CountContaining(run.h.log(), LogLevel::Error, ""), 0u);
    }
}

}  // namespace
}  // namespace deepreef::testing

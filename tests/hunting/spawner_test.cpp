// FishAI: when the spawn ticks come, which groups spawn and how many, where the fish appear and
// how they are filed, the randomised stats, the exact order of the random draws, the way-point
// draw, and content faults that must be reported and skipped.
#include <algorithm>
#include <set>

#include "hunting/hunting_fixture.h"
#include "platform/log/log.h"
#include "platform/loop/random.h"

namespace deepreef::testing {
namespace {

// Each test describes spawners and groups as setup values, loads a scene from them, runs it in
// frames of 1/60 s and reads the outcome back through the fish counts, the fish objects, the live
// FishAI and the log. The scene's start runs in the first frame and the first spawn tick follows
// half a second later, so tests that inspect the start run one frame and tests that inspect
// spawning run longer. Two tests repeat the draws with a second generator seeded with 1. They hold
// only while nothing else draws before the values they compare.
class Spawner : public HuntingFixture {};

// Degrees in (-180, 180].
float Signed(float degrees) {
    // One subtraction is enough for the engine's 0 to 360 range: 340 becomes -20, while 180 stays
    // 180.
    return degrees > 180 ? degrees - 360 : degrees;
}

TEST_F(Spawner, FirstTickComesHalfASecondAfterStartWhateverThePeriod) {
    // The two periods lie on either side of half a second. A first tick that waited for the period
    // would come too early with 0.1 and would still be missing with 10.
    for (const float period : {0.1f, 10.0f}) {
        SCOPED_TRACE(period);
        SpawnerSetup s;
        s.period = period;
        s.groups = {GroupSetup{.name = "Sharks", .maxAi = 50, .amount = 9}};
        Load({s});
        Frames(29);  // the start ran in the first frame, at 0 s; this frame began at 28/60 s
        EXPECT_EQ(FishCount(), 0u);
        // The 32nd frame begins at 31/60 s, one frame past the half second, so the check does not
        // hang on how 30/60 rounds.
        Frames(3);
        EXPECT_GT(FishCount(), 0u);
    }
}

TEST_F(Spawner, GroupsThatCannotSpawnNeverDo) {
    SpawnerSetup s;
    s.period = 0.25f;
    // A batch is bounded by an integer draw from 0 up to but not including the amount. An amount
    // of 1 can therefore draw only 0 and spawns nothing, just like an amount of 0.
    s.groups = {
        GroupSetup{.name = "AmountZero", .maxAi = 50, .amount = 0},
        GroupSetup{.name = "AmountOne", .maxAi = 50, .amount = 1},
        GroupSetup{.name = "MaxAiZero", .maxAi = 0, .amount = 9},
        GroupSetup{.name = "Disabled", .maxAi = 50, .amount = 9, .enabled = false},
        GroupSetup{.name = "NoTemplate", .maxAi = 50, .amount = 9, .withTemplate = false},
        GroupSetup{.name = "Spawning", .maxAi = 50, .amount = 9},
    };
    Load({s});
    Seconds(20);
    for (const char* name : {"AmountZero", "AmountOne", "MaxAiZero", "Disabled", "NoTemplate"}) {
        EXPECT_EQ(FishCount(name), 0u) << name;
    }
    // This is the control. It shows that the ticks ran, and because the group is last in the list,
    // also that the idle groups before it do not end a tick.
    EXPECT_GT(FishCount("Spawning"), 10u);
}

TEST_F(Spawner, AGroupHoldsAtMostMaxAiPlusTheBatchBoundLessTwo) {
    SpawnerSetup s;
    s.period = 0.2f;
    s.groups = {GroupSetup{.name = "Sharks", .maxAi = 3, .amount = 6}};
    Load({s});
    std::size_t most = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Frames(1);
        most = std::max(most, FishCount());
        // The limit is compared with the count before a batch, not before each fish. With maxAi 3
        // a batch can start at 2 fish, and the draw below 6 allows at most 5 more, which gives 7 =
        // 3 + 6 - 2.
        ASSERT_LE(FishCount(), 3u + 6u - 2u) << "frame " << frame;
    }
    // Without this lower bound, a spawner that creates nothing would pass.
    EXPECT_GE(most, 3u);
}

TEST_F(Spawner, RandomisedStatsReplaceTheSceneValuesInTheirRanges) {
    std::vector<SpawnerSetup> spawners;
    for (int i = 0; i < 40; ++i) {
        SpawnerSetup s;
        s.name = "Spawner" + std::to_string(i);
        s.period = 100;
        // 999 lies outside all three random ranges, so a scene value that was not replaced would
        // show at once.
        s.groups = {GroupSetup{
            .name = "G" + std::to_string(i), .maxAi = 999, .amount = 999, .randomise = true}};
        spawners.push_back(s);
    }
    Load(spawners);
    // One frame runs the starts but not the first tick, whose batch draws would otherwise follow
    // in the same sequence.
    Frames(1);
    // The spawners start in scene order and nothing else draws: the same seed replays them.
    RandomGenerator replay(1);
    std::set<int> maxima;
    for (int i = 0; i < 40; ++i) {
        const AIObjects& g = SpawnerAt("Spawner" + std::to_string(i)).AIObject.at(0);
        // The three replayed draws must keep this order, since each one advances the generator and
        // a swap would shift every later value.
        const int maxAi = replay.Range(0, 30);
        const int spawnRate = replay.Range(0, 20);
        const int amount = replay.Range(0, 10);
        EXPECT_EQ(g.MaxAi(), maxAi);
        EXPECT_EQ(g.SpawnRate(), spawnRate);
        EXPECT_EQ(g.SpawnAmount(), amount);
        // The literal limits are needed besides the replay. If Range began to include its upper
        // end, both sides would still agree on 30.
        EXPECT_TRUE(g.MaxAi() >= 0 && g.MaxAi() <= 29);
        EXPECT_TRUE(g.SpawnRate() >= 0 && g.SpawnRate() <= 19);
        EXPECT_TRUE(g.SpawnAmount() >= 0 && g.SpawnAmount() <= 9);
        maxima.insert(g.MaxAi());
    }
    EXPECT_GT(maxima.size(), 10u);
}

// The tick's draws for one group, in order: the batch draw before every fish, then the fish's
// pitch, heading and the three coordinates of its spawn point.
TEST_F(Spawner, ATickDrawsInTheGivenOrder) {
    SpawnerSetup s;
    // A moved and turned spawner makes the check cover the step from local to world space; at the
    // origin a missing transform would go unnoticed.
    s.position = {5, -2, 7};
    s.rotation = {0, 90, 0};
    // The long period leaves only one tick within the test, so all the fish belong to one batch.
    s.period = 100;
    s.groups = {GroupSetup{.name = "Sharks", .maxAi = 50, .amount = 8}};
    Load({s});
    while (FishCount() == 0 && rt().clock().time() < 1.0) Frames(1);

    RandomGenerator replay(1);
    const Transform& spawner = SpawnerAt().transform();
    std::vector<std::pair<vec3, quat>> expected;
    // The bound is drawn again before every fish, and the draw that ends the loop counts too.
    // Draws of 5, 3 and 1 give 0 < 5, 1 < 3 and then 2 < 1, so two fish appear after three batch
    // draws. Storing the bound once would put the replay out of step.
    for (int k = 0; k < replay.Range(0, 8); ++k) {
        const auto pitch = static_cast<float>(replay.Range(-20, 20));
        const auto heading = static_cast<float>(replay.Range(0, 360));
        const float x = replay.Range(-20.0f, 20.0f);
        const float y = replay.Range(-10.0f, 10.0f);
        const float z = replay.Range(-20.0f, 20.0f);
        // The point is halved before the transform, so an x drawn as 20 lies 10 units from the
        // centre in local space.
        expected.emplace_back(spawner.TransformPoint(vec3(x, y, z) * 0.5f),
                              EulerToQuat(vec3(pitch, heading, 0)));
    }
    ASSERT_GE(expected.size(), 2u) << "pick a batch bound that spawns a few fish with this seed";
    const std::vector<SceneObject*> fish = Fish();
    // The loop below indexes both lists together, so the sizes must match first. It also relies on
    // Fish listing them in spawn order.
    ASSERT_EQ(fish.size(), expected.size());
    for (std::size_t i = 0; i < fish.size(); ++i) {
        EXPECT_LT(glm::distance(fish[i]->transform().position(), expected[i].first), 1e-3f) << i;
        // A quaternion and its negative are the same rotation, hence the absolute value. The limit
        // of 0.9999 allows a difference of about 1.6 degrees.
        EXPECT_GT(std::abs(glm::dot(fish[i]->transform().rotation(), expected[i].second)), 0.9999f)
            << i;
    }
}

TEST_F(Spawner, FishAreFiledUnderTheirGroupWithASwimmingBehaviour) {
    SpawnerSetup s;
    s.period = 0.5f;
    s.groups = {GroupSetup{.name = "Sharks", .maxAi = 40, .amount = 9},
                GroupSetup{.name = "Dolphins", .maxAi = 40, .amount = 9}};
    Load({s});
    const SceneObject& spawner = SpawnerAt().object();
    Seconds(6);
    for (const char* name : {"Sharks", "Dolphins"}) {
        const SceneObject* groupObject = World::Find(name);
        ASSERT_NE(groupObject, nullptr) << name;
        EXPECT_EQ(groupObject->parent(), &spawner) << name;
        // An empty group would let the loop below pass without looking at a single fish.
        ASSERT_FALSE(groupObject->children().empty()) << name;
        for (const SceneObject* fish : groupObject->children()) {
            EXPECT_NE(fish->GetComponent<AIMove>(), nullptr);
            EXPECT_NE(fish->GetComponent<MyHeathDemage>(), nullptr);
            EXPECT_EQ(fish->layer(), 13);
        }
    }
}

TEST_F(Spawner, SpawnPointsAndHeadingsStayInTheirRanges) {
    struct Row {
        vec3 position, rotation, scale;
    };
    const Row rows[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{10, -5, 3}, {0, 90, 0}, {1, 1, 1}},
        {{-4, 8, 0}, {10, 30, 5}, {2, 0.5f, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.position.x << " " << row.rotation.y);
        SpawnerSetup s;
        s.position = row.position;
        s.rotation = row.rotation;
        s.scale = row.scale;
        // No groups means no fish, so the points come only from the direct calls below.
        s.groups = {};
        Load({s});
        const FishAI& spawner = SpawnerAt();
        vec3 reach{0};
        for (int i = 0; i < 3000; ++i) {
            // Going back to local space lets one box test serve all rows, including the tilted one
            // with unequal scales.
            const vec3 local = spawner.transform().InverseTransformPoint(spawner.RandomPosition());
            for (int a = 0; a < 3; ++a) {
                ASSERT_LE(std::abs(local[a]), 0.5f * spawner.m_spwanArea[a] + 1e-3f) << a;
                reach[a] = std::max(reach[a], std::abs(local[a]));
            }
        }
        // Staying inside the box is not enough, as a constant point would do that. Each axis must
        // also come within 90 % of its half extent.
        for (int a = 0; a < 3; ++a) EXPECT_GT(reach[a], 0.45f * spawner.m_spwanArea[a]) << a;
    }

    // In world terms for the plain spawner; and the spawned fish's headings.
    SpawnerSetup s;
    s.period = 0.25f;
    s.wayPoints = {{0, 0, 0}};  // the fish refuse the origin, so they stay where they spawned
    s.groups = {GroupSetup{.name = "Sharks", .maxAi = 60, .amount = 9}};
    Load({s});
    Seconds(8);
    ASSERT_GT(FishCount(), 20u);
    for (const SceneObject* fish : Fish()) {
        const vec3 p = fish->transform().position();
        EXPECT_TRUE(std::abs(p.x) <= 10 && std::abs(p.y) <= 5 && std::abs(p.z) <= 10);
        const vec3 euler = fish->transform().eulerAngles();
        // The pitch is a whole number from -20 to 19, because the upper end 20 is excluded. The
        // extra 0.01 absorbs rounding in the conversion from the quaternion.
        EXPECT_GE(Signed(euler.x), -20.01f);
        EXPECT_LE(Signed(euler.x), 19.01f);
        EXPECT_NEAR(Signed(euler.z), 0, 0.01f);
    }
}

TEST_F(Spawner, AKillFreesAPlaceForTheNextTick) {
    SpawnerSetup s;
    s.period = 0.5f;
    s.wayPoints = {{0, 0, 0}};
    s.groups = {
        GroupSetup{.name = "Sharks", .maxAi = 2, .amount = 2}};  // one fish per tick at most
    Load({s});
    // An amount of 2 draws 0 or 1, so filling two places takes at least two ticks. Ten seconds
    // give about twenty.
    Seconds(10);
    ASSERT_EQ(FishCount(), 2u);
    Seconds(3);
    ASSERT_EQ(FishCount(), 2u) << "a full group takes no more";

    ProgressStore::SetInt(keys::TotalFish, 10);
    PlayState::GameStart = true;
    Fish().front()->GetComponent<MyHeathDemage>()->MyApplyDemage(100);
    Frames(1);
    EXPECT_EQ(FishCount(), 1u);
    // The count has to return to exactly two: the freed place is filled once and the group is full
    // again.
    Seconds(10);
    EXPECT_EQ(FishCount(), 2u);
}

TEST_F(Spawner, RandomWayPointDrawsEveryWayPoint) {
    for (const std::size_t count : {1u, 2u, 4u}) {
        SCOPED_TRACE(count);
        SpawnerSetup s;
        s.groups = {};
        s.wayPoints.clear();
        // The x values 1, 4, 7 and 10 are distinct, so x alone identifies a way point in the set
        // below.
        for (std::size_t i = 0; i < count; ++i) s.wayPoints.push_back({3.0f * i + 1, 0, 0});
        Load({s});
        Frames(1);
        const FishAI& spawner = SpawnerAt();
        ASSERT_EQ(spawner.WayPoints.size(), count);
        std::set<float> drawn;
        for (int i = 0; i < 200; ++i) drawn.insert(spawner.RandomWayPoint().x);
        EXPECT_EQ(drawn.size(), count);
    }
}

TEST_F(Spawner, WayPointsAreItsActiveDescendantsTaggedWayPointDepthFirst) {
    const nlohmann::json spawner = {
        {"name", "Spawner"},
        {"tag", "WayPoint"},
        {"components",
         {{{"type", "FishAI"}, {"m_spwantimmer", 1}, {"AIObject", nlohmann::json::array()}}}},
        {"children",
         {{{"name", "A"},
           {"tag", "WayPoint"},
           {"position", {1, 0, 0}},
           {"children", {{{"name", "A1"}, {"tag", "WayPoint"}, {"position", {1, 0, 0}}}}}},
          {{"name", "Hidden"},
           {"tag", "WayPoint"},
           {"active", false},
           {"children", {{{"name", "H1"}, {"tag", "WayPoint"}}}}},
          {{"name", "Other"},
           {"tag", "Untagged"},
           {"children", {{{"name", "B"}, {"tag", "WayPoint"}, {"position", {0, 0, 5}}}}}}}}};
    // The scene is written out by hand because the nesting, the tags and the inactive branch are
    // what is being tested.
    LoadSceneText(nlohmann::json{{"objects", {spawner}}}.dump());
    Frames(1);
    std::vector<std::string> names;
    for (const ObjectRef& w : SpawnerAt().WayPoints) names.push_back(w->name());
    // The spawner counts because it carries the tag itself, and a parent comes before its child.
    // H1 is left out because its parent is inactive, whereas B is found although its parent has
    // another tag.
    EXPECT_EQ(names, (std::vector<std::string>{"Spawner", "A", "A1", "B"}));
}

TEST_F(Spawner, ContentFaultsAreLoggedNamingTheSpawnerAndSkipped) {
    struct Row {
        const char* what;
        SpawnerSetup setup;
        const char* logged;
    };
    SpawnerSetup zero, negative, noWayPoints, unnamed;
    zero.period = 0;
    negative.period = -2;
    noWayPoints.wayPoints.clear();
    unnamed.groups = {GroupSetup{.name = "", .maxAi = 50, .amount = 9}};
    // The semicolon after the number pins the whole value; "is 0" alone would also match 0.25.
    const Row rows[] = {
        {"period 0", zero, "m_spwantimmer is 0;"},
        {"negative period", negative, "m_spwantimmer is -2;"},
        {"no way points", noWayPoints, "no active object tagged \"WayPoint\""},
        {"empty group name", unnamed, "AIObject 0 has an empty m_aigroupname"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The capture must exist before the load so that faults reported during loading or start
        // are counted.
        LogCapture log;
        // Nesting the spawner under Reef shows that the message gives its path and not just its
        // name.
        const nlohmann::json reef = {{"name", "Reef"}, {"children", {SpawnerObject(row.setup)}}};
        LoadSceneText(nlohmann::json{{"objects", {TemplatesObject(), reef}}}.dump());
        Seconds(5);
        EXPECT_EQ(CountContaining(log, LogLevel::Error, "FishAI on Reef/Spawner: "), 1u);
        EXPECT_EQ(CountContaining(log, LogLevel::Error, row.logged), 1u);
        const SceneObject* spawner = World::Find("Reef/Spawner");
        ASSERT_NE(spawner, nullptr);
        for (const SceneObject* groupObject : spawner->children()) {
            // Way points are children of the spawner as well, so they are passed over; the other
            // children must hold no fish.
            if (!groupObject->CompareTag("WayPoint")) {
                EXPECT_TRUE(groupObject->children().empty());
            }
        }
    }
}

TEST_F(Spawner, AGroupObjectThatCannotBeFoundIsReportedOnceAndSkipped) {
    SpawnerSetup s;
    s.period = 0.25f;
    s.groups = {GroupSetup{.name = "Sharks", .maxAi = 50, .amount = 9},
                GroupSetup{.name = "Dolphins", .maxAi = 50, .amount = 9}};
    Load({s});
    // This frame lets the start run, and the first tick is still to come, so Sharks is empty when
    // it is renamed.
    Frames(1);
    LogCapture log;
    World::Find("Sharks")->SetName("Renamed");
    Seconds(5);
    // Many ticks pass in five seconds at this period, yet the fault may be logged only once.
    EXPECT_EQ(CountContaining(log, LogLevel::Error, "names the group object \"Sharks\""), 1u);
    EXPECT_TRUE(World::Find("Renamed")->children().empty());
    // The second group shows that the tick carries on after the missing one.
    EXPECT_GT(FishCount("Dolphins"), 0u);
}

}  // namespace
}  // namespace deepreef::testing

// A fish's health, death and kill count (MyHeathDemage), its dead body (FishRagDolls) and its
// chase of the diver (FishAttack), on hand-made content: fish placed in the scene, and a diver
// tagged "Player" with a body, so that the physics step raises the range events.
#include "hunting/hunting_fixture.h"

namespace deepreef::testing {
namespace {

// Checks one fish at a time on a small hand-made scene with no spawners. FishObject and
// DiverObject describe the scene as JSON, the FishHealth and FishChase fixtures load it, and the
// cases then hit the fish or step frames and read the result. PlayState::GameStart gates both hits
// and range events, so it is set before the step that depends on it. A killed fish is removed when
// a frame runs, not inside the hit, so the checks after a death step a frame first and use an
// ObjectRef or a fresh lookup.
nlohmann::json FishObject(std::string_view name, vec3 position, vec3 rotation, float health,
                          float chase = 0.1f, float range = 3) {
    return {{"name", name},
            {"layer", 13},
            {"position", Vec(position)},
            {"rotation", Vec(rotation)},
            {"components",
             {{{"type", "SphereCollider"}, {"radius", range}, {"isTrigger", true}},
              {{"type", "MyHeathDemage"},
               {"MyFish", "."},
               {"health", health},
               {"MyRagdoll", "Templates/Body"}},
              {{"type", "FishAttack"}, {"speed", chase}}}}};
}

// The body has a radius of 0.5 and the fish's trigger a radius of 3, so the two overlap while
// their centres are less than 3.5 apart. Another tag gives a body in range that is not the diver.
nlohmann::json DiverObject(vec3 position, std::string_view tag = "Player") {
    return {
        {"name", "Diver"},
        {"tag", tag},
        {"position", Vec(position)},
        {"components", {{{"type", "RigidBody"}}, {{"type", "SphereCollider"}, {"radius", 0.5}}}}};
}

class FishHealth : public HuntingFixture {
protected:
    // The returned reference holds until the fish is destroyed or another scene is loaded. The
    // lookup by "Fish" does not return the template of that name under the inactive Templates
    // root, and the null check after a kill relies on this.
    MyHeathDemage& LoadFish(float health, vec3 position = {3, 4, 5}, vec3 rotation = {10, 40, 0}) {
        Load({}, {}, nlohmann::json::array({FishObject("Fish", position, rotation, health)}));
        Frames(1);
        return *World::Find("Fish")->GetComponent<MyHeathDemage>();
    }
    std::size_t HitLines(const LogCapture& log) {
        return CountContaining(log, LogLevel::Info, "hitdemage");
    }
};

// Four hits of 100 through both entry points would be more than the 250 health, so the fish would
// die if they counted.
TEST_F(FishHealth, HitsCountOnlyWhileTheLevelIsPlayed) {
    MyHeathDemage& fish = LoadFish(250);
    LogCapture log;
    PlayState::GameStart = false;
    for (int i = 0; i < 3; ++i) fish.MyApplyDemage(100);
    fish.OnWeaponHit(100);
    EXPECT_EQ(fish.health, 250);
    EXPECT_EQ(HitLines(log), 0u);
    Frames(1);
    EXPECT_NE(World::Find("Fish"), nullptr);
}

TEST_F(FishHealth, EachHitIsLoggedAndTakenOffUntilTheFishDies) {
    struct Row {
        float health;
        int hitsToDie;
    };
    // A fish dies once its health is at or below zero. 100.5 leaves 0.5 after the first hit and
    // needs a second; 250 goes 150, 50, -50; 300 goes 200, 100, 0 and dies at exactly zero.
    for (const Row row : {Row{100, 1}, Row{100.5f, 2}, Row{250, 3}, Row{300, 3}}) {
        SCOPED_TRACE(row.health);
        MyHeathDemage& fish = LoadFish(row.health);
        // Turns false once the object is destroyed, so it can be tested after the death, when the
        // fish reference must no longer be used.
        const ObjectRef alive = fish.object().ref();
        PlayState::GameStart = true;
        LogCapture log;
        for (int hit = 1; hit < row.hitsToDie; ++hit) {
            fish.OnWeaponHit(100);
            EXPECT_FLOAT_EQ(fish.health, row.health - 100.0f * hit);
            Frames(1);
            ASSERT_TRUE(alive) << "died at hit " << hit;
        }
        fish.OnWeaponHit(100);
        Frames(1);
        EXPECT_FALSE(alive);
        EXPECT_EQ(log.Count("hitdemage100"), static_cast<std::size_t>(row.hitsToDie));
    }
}

TEST_F(FishHealth, TheLogLineCarriesTheHitValue) {
    // Enough health to outlive both hits, so no death adds to the two log lines.
    MyHeathDemage& fish = LoadFish(1000);
    PlayState::GameStart = true;
    LogCapture log;
    fish.MyApplyDemage(12.5f);
    fish.MyApplyDemage(100);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "hitdemage12.5"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "hitdemage100"));
}

TEST_F(FishHealth, AKillLeavesTheDeadBodyAtThePoseForFiveSeconds) {
    MyHeathDemage& fish = LoadFish(100, {3, 4, 5}, {10, 40, 0});
    // The pose is copied before the kill, because the fish and its transform are gone a frame
    // later.
    const vec3 position = fish.transform().position();
    const quat rotation = fish.transform().rotation();
    PlayState::GameStart = true;
    fish.MyApplyDemage(100);
    Frames(1);
    EXPECT_EQ(World::Find("Fish"), nullptr);
    SceneObject* body = World::Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->parent(), nullptr) << "at the top level of the scene";
    EXPECT_LT(glm::distance(body->transform().position(), position), 1e-5f);
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_GT(std::abs(glm::dot(body->transform().rotation(), rotation)), 0.99999f);
    const ObjectRef alive = body->ref();
    Frames(292);  // 4.88 s after the kill's frame
    EXPECT_TRUE(alive);
    Frames(8);  // 5.01 s
    EXPECT_FALSE(alive);
}

TEST_F(FishHealth, KillsCountDownToOneAndPay) {
    struct Row {
        int before, after, coins;
    };
    // Above 1 a kill lowers the count and pays 10, so 2 becomes 1 and 40 coins become 50. At 1 or
    // 0 the count stays and the kill pays 100, giving 140.
    for (const Row row : {Row{5, 4, 10}, Row{2, 1, 10}, Row{1, 1, 100}, Row{0, 0, 100}}) {
        SCOPED_TRACE(row.before);
        MyHeathDemage& fish = LoadFish(100);
        ProgressStore::SetInt(keys::TotalFish, row.before);
        ProgressStore::SetInt(keys::TotalCoins, 40);
        PlayState::GameStart = true;
        fish.MyApplyDemage(100);
        // Read with no frame in between: the count and the coins change inside the killing hit.
        EXPECT_EQ(ProgressStore::GetInt(keys::TotalFish), row.after);
        EXPECT_EQ(ProgressStore::GetInt(keys::TotalCoins), 40 + row.coins);
    }
}

TEST_F(FishHealth, PelletsThatArriveAfterTheKillingOneCountForNothing) {
    MyHeathDemage& fish = LoadFish(100);
    ProgressStore::SetInt(keys::TotalFish, 5);
    PlayState::GameStart = true;
    LogCapture log;
    // The fish object stays until the frame runs, so seven more hits reach a fish that is already
    // dead. Without a check for that, each would count, pay and leave another body.
    for (int pellet = 0; pellet < 8; ++pellet) fish.OnWeaponHit(100);  // one shot, one frame
    Frames(1);
    EXPECT_EQ(ProgressStore::GetInt(keys::TotalFish), 4);
    EXPECT_EQ(ProgressStore::GetInt(keys::TotalCoins), 10);
    EXPECT_EQ(log.Count("hitdemage100"), 1u);
    int bodies = 0;
    // Dead bodies are placed at the top level, while the template body is a child of Templates and
    // is not counted here.
    for (const SceneObject* root : scenes().scene().roots) bodies += root->name() == "Body";
    EXPECT_EQ(bodies, 1);
}

class FishChase : public HuntingFixture {
protected:
    // Keeps dt for the later Step calls, so a case runs at one frame rate throughout.
    // PlayState::GameStart must be set before this call, since the first frame already runs here
    // with the diver in place.
    void LoadChase(vec3 diverAt, std::string_view tag = "Player", float dt = 1.0f / 60.0f) {
        dt_ = dt;
        Load({}, {},
             nlohmann::json::array({FishObject("Fish", {0, 0, 0}, {0, 0, 0}, 100, 0.1f, 3),
                                    DiverObject(diverAt, tag)}));
        Step(1);
    }
    void Step(int frames) { Frames(frames, dt_); }
    // Looked up on every call, because each LoadChase replaces the scene and its objects.
    FishAttack& Chase() { return *World::Find("Fish")->GetComponent<FishAttack>(); }
    Transform& FishAt() { return World::Find("Fish")->transform(); }
    Transform& DiverAt() { return World::Find("Diver")->transform(); }

    float dt_ = 1.0f / 60.0f;
};

TEST_F(FishChase, TheDiverInRangeStartsAChaseOfAFixedStepPerFrame) {
    for (const float dt : {1.0f / 60.0f, 1.0f / 30.0f}) {
        SCOPED_TRACE(dt);
        PlayState::GameStart = true;
        LoadChase({0, 0, 2.5f}, "Player", dt);
        Step(2);
        ASSERT_TRUE(Chase().Attack);
        EXPECT_EQ(Chase().MyPlayer.get(), World::Find("Diver"));
        // Each frame it faces the diver and closes in by 0.1, whatever the frame time.
        const vec3 before = FishAt().position();
        Step(1);
        // The step is the speed value itself, 0.1 a frame and not per second, so it is the same at
        // 30 and at 60 frames a second.
        EXPECT_NEAR(glm::distance(FishAt().position(), before), 0.1f, 1e-4f);
        EXPECT_GT(glm::dot(FishAt().forward(),
                           glm::normalize(DiverAt().position() - FishAt().position())),
                  0.9999f);
        // Out of range: the chase ends at the next physics step.
        DiverAt().SetPosition({30, 0, 0});
        Step(3);
        EXPECT_FALSE(Chase().Attack);
        const vec3 stopped = FishAt().position();
        // A chase still running would cover 3 units in these 30 frames.
        Step(30);
        EXPECT_EQ(FishAt().position(), stopped);
    }
}

TEST_F(FishChase, OnlyTheDiverWhileTheLevelIsPlayedStartsIt) {
    PlayState::GameStart = true;
    // Within reach while the level is played, so the missing "Player" tag is what keeps the fish
    // still.
    LoadChase({0, 0, 2}, "Untagged");
    Step(10);
    EXPECT_FALSE(Chase().Attack);

    PlayState::GameStart = false;
    LoadChase({0, 0, 2});
    Step(10);
    EXPECT_FALSE(Chase().Attack);
    EXPECT_EQ(FishAt().position(), vec3(0));
}

TEST_F(FishChase, LeavingWhileThePlayIsStoppedDoesNotEndIt) {
    PlayState::GameStart = true;
    LoadChase({0, 0, 2.5f});
    Step(2);
    ASSERT_TRUE(Chase().Attack);
    PlayState::GameStart = false;  // paused
    // The diver leaves the range while play is stopped, so the exit is ignored and Attack stays
    // set.
    DiverAt().SetPosition({0, 0, 40});
    const vec3 frozen = FishAt().position();
    Step(30);
    EXPECT_TRUE(Chase().Attack);
    EXPECT_EQ(FishAt().position(), frozen) << "no chase while paused";
    PlayState::GameStart = true;  // resumed: it goes on chasing the far diver
    Step(60);
    EXPECT_TRUE(Chase().Attack);
    // 60 frames at 0.1 make 6 units towards a diver 40 units out, so the fish is still on its way.
    EXPECT_NEAR(FishAt().position().z, frozen.z + 6.0f, 1e-3f);
}

}  // namespace
}  // namespace deepreef::testing

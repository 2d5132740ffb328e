// Frames of a running scene allocate nothing on the heap once the scene has settled: the hunting
// scene with a thousand fish swimming away from the diver and around it (fish starting and
// giving up chases, their range triggers firing, the chase warning coming and going), and
// treasure-hunt levels with the diver swimming under water, in every frame that makes no object.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "core/play_state.h"
#include "hunting/ai_move.h"
#include "hunting/fish_ai.h"
#include "hunting/fish_attack.h"
#include "hunting/hunting_fixture.h"
#include "hunting/my_heath_demage.h"
#include "hunting/my_shooting_mannager.h"
#include "platform/audio/clip_synth.h"
#include "platform/content/content_library.h"
#include "platform/physics/physics_scene.h"
#include "platform/scene/world.h"
#include "support/harness.h"
#include "treasure_hunt/canvas_mannager.h"

namespace deepreef::testing {
namespace {

constexpr long kSettleFrames = 120;
constexpr long kCountedFrames = 300;
constexpr int kFish = 1000;

// The centre of the middle school of AddSchools.
constexpr vec3 kCentralSchool{0.0f, -24.0f, 20.0f};

// Allocations of this thread over `frames` frames of the session; fails the test when the
// frames cannot run.
std::uint64_t AllocationsOver(HeadlessSession& session, long frames) {
    const std::uint64_t before = ThreadAllocations();
    const bool ran = session.RunFrames(frames);
    const std::uint64_t allocations = ThreadAllocations() - before;
    EXPECT_TRUE(ran) << session.error();
    return allocations;
}

// What the frames that made no object allocated: a frame in which a spawner copies a creature
// allocates for the creature's object and components, as making any object does.
struct QuietFrames {
    long frames = 0;
    std::uint64_t allocations = 0;
};

QuietFrames AllocationsOverFramesMakingNoObject(HeadlessSession& session, long frames) {
    QuietFrames quiet;
    const SceneManager& scenes = session.runtime().scenes();
    for (long frame = 0; frame < frames; ++frame) {
        const std::size_t objects = scenes.objectCount();
        const std::uint64_t allocations = AllocationsOver(session, 1);
        if (scenes.objectCount() > objects) continue;
        ++quiet.frames;
        quiet.allocations += allocations;
    }
    return quiet;
}

// Clips are made the first time they are asked for; a frame that plays one for the first time
// is a first, not a settled frame.
void MakeEveryClip() {
    for (const std::string_view clip : ClipNames()) FindClip(clip);
}

// Schools on a 5 x 5 grid over the reef, `fish` creatures of the shipped kinds in all, each
// school swimming between six way points of its spawner, which spawns nothing itself.
void AddSchools(Runtime& rt, int fish) {
    constexpr std::array<const char*, 6> kKinds = {"Shark",         "BigShark", "BlueWhale",
                                                   "HumpbackWhale", "Orca",     "Dolphin"};
    std::vector<std::string> errors;
    std::vector<const SceneObject*> templates;
    for (const char* kind : kKinds) templates.push_back(rt.content().Prefab(kind, errors));
    ASSERT_TRUE(errors.empty()) << errors.front();
    constexpr int kSide = 5;
    for (int s = 0; s < kSide * kSide; ++s) {
        SceneObject* spawner = World::CreateObject("School" + std::to_string(s));
        spawner->transform().SetPosition({-90.0f + 45.0f * static_cast<float>(s % kSide), -24.0f,
                                          -70.0f + 45.0f * static_cast<float>(s / kSide)});
        for (int w = 0; w < 6; ++w) {
            SceneObject* point = World::CreateObject("WayPoint", spawner);
            const float a = glm::radians(60.0f * static_cast<float>(w));
            point->SetTag("WayPoint");
            point->transform().SetLocalPosition(
                {18 * std::sin(a), w % 2 == 0 ? 3.0f : -3.0f, 18 * std::cos(a)});
        }
        FishAI* ai = spawner->AddComponent<FishAI>();
        ai->m_spwantimmer = 1000;
        ai->m_spwanArea = {45, 20, 45};
        ai->AIObject.clear();
        SceneObject* group = World::CreateObject("SchoolFish", spawner);
        for (int i = 0; i < fish / (kSide * kSide); ++i) {
            const SceneObject* kind = templates[static_cast<std::size_t>(i) % templates.size()];
            const quat heading = EulerToQuat({0, static_cast<float>(i * 37 % 360), 0});
            World::Instantiate(*kind, ai->RandomPosition(), heading, group)->AddComponent<AIMove>();
        }
    }
}

// The last hunting level being played with the schools in place of the level's own spawners
// (whose ticks copy templates, as making objects must), settled.
class HuntingFrames : public ::testing::Test {
protected:
    HuntingFrames() : run_(11) {
        run_.Play();
        run_.level().MyLevels[11]->SetActive(false);
        AddSchools(run_.h.rt(), kFish);
        run_.h.Frames(kSettleFrames);
        MakeEveryClip();
    }

    HeadlessSession& session() { return run_.h.session(); }

    HuntingRun run_;
};

TEST_F(HuntingFrames, FishSwimmingAwayFromTheDiverAllocateNothing) {
    EXPECT_EQ(AllocationsOver(session(), kCountedFrames), 0u);
    EXPECT_TRUE(PlayState::GameStart) << "the level stopped running";
}

// The diver in the middle of a school: fish start chasing and give up, their triggers fire at
// every step and the chase warning shows and hides. The fish do not bite, so that the level
// (and the chase) goes on.
TEST_F(HuntingFrames, FishChasingTheDiverAllocateNothing) {
    std::vector<const FishAttack*> chasers;
    run_.h.rt().scenes().ForEachActive([&](SceneObject& o) {
        if (MyHeathDemage* health = o.GetComponent<MyHeathDemage>()) health->SetEnabled(false);
        if (const FishAttack* chase = o.GetComponent<FishAttack>()) chasers.push_back(chase);
    });
    run_.Diver()->transform().SetPosition(kCentralSchool);

    std::uint64_t allocations = 0;
    std::size_t triggerEvents = 0;
    std::size_t mostChasing = 0;
    for (long frame = 0; frame < kCountedFrames; ++frame) {
        allocations += AllocationsOver(session(), 1);
        for (const physics::PairEvent& event : run_.h.rt().physics().world().Events()) {
            if (event.kind != physics::PairEventKind::ContactStart) ++triggerEvents;
        }
        std::size_t chasing = 0;
        for (const FishAttack* chase : chasers) chasing += chase->Attack ? 1 : 0;
        mostChasing = std::max(mostChasing, chasing);
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(mostChasing, 0u) << "no fish chased the diver";
    EXPECT_GT(triggerEvents, 0u) << "no trigger fired";
    EXPECT_TRUE(PlayState::GameStart) << "the level stopped running";
}

// Treasure-hunt levels with the diver swimming a wide circle under water, so that the air
// drains and the route's triggers wait: an early level and a late one with two groups of sharks,
// whose spawners are still filling them (each new shark joining the physics world).
class TreasureFrames : public ::testing::TestWithParam<int> {
protected:
    TreasureFrames()
        : h_({.scene = "GamePlay",
              .store = {{"LevelMode", 1}, {"MyLevel", GetParam()}, {"BikeNumber", 3}}}) {
        h_.Press("op:CanvasMannager.PlayBtnFunction");
        h_.Do("place Divers/Diver03 0 -10 -10");
        h_.session().HoldStick({0.35f, 1.0f}, 1e9);
        h_.Frames(kSettleFrames);
        MakeEveryClip();
    }

    Harness h_;
};

TEST_P(TreasureFrames, SwimmingAllocatesNothing) {
    const QuietFrames quiet = AllocationsOverFramesMakingNoObject(h_.session(), kCountedFrames);
    EXPECT_EQ(quiet.allocations, 0u);
    EXPECT_GT(quiet.frames, kCountedFrames / 2);
    EXPECT_TRUE(PlayState::GameStart) << "the level stopped running";
}

// The air falling to the tanks' level a few frames in: the tanks and their beacons start then,
// thousands of frames into a level in play, the first glows of the run.
TEST_P(TreasureFrames, TheTanksAppearingAllocateNothing) {
    CanvasMannager& level = *CanvasMannager::Instance;
    ASSERT_FALSE(level.PumpFuelObjects->activeInHierarchy());
    level.FuelValues = CanvasMannager::kTanksShownAtOrBelow + 0.0005f;
    const QuietFrames quiet = AllocationsOverFramesMakingNoObject(h_.session(), kCountedFrames);
    EXPECT_TRUE(level.PumpFuelObjects->activeInHierarchy()) << "the tanks did not show";
    EXPECT_EQ(quiet.allocations, 0u);
    EXPECT_GT(quiet.frames, kCountedFrames / 2);
    EXPECT_TRUE(PlayState::GameStart) << "the level stopped running";
}

INSTANTIATE_TEST_SUITE_P(Levels, TreasureFrames, ::testing::Values(5, 27),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace deepreef::testing

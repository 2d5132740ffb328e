// The hunting scene under load: whole frames (logic and physics) of the shipped scene with 1,000
// and 10,000 live fish swimming and played against, the fish swimming step alone, and heap
// allocations per frame once the scene has settled.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "core/play_state.h"
#include "game_modules.h"
#include "hunting/ai_move.h"
#include "hunting/fish_ai.h"
#include "hunting/fish_attack.h"
#include "hunting/my_heath_demage.h"
#include "hunting/my_shooting_mannager.h"
#include "platform/audio/clip_synth.h"
#include "platform/content/content_library.h"
#include "platform/log/log.h"
#include "platform/physics/physics_scene.h"
#include "platform/prefs/prefs_store.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/world.h"

namespace deepreef::bench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::array<const char*, 6> kKinds = {"Shark",         "BigShark", "BlueWhale",
                                               "HumpbackWhale", "Orca",     "Dolphin"};

// The centre of the middle spawner of AddSchools.
constexpr vec3 kCentralSchool{0.0f, -24.0f, 20.0f};

// Spawners on a grid over the reef, each with a ring of way points, filled at once with `fish`
// creatures of every kind (as spawn ticks would, through the same template copies).
void AddSchools(Runtime& rt, int fish) {
    std::vector<std::string> errors;
    std::vector<const SceneObject*> templates;
    for (const char* kind : kKinds) templates.push_back(rt.content().Prefab(kind, errors));
    constexpr int kSide = 5;
    const int perSpawner = fish / (kSide * kSide);
    for (int s = 0; s < kSide * kSide; ++s) {
        const vec3 centre{-90.0f + 45.0f * static_cast<float>(s % kSide), -24.0f,
                          -70.0f + 45.0f * static_cast<float>(s / kSide)};
        SceneObject* spawner = World::CreateObject("BenchSpawner" + std::to_string(s));
        spawner->transform().SetPosition(centre);
        for (int w = 0; w < 6; ++w) {
            SceneObject* point = World::CreateObject("WayPoint", spawner);
            const float a = glm::radians(60.0f * static_cast<float>(w));
            point->SetTag("WayPoint");
            point->transform().SetLocalPosition(
                {18 * std::sin(a), w % 2 == 0 ? 3.0f : -3.0f, 18 * std::cos(a)});
        }
        FishAI* ai = spawner->AddComponent<FishAI>();
        ai->m_spwantimmer = 1000;  // no ticks of its own: it is filled here
        ai->m_spwanArea = {45, 20, 45};
        ai->AIObject.clear();
        SceneObject* group = World::CreateObject("BenchGroup" + std::to_string(s), spawner);
        for (int i = 0; i < perSpawner; ++i) {
            const SceneObject* tmpl = templates[static_cast<std::size_t>(i) % templates.size()];
            const vec3 at = ai->RandomPosition();
            World::Instantiate(*tmpl, at, EulerToQuat({0, static_cast<float>(i * 37 % 360), 0}),
                               group)
                ->AddComponent<AIMove>();
        }
    }
}

// The shooter scene at its last level with `fish` more fish, settled; nullptr when the scene
// cannot be loaded.
std::unique_ptr<Runtime> HuntingScene(int fish) {
    Log::SetStderrEnabled(false);
    PlayState::RestoreStartValues();
    RuntimeOptions o;
    o.typeRegistrations = {RegisterGameTypes};
    o.memoryStore = true;
    o.contentDir = DEEPREEF_BENCH_CONTENT_DIR;
    auto rt = std::make_unique<Runtime>(o);
    rt->prefs().SetInt("LevelMode", 2);
    rt->prefs().SetInt("ShootingMyLevel", 11);
    rt->prefs().SetInt("GunNumber", 7);
    if (!rt->scenes().LoadSceneNow("GamePlayShooter")) return nullptr;
    rt->RunFrame(kFrame);
    MyShootingMannager& level = *MyShootingMannager::Instance;
    level.PlayBtnFunction();
    // The level's own spawners would copy templates every few seconds; the schools stand in for
    // them, so the frames measured are the steady state of swimming, chasing and physics.
    level.MyLevels[11]->SetActive(false);
    AddSchools(*rt, fish);
    // Settle: every fish has started, grown, drawn its first leg, and the physics world has
    // grown its buffers to the scene.
    for (int i = 0; i < 120; ++i) rt->RunFrame(kFrame);
    // The sound worker started with the first runtime; its allocations must not count as the
    // frames'.
    for (const std::string_view clip : ClipNames()) FindClip(clip);
    return rt;
}

void BM_HuntingFrame(benchmark::State& state) {
    auto rt = HuntingScene(static_cast<int>(state.range(0)));
    if (!rt) {
        state.SkipWithError("the shooter scene cannot be loaded");
        return;
    }
    const std::uint64_t before = AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        rt->RunFrame(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
    state.counters["fish"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_HuntingFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same scene with the diver in the middle of the central school: the fish around it chase
// it and their range triggers fire at every step. A touch would end the level (and so the
// chase), so the fish here do not take the diver's life; everything else runs as in play.
void BM_HuntingFrameChasing(benchmark::State& state) {
    auto rt = HuntingScene(static_cast<int>(state.range(0)));
    SceneObject* diver = rt ? World::FindWithTag("Player") : nullptr;
    if (diver == nullptr) {
        state.SkipWithError("the shooter scene or its diver cannot be found");
        return;
    }
    std::vector<FishAttack*> chasers;
    rt->scenes().ForEachActive([&](SceneObject& o) {
        if (MyHeathDemage* health = o.GetComponent<MyHeathDemage>()) health->SetEnabled(false);
        if (FishAttack* chase = o.GetComponent<FishAttack>()) chasers.push_back(chase);
    });
    diver->transform().SetPosition(kCentralSchool);
    for (int i = 0; i < 30; ++i) rt->RunFrame(kFrame);
    const std::uint64_t before = AllocationCount();
    std::uint64_t frames = 0;
    std::uint64_t triggerEvents = 0;
    std::uint64_t chasing = 0;
    std::uint64_t counted = 0;
    for (auto _ : state) {
        rt->RunFrame(kFrame);
        ++frames;
        for (const physics::PairEvent& event : rt->physics().world().Events()) {
            if (event.kind != physics::PairEventKind::ContactStart) ++triggerEvents;
        }
        if (frames % 64 == 0) {
            state.PauseTiming();
            ++counted;
            for (const FishAttack* chase : chasers) chasing += chase->Attack ? 1 : 0;
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
    state.counters["fish"] = static_cast<double>(state.range(0));
    state.counters["trigger_events_per_frame"] =
        static_cast<double>(triggerEvents) / static_cast<double>(frames);
    state.counters["chasing_fish"] =
        counted > 0 ? static_cast<double>(chasing) / static_cast<double>(counted) : 0;
    if (!PlayState::GameStart) state.SkipWithError("the level stopped running");
}
BENCHMARK(BM_HuntingFrameChasing)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The swimming step alone, per fish and frame.
void BM_FishSwimStep(benchmark::State& state) {
    auto rt = HuntingScene(static_cast<int>(state.range(0)));
    if (!rt) {
        state.SkipWithError("the shooter scene cannot be loaded");
        return;
    }
    std::vector<AIMove*> swimmers;
    rt->scenes().ForEachActive([&](SceneObject& o) {
        if (AIMove* m = o.GetComponent<AIMove>()) swimmers.push_back(m);
    });
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) {
        for (AIMove* m : swimmers) m->OnUpdate();
    }
    const std::uint64_t allocations = AllocationCount() - before;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(swimmers.size()));
    state.counters["per_fish"] = benchmark::Counter(
        static_cast<double>(state.iterations() * static_cast<std::int64_t>(swimmers.size())),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = static_cast<double>(allocations);
}
BENCHMARK(BM_FishSwimStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace deepreef::bench

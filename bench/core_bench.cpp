// The scene core: frame cost, store reads, find by name, template copies, and heap allocations
// per steady-state frame.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "core/progress_store.h"
#include "game_modules.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/reflect/type_builder.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace deepreef::bench {
namespace {

// The smallest component that still gets an update: one increment per frame, so a frame over many
// of them costs mostly what the runtime spends reaching each one.
class Ticker : public Component {
public:
    int ticks = 0;
    void OnUpdate() override { ++ticks; }
    static void Reflect(TypeBuilder<Ticker>& t) { t.field("ticks", &Ticker::ticks); }
};

std::unique_ptr<Runtime> MakeRuntime() {
    Log::SetStderrEnabled(false);
    RuntimeOptions o;
    o.typeRegistrations = {RegisterGameTypes,
                           [](TypeRegistry& types) { types.Register<Ticker>("BenchTicker"); }};
    o.memoryStore = true;
    o.contentDir = DEEPREEF_BENCH_CONTENT_DIR;
    // No scene is loaded: objects the benchmark makes go to the (empty) current scene.
    return std::make_unique<Runtime>(o);
}

// Runs frames, reporting heap allocations per frame once the scene has settled.
void RunFrames(benchmark::State& state, Runtime& rt) {
    // Ten frames run first, so whatever the opening frames allocate falls before `before` is read
    // and stays out of the average.
    for (int i = 0; i < 10; ++i) rt.RunFrame(1.0f / 60.0f);
    const std::uint64_t before = AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        rt.RunFrame(1.0f / 60.0f);
        ++frames;
    }
    // Averages over the timed frames alone: 50 allocations in 200 frames report 0.25.
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
}

void BM_FrameEmptyScene(benchmark::State& state) {
    auto rt = MakeRuntime();
    RunFrames(state, *rt);
}
BENCHMARK(BM_FrameEmptyScene);

void BM_FrameTrivialComponents(benchmark::State& state) {
    auto rt = MakeRuntime();
    for (int i = 0; i < state.range(0); ++i) {
        rt->scenes().CreateObject("Ticker")->AddComponent<Ticker>();
    }
    RunFrames(state, *rt);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameTrivialComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_StoreRead(benchmark::State& state) {
    auto rt = MakeRuntime();
    // A hundred level keys go in first, so the read is timed against a filled store.
    for (int i = 0; i < 100; ++i) ProgressStore::SetInt(TreasureLevelKey(i), i);
    ProgressStore::SetInt("TotalCoins", 5);
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(ProgressStore::GetInt("TotalCoins"));
    // The total of the whole run, not divided by iterations, so one allocation per read would show
    // as a large number.
    state.counters["allocs"] = static_cast<double>(AllocationCount() - before);
}
BENCHMARK(BM_StoreRead);

void BM_FindByName(benchmark::State& state) {
    auto rt = MakeRuntime();
    for (int i = 0; i < state.range(0); ++i) rt->scenes().CreateObject("Filler");
    // The target is created after the fillers, so a search in creation order has to pass all of
    // them before it finds a match.
    rt->scenes().CreateObject("Target");
    for (auto _ : state) benchmark::DoNotOptimize(World::Find("Target"));
}
BENCHMARK(BM_FindByName)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_CopyTwentyObjectTemplate(benchmark::State& state) {
    auto rt = MakeRuntime();
    SceneManager& scenes = rt->scenes();
    SceneObject* root = scenes.CreateStagingObject("Prefab");
    SceneObject* parent = root;
    for (int i = 0; i < 19; ++i) {
        // Every fourth part hangs from the root and the others from the part before: 0 to 3 form
        // one chain, 4 to 7 the next, and so on up to 16 to 18. That makes five chains, and 20
        // objects with the root.
        SceneObject* child = scenes.CreateStagingObject("Part", i % 4 == 0 ? root : parent);
        child->AddComponent<Ticker>();
        parent = child;
    }
    scenes.MakeTemplate(root);
    for (auto _ : state) {
        SceneObject* copy = World::Instantiate(*root, {1, 2, 3}, kIdentityRotation);
        // Destroying the copy and running a frame stay off the clock; they keep the scene from
        // growing by 20 objects with each iteration.
        state.PauseTiming();
        World::DestroyImmediate(copy);
        rt->RunFrame(1.0f / 60.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyTwentyObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace deepreef::bench

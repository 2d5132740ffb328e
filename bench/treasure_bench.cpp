// A frame of a running treasure-hunt level (the whole frame: input, physics steps, the level's
// logic, the swimmer, the cameras and the arrow), with the diver swimming circles under water
// (so the air drains and the underwater effect runs) while the route's triggers wait, and its
// heap allocations per frame.
#include <benchmark/benchmark.h>

#include <optional>

#include "alloc_counter.h"
#include "core/play_state.h"
#include "first_load.h"
#include "game_modules.h"
#include "platform/headless/session.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/runtime/runtime.h"
#include "treasure_hunt/canvas_mannager.h"

namespace deepreef::bench {
namespace {

HeadlessSession StartLevel(int level) {
    Log::SetStderrEnabled(false);
    HeadlessOptions o;
    o.typeRegistrations = {RegisterGameTypes};
    o.scene = "GamePlay";
    o.memoryStore = true;
    o.contentDir = DEEPREEF_BENCH_CONTENT_DIR;
    o.storeValues = {{"LevelMode", 1}, {"MyLevel", level}, {"BikeNumber", 3}};
    return HeadlessSession(o);
}

void BM_TreasureLevelFrame(benchmark::State& state) {
    HeadlessSession session = StartLevel(static_cast<int>(state.range(0)));
    if (!session.Boot()) {
        state.SkipWithError(session.error().c_str());
        return;
    }
    if (!session.Command("press op:CanvasMannager.PlayBtnFunction") ||
        !session.Command("place Divers/Diver03 0 -10 -10")) {
        state.SkipWithError(session.error().c_str());
        return;
    }
    session.RunFrames(5);
    // Swim a wide circle under water for as long as the benchmark runs.
    session.HoldStick({0.35f, 1.0f}, 1e9);
    session.RunFrames(120);
    const std::uint64_t before = AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        session.RunFrames(1);
        // Keep the level running, with the air above the mark that brings out the tanks.
        if (++frames % 2000 == 0) {
            CanvasMannager::Instance->FuelValues = 1;
            PlayState::minutes = 20;
        }
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
    if (!PlayState::GameStart) state.SkipWithError("the level stopped running");
}
BENCHMARK(BM_TreasureLevelFrame)->Arg(5)->Arg(27)->Unit(benchmark::kMicrosecond);

// A frame of the complete panel while its balance counts up after a doubling (a doubling every
// 1.5 s keeps it counting), and its heap allocations per frame.
void BM_TreasureCompletePanelCountUp(benchmark::State& state) {
    HeadlessSession session = StartLevel(0);
    if (!session.Boot() || !session.Command("press op:CanvasMannager.PlayBtnFunction") ||
        !session.Command("place Divers/Diver03 at tag:EndPoint")) {
        state.SkipWithError(session.error().c_str());
        return;
    }
    session.RunFrames(60 * 5);
    const CanvasMannager* level = CanvasMannager::Instance.get();
    if (level == nullptr || !level->CompletePanel->activeInHierarchy()) {
        state.SkipWithError("the complete panel did not show");
        return;
    }
    PrefsStore& store = session.runtime().prefs();
    const std::uint64_t before = AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        if (frames++ % 90 == 0) store.SetInt("TotalCoins", store.GetInt("TotalCoins") % 100000 * 2);
        session.RunFrames(1);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_TreasureCompletePanelCountUp)->Unit(benchmark::kMicrosecond);

// Loading the scene again, as Restart and Next do (the prefabs are built already).
void BM_TreasureSceneLoad(benchmark::State& state) {
    HeadlessSession session = StartLevel(5);
    if (!session.Boot()) {
        state.SkipWithError(session.error().c_str());
        return;
    }
    for (auto _ : state) {
        if (!session.runtime().scenes().LoadSceneNow("GamePlay")) {
            state.SkipWithError("the treasure scene cannot be loaded");
            break;
        }
    }
}
BENCHMARK(BM_TreasureSceneLoad)->Unit(benchmark::kMillisecond);

// Loading the scene for the first time in a process, each time in a fresh one (first_load.h):
// the time is the load; making the runtime before it is a counter.
void BM_TreasureSceneFirstLoad(benchmark::State& state) {
    double runtimeSeconds = 0;
    for (auto _ : state) {
        const std::optional<FirstLoadTimes> times = MeasureFirstLoad("GamePlay");
        if (!times) {
            state.SkipWithError("the first-load child failed");
            break;
        }
        state.SetIterationTime(times->loadSeconds);
        runtimeSeconds += times->runtimeSeconds;
    }
    state.counters["runtime_ms"] =
        benchmark::Counter(1000 * runtimeSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TreasureSceneFirstLoad)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace deepreef::bench

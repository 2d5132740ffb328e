// The main menu: a whole frame of the "MainMenu" scene and the menu controller's own per-frame
// update (two coin labels and the showcase walk), standing and with every diver walking, with
// the heap allocations per frame.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "core/progress_store.h"
#include "game_modules.h"
#include "menu/main_menu_mannager.h"
#include "platform/log/log.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_object.h"

namespace deepreef::bench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The menu scene after ten seconds: the adverts have loaded and the start-up calls are done;
// nullptr when the scene cannot be loaded.
std::unique_ptr<Runtime> SettledMenu() {
    Log::SetStderrEnabled(false);
    RuntimeOptions o;
    o.typeRegistrations = {RegisterGameTypes};
    o.memoryStore = true;
    o.contentDir = DEEPREEF_BENCH_CONTENT_DIR;
    auto rt = std::make_unique<Runtime>(o);
    if (!rt->scenes().LoadSceneNow("MainMenu")) return nullptr;
    ProgressStore::SetInt(keys::TotalCoins, 1234567);
    for (int i = 0; i < 600; ++i) rt->RunFrame(kFrame);
    return rt;
}

// Puts every showcase diver 4 units off its place, so the walk has work for the next frames.
void Scatter(const MainMenuMannager& menu) {
    for (const ObjectRef& diver : menu.MyCharcter) {
        Transform& t = diver->transform();
        t.SetPosition(t.position() + vec3(4, 0, 0));
    }
}

// Scatters the divers every 30 frames when `walking`, and counts allocations per frame.
template <class Frame>
void MeasureFrames(benchmark::State& state, const MainMenuMannager& menu, Frame&& frame) {
    const bool walking = state.range(0) != 0;
    std::uint64_t frames = 0;
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) {
        if (walking && frames % 30 == 0) Scatter(menu);
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
}

void BM_MenuFrame(benchmark::State& state) {
    auto rt = SettledMenu();
    if (!rt) {
        state.SkipWithError("the menu scene cannot be loaded");
        return;
    }
    MeasureFrames(state, *MainMenuMannager::Instance, [&] { rt->RunFrame(kFrame); });
}
BENCHMARK(BM_MenuFrame)->ArgName("walking")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MenuControllerUpdate(benchmark::State& state) {
    auto rt = SettledMenu();
    if (!rt) {
        state.SkipWithError("the menu scene cannot be loaded");
        return;
    }
    MainMenuMannager& menu = *MainMenuMannager::Instance;
    MeasureFrames(state, menu, [&] { menu.OnUpdate(); });
}
BENCHMARK(BM_MenuControllerUpdate)->ArgName("walking")->Arg(0)->Arg(1);

}  // namespace
}  // namespace deepreef::bench

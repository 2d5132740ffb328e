// Drawing a hunting-sized scene through the real renderer, off screen at 1280x720: the reef
// (seabed, rocks, coral, kelp), 500 creatures of five kinds swimming, three beacons, the
// under-water look and a HUD. Reports the median frame time (draw and finish), the CPU time of
// all the process's threads per frame, draw calls, triangles and models at each level of detail per
// frame, and heap allocations per frame: ours (renderer, mesh cache, UI) and the GL driver's apart.
// Needs SDL_VIDEODRIVER=offscreen (or a display); skipped without GL. With
// DEEPREEF_BENCH_PICTURE=FILE the last frame is written there as a PNG, to compare the look before
// and after a change.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "game_modules.h"
#include "platform/app/gl_window.h"
#include "platform/content/content_library.h"
#include "platform/device/screen.h"
#include "platform/log/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/png_file.h"
#include "platform/render/renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/transform.h"

namespace deepreef::bench {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kCreatures = 500;

std::string HuntingSceneText() {
    std::string objects = R"(
        {"name": "Cam", "position": [0, 6, -30], "rotation": [8, 0, 0], "components": [{"type": "Camera",
          "underwater": true, "seaSurface": true, "waterLevel": 30, "fogColor": [0.05, 0.33, 0.4], "fogDensity": 0.02}]},
        {"name": "Sun", "rotation": [60, 25, 0], "components": [{"type": "Light"}]},
        {"name": "Seabed", "components": [{"type": "MeshRenderer", "mesh": "Seabed", "variant": 3}]})";
    const char* scenery[] = {"Rock", "Coral", "Kelp"};
    for (int i = 0; i < 30; ++i) {
        objects += R"(, {"name": "S)" + std::to_string(i) + R"(", "position": [)" +
                   std::to_string((i % 10) * 8 - 40) + ", 0, " + std::to_string((i / 10) * 15 + 5) +
                   R"(], "components": [{"type": "MeshRenderer", "mesh": ")" + scenery[i % 3] +
                   R"(", "variant": )" + std::to_string(i) + "}]}";
    }
    // A route's next target and two air tanks, marked by beacons as in a treasure-hunt level.
    objects += R"(,
        {"name": "Target", "position": [10, 2, 60], "scale": [2.4, 24, 2.4],
         "components": [{"type": "GlowRenderer", "color": "#7ff9ec"}]},
        {"name": "TankA", "position": [-25, 4, 45], "scale": [1.8, 18, 1.8],
         "components": [{"type": "GlowRenderer", "color": "#5ff2e0a0"}]},
        {"name": "TankB", "position": [30, 3, 90], "scale": [1.8, 18, 1.8],
         "components": [{"type": "GlowRenderer", "color": "#5ff2e0a0"}]})";
    const char* kinds[] = {"Shark", "BigShark", "Dolphin", "Orca", "HumpbackWhale"};
    for (int i = 0; i < kCreatures; ++i) {
        const int x = (i * 37) % 120 - 60, y = 2 + (i * 13) % 20, z = (i * 53) % 140 - 10;
        objects += R"(, {"name": "Fish)" + std::to_string(i) + R"(", "position": [)" +
                   std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) +
                   R"(], "rotation": [0, )" + std::to_string((i * 71) % 360) +
                   R"(, 0], "components": [{"type": "MeshRenderer", "mesh": ")" + kinds[i % 5] +
                   R"("}]})";
    }
    objects += R"(, {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"name": "Air", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
           "anchoredPosition": [20, 20], "sizeDelta": [300, 28]}, {"type": "Image", "sprite": "bar_fill", "color": "#30e0a0",
           "fillMethod": "Horizontal", "fillAmount": 0.7}]},
        {"name": "Kills", "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
           "anchoredPosition": [-20, 20], "sizeDelta": [300, 50]}, {"type": "Text", "text": "Creatures left: 25", "fontSize": 32}]},
        {"name": "Fire", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
           "anchoredPosition": [-30, -30], "sizeDelta": [120, 120]}, {"type": "Image", "sprite": "fire"}, {"type": "TouchKeyButton"}]},
        {"name": "Stick", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0.4, 1],
           "sizeDelta": [0, 0]}, {"type": "TouchStick"}]}]})";
    return R"({"objects": [)" + objects + "]}";
}

class TextScene : public SceneSource {
public:
    TextScene(ContentLibrary& library, std::string text)
        : library_(library), text_(std::move(text)) {}
    bool BuildScene(std::string_view name, SceneManager&,
                    std::vector<SceneObject*>& roots) override {
        std::vector<std::string> errors;
        const bool ok = library_.BuildFromText("Hunting500.json", text_, roots, errors);
        for (const std::string& e : errors) Log::Error(e);
        return ok;
    }

private:
    ContentLibrary& library_;
    std::string text_;
};

// The CPU time of every thread of the process so far: the software driver shades on threads of
// its own, so this shows the work of a frame where a busy machine stretches its wall time.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Draws frames until the driver has compiled every variant of the programs the scene needs (and
// the models and buffers are built): a compile shows as a frame far slower than the usual, so
// warming up ends after kSteadyFrames frames in a row none of which is. Returns the frames drawn.
template <class DrawFrame>
int WarmUp(DrawFrame&& drawFrame) {
    constexpr int kSteadyFrames = 20;
    constexpr int kMostFrames = 400;
    constexpr double kSlowFactor = 1.5;
    double fastest = drawFrame();
    int steady = 0;
    int drawn = 1;
    while (steady < kSteadyFrames && drawn < kMostFrames) {
        const double seconds = drawFrame();
        ++drawn;
        steady = seconds > kSlowFactor * fastest ? 0 : steady + 1;
        fastest = std::min(fastest, seconds);
    }
    return drawn;
}

void BM_DrawHuntingScene500Creatures(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    GlWindow window;
    WindowOptions wo;
    wo.width = kWidth;
    wo.height = kHeight;
    wo.hidden = true;
    wo.resizable = false;
    wo.vsync = false;
    if (!window.Open(wo)) {
        state.SkipWithError("no OpenGL ES 3.0 context (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    RuntimeOptions ro;
    ro.typeRegistrations = {RegisterGameTypes};
    ro.memoryStore = true;
    ro.contentDir = DEEPREEF_BENCH_CONTENT_DIR;
    Runtime runtime(ro);
    TextScene source(runtime.content(), HuntingSceneText());
    runtime.scenes().SetSceneSource(&source);
    if (!runtime.scenes().LoadSceneNow("Hunting500")) {
        state.SkipWithError("the bench scene does not load");
        return;
    }
    Screen::Resize(kWidth, kHeight, ScreenOrientation::LandscapeLeft);
    Renderer renderer;
    if (!renderer.Init()) {
        state.SkipWithError("the renderer does not start");
        return;
    }
    std::vector<Transform*> swimmers;
    for (MeshRenderer* r : MeshRenderer::Running()) {
        if (r->object().name().rfind("Fish", 0) == 0) swimmers.push_back(&r->transform());
    }
    const auto drawFrame = [&] {
        for (std::size_t i = 0; i < swimmers.size(); ++i) {
            swimmers[i]->SetPosition(swimmers[i]->position() + swimmers[i]->forward() * 0.05f);
        }
        const auto start = std::chrono::steady_clock::now();
        renderer.Draw(runtime.context(), kWidth, kHeight);
        Renderer::Finish();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const int warmUpFrames = WarmUp(drawFrame);
    std::vector<double> frames;
    frames.reserve(4096);
    TellDriverAllocationsApart(true);
    const std::uint64_t allocsBefore = AllocationCount();
    const std::uint64_t driverAllocsBefore = DriverAllocationCount();
    const double cpuBefore = ProcessCpuSeconds();
    long drawn = 0;
    int mostDrawCalls = 0;
    for (auto _ : state) {
        const double seconds = drawFrame();
        mostDrawCalls = std::max(mostDrawCalls, renderer.lastFrame().drawCalls);
        state.SetIterationTime(seconds);
        if (frames.size() < frames.capacity()) frames.push_back(seconds);
        ++drawn;
    }
    const std::uint64_t driverAllocsDuring = DriverAllocationCount() - driverAllocsBefore;
    TellDriverAllocationsApart(false);
    const std::uint64_t allocsDuring = AllocationCount() - allocsBefore - driverAllocsDuring;
    const double cpuDuring = ProcessCpuSeconds() - cpuBefore;
    if (const char* picture = std::getenv("DEEPREEF_BENCH_PICTURE")) {
        std::vector<std::uint8_t> rgba;
        Renderer::ReadPixels(kWidth, kHeight, rgba);
        if (!WritePng(picture, kWidth, kHeight, rgba))
            state.SkipWithError("cannot write the picture");
    }
    std::sort(frames.begin(), frames.end());
    const RenderStats& s = renderer.lastFrame();
    state.counters["median_ms"] = frames.empty() ? 0 : 1000 * frames[frames.size() / 2];
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["most_draw_calls"] = mostDrawCalls;
    state.counters["models_drawn"] = s.instances;
    state.counters["models_culled"] = s.culled;
    state.counters["triangles"] = s.triangles;
    state.counters["at_full"] = s.instancesAtDetail[0];
    state.counters["at_middle"] = s.instancesAtDetail[1];
    state.counters["at_far"] = s.instancesAtDetail[2];
    state.counters["at_tiny"] = s.instancesAtDetail[3];
    state.counters["cpu_ms_all_threads"] =
        drawn > 0 ? 1000 * cpuDuring / static_cast<double>(drawn) : 0;
    state.counters["gl_errors"] = renderer.totalGlErrors();
    state.counters["warm_up_frames"] = warmUpFrames;
    const auto perFrame = [drawn](std::uint64_t n) {
        return drawn > 0 ? static_cast<double>(n) / static_cast<double>(drawn) : 0;
    };
    state.counters["allocs"] = perFrame(allocsDuring);
    state.counters["driver_allocs"] = perFrame(driverAllocsDuring);
}
BENCHMARK(BM_DrawHuntingScene500Creatures)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace
}  // namespace deepreef::bench

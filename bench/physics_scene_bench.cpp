// The physics step of a running scene: 1,000 sphere triggers and 1,000 bodies drifting through
// the hunting volume, each step moving the collision world to the objects' transforms, stepping
// it and delivering the events to components; with heap allocations per step.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "game_modules.h"
#include "platform/log/log.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/heightfield_collider.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/world.h"

namespace deepreef::bench {
namespace {

// Counts what a trigger hears, as a creature's attack range would.
class EventCounter : public Component {
public:
    // One count shared by the components of all 1,000 triggers. It outlives a benchmark run, so it
    // has to be set back to zero before each measurement.
    static inline std::uint64_t heard = 0;
    void OnTriggerEnter(Collider&) override { ++heard; }
    void OnTriggerStay(Collider&) override { ++heard; }
    void OnTriggerExit(Collider&) override { ++heard; }
};

constexpr vec3 kVolume{200, 60, 200};

// Builds the swarm out of scene objects, so that a step passes through transforms and component
// callbacks. The runtime must exist before the first object is created, and `movers_` keeps plain
// pointers to the objects, which hold only as long as the runtime lives and nothing destroys them.
class SceneSwarm {
public:
    explicit SceneSwarm(bool withSeabed) : random_(7) {
        Log::SetStderrEnabled(false);
        RuntimeOptions options;
        options.typeRegistrations = {RegisterGameTypes, [](TypeRegistry& types) {
                                         types.Register<EventCounter>("BenchEventCounter");
                                     }};
        options.memoryStore = true;
        options.contentDir = DEEPREEF_BENCH_CONTENT_DIR;
        runtime_ = std::make_unique<Runtime>(options);
        if (withSeabed) {
            SceneObject* seabed = World::CreateObject("Seabed");
            // Position and collider are set while the object is inactive, so it comes to life
            // complete.
            seabed->SetActive(false);
            seabed->transform().SetPosition({100, -4, 100});
            seabed->AddComponent<HeightfieldCollider>();
            seabed->SetActive(true);
        }
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int k = 0; k < 2000; ++k) {
            const bool trigger = k < 1000;
            SceneObject* o = World::CreateObject((trigger ? "Range" : "Body") + std::to_string(k));
            // Inactive until its last setting is made: the trigger flag and the sizes are assigned
            // after AddComponent, and an active object would exist for a moment with the default
            // values at another place.
            o->SetActive(false);
            o->transform().SetPosition(kVolume * vec3(unit(random_), unit(random_), unit(random_)));
            const float radius = 0.5f + unit(random_);
            if (trigger) {
                auto* sphere = o->AddComponent<SphereCollider>();
                sphere->isTrigger = true;
                sphere->radius = radius;
                o->AddComponent<EventCounter>();
            } else {
                o->AddComponent<RigidBody>();
                // Even bodies are spheres and odd ones capsules, 500 of each.
                if (k % 2 == 0) {
                    o->AddComponent<SphereCollider>()->radius = radius;
                } else {
                    auto* capsule = o->AddComponent<CapsuleCollider>();
                    capsule->radius = 0.5f * radius;
                    // With radius 1 the capsule is 3 high and 0.5 in radius.
                    capsule->height = 3 * radius;
                }
            }
            o->SetActive(true);
            movers_.push_back(
                {o, (vec3(unit(random_), unit(random_), unit(random_)) - 0.5f) * 0.4f});
        }
    }

    void Move() {
        for (Mover& m : movers_) {
            vec3 p = m.object->transform().position() + m.velocity;
            for (int axis = 0; axis < 3; ++axis) {
                // Tests the position after the move and turns the velocity for the next one. The
                // point past the wall is still written: 60.1 on the y axis stays for one step,
                // then the reversed velocity brings it back inside.
                if (p[axis] < 0 || p[axis] > kVolume[axis]) m.velocity[axis] = -m.velocity[axis];
            }
            m.object->transform().SetPosition(p);
        }
    }

    void Step() {
        // The physics is handed the running time, not the length of a step, so the sum is kept
        // between calls: 0.02, then 0.04, and so on.
        time_ += 0.02;
        runtime_->physics().Step(time_);
    }

private:
    struct Mover {
        SceneObject* object;
        vec3 velocity;
    };

    std::unique_ptr<Runtime> runtime_;
    std::vector<Mover> movers_;
    std::mt19937 random_;
    double time_ = 0;
};

void BM_PhysicsSceneStep(benchmark::State& state) {
    SceneSwarm swarm(state.range(0) != 0);
    // Twenty untimed rounds let the first contacts and the allocations of the opening steps pass
    // before anything is counted.
    for (int k = 0; k < 20; ++k) {
        swarm.Move();
        swarm.Step();
    }
    // Drops what the warm-up rounds heard, so that events/step covers the timed loop alone.
    EventCounter::heard = 0;
    const std::uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        // Pausing stops just the clock. Allocations made inside Move still fall between the two
        // readings of the count and are part of allocs/step.
        state.PauseTiming();
        swarm.Move();
        state.ResumeTiming();
        swarm.Step();
    }
    // Read before the counters are filled in, since adding an entry to `state.counters` allocates
    // too.
    const std::uint64_t allocations = AllocationCount() - allocationsBefore;
    state.counters["events/step"] = benchmark::Counter(static_cast<double>(EventCounter::heard),
                                                       benchmark::Counter::kAvgIterations);
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsSceneStep)->ArgName("seabed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace deepreef::bench

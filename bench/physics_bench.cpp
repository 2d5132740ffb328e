/*
 * Measures a collision world on its own, with no runtime or scene around it: stepping it, moving
 * its shapes and then stepping, casting rays, and pushing a sphere out of what it overlaps. Each
 * benchmark builds a Swarm, which owns the world, the movers and a random generator with a fixed
 * seed. Move hands the new shapes to the world and Step then works on them, so they run in that
 * order. The two query benchmarks draw their inputs from the swarm's generator before the timed
 * loop and leave the swarm standing still.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/physics/collision_world.h"

namespace deepreef::physics {
namespace {

// The volume the hunting scene's creatures swim in, and its seabed just below.
constexpr glm::vec3 kVolumeMin{0, 0, 0};
constexpr glm::vec3 kVolumeMax{200, 60, 200};

Heightfield Seabed() {
    Heightfield field;
    field.origin = {0, -2, 0};
    field.cellX = field.cellZ = 2.0f;
    // 101 points 2 units apart make 100 cells, 200 units in all: the width and depth of the
    // volume.
    field.columns = field.rows = 101;
    for (int j = 0; j < field.rows; ++j) {
        for (int i = 0; i < field.columns; ++i) {
            // Columns vary fastest, so point (i, j) lands at index j * 101 + i; (3, 2) is number
            // 205.
            field.heights.push_back(1.5f * std::sin(i * 0.3f) * std::cos(j * 0.2f));
        }
    }
    return field;
}

// 1,000 sphere triggers and 1,000 bodies (spheres and upright capsules) drifting through the
// volume and bouncing off its walls, optionally over a seabed.
class Swarm {
public:
    explicit Swarm(bool withSeabed) : random_(99) {
        if (withSeabed) world_.Add({Seabed()});
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int k = 0; k < 2000; ++k) {
            Mover m;
            m.position = kVolumeMin + (kVolumeMax - kVolumeMin) *
                                          glm::vec3(unit(random_), unit(random_), unit(random_));
            // Each component lies between -0.2 and 0.2 units per Move, so a mover shifts by less
            // than its smallest radius, 0.5, at a time.
            m.velocity = (glm::vec3(unit(random_), unit(random_), unit(random_)) - 0.5f) * 0.4f;
            m.radius = 0.5f + unit(random_);
            m.trigger = k < 1000;
            // Triggers are all spheres. Of the 1,000 bodies the even ones become capsules, which
            // gives 500 of each shape.
            m.capsule = !m.trigger && k % 2 == 0;
            m.id = world_.Add(
                {ShapeOf(m), 0, m.trigger, !m.trigger, true, static_cast<std::uint64_t>(k)});
            movers_.push_back(m);
        }
        // One step here takes in all the new shapes at once, so that work is not part of the first
        // measured step or query.
        world_.Step();
    }

    void Move() {
        for (Mover& m : movers_) {
            m.position += m.velocity;
            for (int axis = 0; axis < 3; ++axis) {
                if (m.position[axis] < kVolumeMin[axis] || m.position[axis] > kVolumeMax[axis]) {
                    // Only the velocity turns; the position is not clamped. A mover at 199.9 with
                    // velocity 0.2 goes to 200.1, turns, and is back at 199.9 after the next Move.
                    m.velocity[axis] = -m.velocity[axis];
                }
            }
            world_.SetShape(m.id, ShapeOf(m));
        }
    }

    CollisionWorld& world() { return world_; }
    std::mt19937& random() { return random_; }

private:
    struct Mover {
        ColliderId id;
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float radius = 1.0f;
        bool trigger = false;
        bool capsule = false;
    };

    static Shape ShapeOf(const Mover& m) {
        if (!m.capsule) return Sphere{m.position, m.radius};
        // The segment reaches one radius up and down and the caps have half of it: radius 1 gives
        // a segment 2 long with caps of 0.5, so 3 from end to end.
        const glm::vec3 half(0, m.radius, 0);
        return Capsule{m.position - half, m.position + half, m.radius * 0.5f};
    }

    CollisionWorld world_;
    std::vector<Mover> movers_;
    std::mt19937 random_;
};

void BM_PhysicsStep(benchmark::State& state) {
    Swarm swarm(state.range(0) != 0);
    std::size_t events = 0;
    for (auto _ : state) {
        // Moving the shapes stays off the clock here; BM_PhysicsMoveAndStep times both together.
        state.PauseTiming();
        swarm.Move();
        state.ResumeTiming();
        swarm.world().Step();
        events += swarm.world().Events().size();
    }
    state.counters["events/step"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep)->ArgName("seabed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The pose update the scene layer makes before every step, plus the step.
void BM_PhysicsMoveAndStep(benchmark::State& state) {
    Swarm swarm(true);
    for (auto _ : state) {
        swarm.Move();
        swarm.world().Step();
        benchmark::DoNotOptimize(swarm.world().Events().data());
    }
}
BENCHMARK(BM_PhysicsMoveAndStep)->Unit(benchmark::kMicrosecond);

// Aiming rays of up to 100 units from anywhere in the swarm, in any direction.
void BM_PhysicsRaycast(benchmark::State& state) {
    Swarm swarm(true);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<glm::vec3> origins;
    std::vector<glm::vec3> directions;
    for (int k = 0; k < 1024; ++k) {
        origins.push_back(kVolumeMax * glm::vec3(unit(swarm.random()), unit(swarm.random()),
                                                 unit(swarm.random())));
        directions.push_back(
            glm::vec3(unit(swarm.random()), unit(swarm.random()), unit(swarm.random())) - 0.5f);
    }
    std::size_t next = 0;
    std::size_t hits = 0;
    for (auto _ : state) {
        // The 1,024 prepared rays are used in turn and start over, so no random numbers are drawn
        // while the clock runs.
        const std::size_t k = next++ % origins.size();
        hits += swarm.world().Raycast(origins[k], directions[k], 100.0f, kAllLayers).has_value();
    }
    state.counters["hit rate"] =
        benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsRaycast);

// A character pushed out of the seabed and the bodies around it.
void BM_PhysicsResolveSphere(benchmark::State& state) {
    Swarm swarm(true);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<glm::vec3> centres;
    for (int k = 0; k < 1024; ++k) {
        // Heights run from -1 to 2, around the volume's floor at 0, which keeps the spheres close
        // to the seabed.
        centres.push_back({unit(swarm.random()) * 200.0f, unit(swarm.random()) * 3.0f - 1.0f,
                           unit(swarm.random()) * 200.0f});
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            swarm.world().ResolveSphere(centres[next++ % centres.size()], 0.8f, kAllLayers));
    }
}
BENCHMARK(BM_PhysicsResolveSphere);

}  // namespace
}  // namespace deepreef::physics

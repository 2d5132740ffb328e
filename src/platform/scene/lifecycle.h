// The component lifecycle of one runtime's objects: creation when an object first becomes active
// in the scene, enable and disable as objects and components switch, the queue of components
// waiting for their start, and the lists of running components for each per-frame phase (only
// types that override a phase's callback are listed for it). Lists are compacted after a pass, so
// components enrolled or dropped while a phase runs never disturb its iteration.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/handles/runtime_context.h"
#include "platform/scene/scene_object.h"

namespace deepreef {

enum class Phase { Update = 0, LateUpdate = 1, PhysicsStep = 2 };
inline constexpr std::size_t kPhaseCount = 3;

class Lifecycle {
public:
    explicit Lifecycle(const HandleTables& handles);
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // `root`'s active flag (or its place in the hierarchy) changed: works out the new state of
    // the whole subtree, then runs creation, enable and disable object by object in hierarchy
    // order.
    void OnActiveChanged(SceneObject& root);
    void OnComponentEnabledChanged(Component& c);
    void OnComponentAdded(Component& c);

    // Starts the components waiting for their start (and those that these starts create).
    void RunStarts();
    void RunPhase(Phase phase);
    void ForgetStarts() { startQueue_.clear(); }

private:
    void Activate(SceneObject& o);
    void Deactivate(SceneObject& o);
    void StartRunning(Component& c);
    void StopRunning(Component& c);
    void Enrol(Component& c);
    void Unenrol(Component& c);
    // Closes the gaps of a list that has some (never while a phase runs).
    void Compact(Phase phase);
    [[nodiscard]] bool Alive(Handle component) const {
        return handles_.components.Get(component) != nullptr;
    }

    struct PhaseList {
        std::vector<Component*> running;
        bool dirty = false;  // holds gaps left by components that stopped
    };

    const HandleTables& handles_;
    std::array<PhaseList, kPhaseCount> phases_;
    int iterating_ = 0;
    std::vector<Handle> startQueue_;
    // The objects whose state OnActiveChanged changed, for its callbacks to run on. Calls made
    // from those callbacks stack theirs above and take them off again, so one buffer, reserved
    // up front and grown only by the largest subtree switched, serves every call.
    std::vector<ObjectRef> changed_;
};

}  // namespace deepreef

// The scene's side of physics: the colliders and bodies that run, the collision world they live
// in, the physics step that moves that world to the objects' transforms and dispatches its
// events to components, and the queries in terms of colliders and objects. One per runtime.
//
// Events. A step's trigger enter, stay and exit and contact start go to the running components of
// both colliders' objects, each told the other collider. Pairs of colliders on one body report
// nothing. When a collider stops running (disabled, its object deactivated or destroyed) its
// trigger pairs exit at once, while both colliders still exist: the other side is told, and so is
// its own side if its object is still active (a deactivated or destroyed side gets nothing). No
// callback is ever handed a destroyed collider, and a pair never exits without having entered.
//
// Colliders without a body that no body can meet (a crowd of creatures far from the diver) are
// left as they were at a step: their shapes are brought up to date only once a body comes within
// their reach, or a query looks where they may be (which then sees them where they are at the
// query). Events are as if every shape had been brought up to date.
//
// Nothing allocates per step once the buffers have grown to the scene.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/handles/handle.h"
#include "platform/physics/collision_world.h"
#include "platform/physics/index_set.h"
#include "platform/physics/physics.h"

namespace deepreef {

class Collider;
class RigidBody;
class SceneObject;

class PhysicsScene {
public:
    PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // --- From the components -------------------------------------------------------------------
    // The collider started running: it joins the world with its current shape. A later change of
    // its trigger flag takes effect at the next step (as if it left and came back).
    void Register(Collider& collider);
    // The collider stops running: it leaves the world and its trigger pairs exit at once.
    void Unregister(Collider& collider);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    // A body at `root` started or stopped running: the colliders of that tree find their body
    // again.
    void RefreshBodies(SceneObject& root);

    // --- The frame ------------------------------------------------------------------------------
    // One fixed step at game time `now`: measures the bodies' velocities, moves the world to the
    // transforms, steps it and dispatches its events.
    void Step(double now);
    // Moves the world to the transforms: every collider with a body, and those without one that
    // a body may meet.
    void SyncTransforms();

    // --- Queries (see physics.h)
    // ------------------------------------------------------------------
    [[nodiscard]] bool Raycast(vec3 origin, vec3 direction, float maxDistance,
                               std::uint32_t layerMask, RaycastHit& hit);
    [[nodiscard]] vec3 ResolveSphere(vec3 center, float radius, std::uint32_t layerMask,
                                     const SceneObject* ignore);
    [[nodiscard]] physics::Capsule ResolveCapsule(const physics::Capsule& capsule,
                                                  std::uint32_t layerMask,
                                                  const SceneObject* ignore);
    void OverlapSphere(vec3 center, float radius, std::uint32_t layerMask,
                       std::vector<Collider*>& out);

    std::size_t colliderCount() const { return entries_.size() - freeSlots_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }
    const physics::CollisionWorld& world() const { return world_; }

private:
    struct Entry {
        Collider* collider = nullptr;  // null: a free slot
        physics::ColliderId id;
        std::uint32_t serial = 0;  // bumped at each registration; part of the user value
        Handle body;               // the RigidBody component it moves with, if any
        int layer = 0;
        bool isTrigger = false;
        bool stale = false;  // its shape in the world may lag behind its transform
    };

    // Which sides of a pair's event still count the pair as overlapping.
    struct LiveSides {
        bool first = false;
        bool second = false;
    };

    static std::uint64_t UserOf(std::uint32_t slot, std::uint32_t serial);
    // Adds the entry's collider to the world as it is now.
    void AddToWorld(std::uint32_t slot);
    // The registered collider a user value names, or null once it stopped or restarted.
    Collider* Find(std::uint64_t user) const;
    const Entry& EntryOf(const Collider& collider) const;
    static Handle BodyOf(const SceneObject& object);
    void SetBody(std::uint32_t slot, Handle body);
    // Brings the trigger flag and the layer of the entry's collider over to the world; false when
    // that re-added the collider (its shape is current then).
    bool SyncSettings(std::uint32_t slot);
    void PushShape(std::uint32_t slot);
    // The bounds of every collider with a body: no pair forms outside them.
    std::optional<physics::Aabb> BodyReach() const;
    bool MayMeet(const Entry& entry, const physics::Aabb& area) const;
    // Brings up to date the stale colliders in the mask that may lie in `region` (anywhere when
    // null), before a query looks there.
    void RefreshStale(const physics::Aabb* region, std::uint32_t layerMask);
    static bool SameBody(Handle a, Handle b) { return !a.empty() && a == b; }

    void Dispatch();
    void DeliverStepEvent(const physics::PairEvent& event, Collider& self, Collider& other);
    LiveSides Live(std::size_t eventIndex, physics::PairEventKind kind) const;
    void ExitPairsOf(Collider& leaving, std::uint64_t user, Handle body);
    void DeliverExit(Collider& self, Collider& other);

    // Runs `query` with the solid colliders of `ignore`'s body (or of `ignore` alone) left out.
    template <class Query>
    auto WithoutIgnored(const SceneObject* ignore, Query&& query);

    physics::CollisionWorld world_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> slotByWorldIndex_;  // the world's collider index -> our slot
    std::vector<RigidBody*> bodies_;
    physics::IndexSet slotsWithBodies_;  // the entries a query may leave out for a body
    physics::IndexSet staleSlots_;
    std::uint32_t staleLayers_ = 0;               // a bit for each layer with stale entries
    std::vector<physics::ColliderId> suspended_;  // left out of one query
    std::vector<physics::ColliderId> overlapIds_;

    // Progress through the last step's events while they are delivered: events before
    // `started_ - 1` are delivered to both sides; event `started_ - 1` to `sidesStarted_` sides.
    std::size_t started_ = 0;
    int sidesStarted_ = 2;
};

}  // namespace deepreef

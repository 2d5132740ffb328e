/*
 * Keeps the colliders in reusable slots and records which of them changed. An id pairs a slot
 * index with a generation, and Find checks both before a setter touches the slot. Changes to
 * shape, body or enabled state go through MarkMoved, which declares the grid's copy out of date
 * and lists the slot in moved_. A shape is checked, stored and normalised before its bounds are
 * taken, and an unusable one leaves the collider alive but marked invalid.
 */
#include "platform/physics/collision_world.h"

#include <string>
#include <type_traits>
#include <variant>

#include <glm/gtc/quaternion.hpp>

#include "platform/log/log.h"

namespace deepreef::physics {
namespace {

std::string Describe(std::uint64_t user) {
    return "collider (user " + std::to_string(user) + ")";
}

// Small drift in a box's rotation is allowed and taken out here.
template <class Solid>
void Normalise(Solid& shape) {
    if constexpr (std::is_same_v<Solid, Box>) shape.rotation = glm::normalize(shape.rotation);
}

}  // namespace

CollisionWorld::CollisionWorld(CollisionWorldSettings settings)
    : solids_(settings.cellSize, settings.maxCellsPerCollider) {
    // Room for a busy scene up front, so that steps and pose updates do not allocate.
    constexpr std::size_t kReserved = 4096;
    colliders_.reserve(kReserved);
    freeSlots_.reserve(kReserved);
    moved_.reserve(kReserved);
    removedSinceStep_.reserve(kReserved);
    previousPairs_.reserve(kReserved);
    currentPairs_.reserve(kReserved);
    events_.reserve(kReserved);
    bodyTriggers_.Reserve(kReserved);
    bodilessTriggers_.Reserve(kReserved);
}

ColliderId CollisionWorld::Add(ColliderDesc desc) {
    std::uint32_t index = 0;
    // A reused slot keeps the generation that Remove advanced, so the new id differs from the one
    // its former collider had.
    if (freeSlots_.empty()) {
        index = static_cast<std::uint32_t>(colliders_.size());
        colliders_.emplace_back();
    } else {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    }
    // Taken only after emplace_back, which may move the whole vector.
    Collider& collider = colliders_[index];
    // Set before the layer and shape, whose error messages name the collider by this value.
    collider.user = desc.user;
    collider.alive = true;
    collider.isTrigger = desc.isTrigger;
    collider.hasBody = desc.hasBody;
    collider.enabled = desc.enabled;
    AssignLayer(collider, desc.layer);
    AssignShape(index, std::move(desc.shape));
    return {index, collider.generation};
}

void CollisionWorld::Remove(ColliderId id) {
    Collider* collider = Find(id, "Remove");
    if (collider == nullptr) return;
    collider->alive = false;
    collider->shape = Sphere{};  // lets go of heightfield samples
    collider->shapeValid = false;
    // Makes the old id stale at once. The count wraps from 0xffffffff to 1 because generation 0
    // never names a collider.
    collider->generation = collider->generation == 0xffffffffu ? 1 : collider->generation + 1;
    // The slot does not go straight to freeSlots_: an Add before the next Step must not take it
    // while its exit events are still due.
    removedSinceStep_.push_back(id.index);
    MarkMoved(id.index);
}

void CollisionWorld::SetShape(ColliderId id, Shape shape) {
    if (Find(id, "SetShape") != nullptr) AssignShape(id.index, std::move(shape));
}

void CollisionWorld::SetShape(ColliderId id, const Sphere& sphere) {
    if (Find(id, "SetShape") != nullptr) AssignShape(id.index, sphere);
}

void CollisionWorld::SetShape(ColliderId id, const Box& box) {
    if (Find(id, "SetShape") != nullptr) AssignShape(id.index, box);
}

void CollisionWorld::SetShape(ColliderId id, const Capsule& capsule) {
    if (Find(id, "SetShape") != nullptr) AssignShape(id.index, capsule);
}

void CollisionWorld::SetEnabled(ColliderId id, bool enabled) {
    Collider* collider = Find(id, "SetEnabled");
    // Setting the same value again is not a change, so it adds nothing to moved_.
    if (collider == nullptr || collider->enabled == enabled) return;
    collider->enabled = enabled;
    MarkMoved(id.index);
}

void CollisionWorld::SetHasBody(ColliderId id, bool hasBody) {
    Collider* collider = Find(id, "SetHasBody");
    if (collider == nullptr || collider->hasBody == hasBody) return;
    // Having a body decides whether a solid leads in the grid and which trigger set a trigger
    // belongs to, so the collider has to be sorted again.
    collider->hasBody = hasBody;
    MarkMoved(id.index);
}

void CollisionWorld::SetLayer(ColliderId id, int layer) {
    // The grid stores no layers, so a new layer does not mark the collider as moved.
    if (Collider* collider = Find(id, "SetLayer")) AssignLayer(*collider, layer);
}

bool CollisionWorld::Contains(ColliderId id) const {
    return id.index < colliders_.size() && colliders_[id.index].alive &&
           colliders_[id.index].generation == id.generation;
}

std::optional<Aabb> CollisionWorld::Bounds(ColliderId id) const {
    if (!Contains(id) || !colliders_[id.index].shapeValid) return std::nullopt;
    return colliders_[id.index].bounds;
}

CollisionWorld::Collider* CollisionWorld::Find(ColliderId id, const char* operation) {
    // The pointer leads into colliders_, so it must not be kept across an Add, which may grow the
    // vector.
    if (Contains(id)) return &colliders_[id.index];
    Log::Error(std::string("physics: ") + operation + " on collider " + std::to_string(id.index) +
               "/" + std::to_string(id.generation) + ", which was removed or never added; ignored");
    return nullptr;
}

void CollisionWorld::AssignShape(std::uint32_t index, Shape shape) {
    // The visited value has its concrete type, which matches the template better than the Shape
    // overload, so this does not call itself again.
    std::visit([&](auto&& held) { AssignShape(index, std::move(held)); }, std::move(shape));
}

// Overwrites a shape of the same kind in place.
template <class Solid>
void CollisionWorld::AssignShape(std::uint32_t index, Solid&& shape) {
    using Kind = std::decay_t<Solid>;
    Collider& collider = colliders_[index];
    const std::string_view problem = ShapeProblem(shape);
    collider.shapeValid = problem.empty();
    if (collider.shapeValid) {
        // Null when the collider holds another kind of shape, which emplace then replaces.
        Kind* held = std::get_if<Kind>(&collider.shape);
        if (held != nullptr) {
            *held = std::forward<Solid>(shape);
        } else {
            held = &collider.shape.emplace<Kind>(std::forward<Solid>(shape));
        }
        // Must come before BoundsOf, so that the bounds are those of the normalised box.
        Normalise(*held);
        collider.bounds = BoundsOf(*held);
    } else {
        // The former shape and bounds stay stored, but Bounds returns nothing while shapeValid is
        // false.
        Log::Error("physics: " + Describe(collider.user) + " has a " + std::string(problem) +
                   "; it collides with nothing until it gets a valid shape");
    }
    // Done for an unusable shape too, since the grid may still hold the collider with its former
    // bounds.
    MarkMoved(index);
}

void CollisionWorld::AssignLayer(Collider& collider, int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("physics: " + Describe(collider.user) + " has layer " + std::to_string(layer) +
                   ", outside 0-31; using layer 0");
        layer = 0;
    }
    // The unsigned 1 keeps the shift well defined up to layer 31; layer 5 gives 32.
    collider.layerBit = 1u << layer;
}

void CollisionWorld::MarkMoved(std::uint32_t index) {
    Collider& collider = colliders_[index];
    collider.inGrid = false;
    // Several changes between steps list the collider only once.
    if (!collider.inMoved) {
        collider.inMoved = true;
        moved_.push_back(index);
    }
}

}  // namespace deepreef::physics

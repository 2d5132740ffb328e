/*
 * Keeps game colliders and the collision world in step. Each registered collider holds a slot in
 * entries_, and slot and serial together travel through the world as the user value, so that
 * events and hits can be traced back or found outdated. Step measures the bodies, syncs shapes,
 * steps the world and then dispatches events to components. Bodiless colliders that no body can
 * meet are only marked stale, and queries bring the relevant ones up to date before asking the
 * world. Callbacks may stop colliders during dispatch, so progress counters tell Unregister which
 * exits are still owed.
 */
#include "platform/physics/physics_scene.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"

namespace deepreef {
namespace {

using physics::PairEvent;
using physics::PairEventKind;

constexpr std::size_t kReservedColliders = 4096;

// The world's mask bit of a layer; the world files a layer outside 0-31 under 0.
std::uint32_t LayerMaskBit(int layer) {
    return layer >= 0 && layer <= 31 ? 1u << layer : 1u;
}

bool Touches(const physics::Sphere& sphere, const physics::Aabb& box) {
    const vec3 nearest = glm::clamp(sphere.center, box.min, box.max);
    const vec3 away = sphere.center - nearest;
    // Written so that a radius or centre that is not a number counts as touching.
    return !(glm::dot(away, away) > sphere.radius * sphere.radius);
}

// Calls the callback of `kind` on one component.
void Notify(Component& c, PairEventKind kind, Collider& other) {
    switch (kind) {
        case PairEventKind::TriggerEnter:
            c.OnTriggerEnter(other);
            break;
        case PairEventKind::TriggerStay:
            c.OnTriggerStay(other);
            break;
        case PairEventKind::TriggerExit:
            c.OnTriggerExit(other);
            break;
        case PairEventKind::ContactStart:
            c.OnContactStart({&other, &other.object()});
            break;
    }
}

// Tells the running components of `self`'s object about `other`, while `stillValid()` holds;
// callbacks may deactivate or destroy anything.
template <class StillValid>
void Deliver(Collider& self, PairEventKind kind, Collider& other, StillValid&& stillValid) {
    SceneObject& object = self.object();
    if (!object.activeInHierarchy()) return;
    // A callback may destroy the object, so this reference is taken before the first one and asked
    // before the object is touched again.
    const ObjectRef alive = object.ref();
    // Size and element are read anew each round because callbacks may add or remove components.
    for (std::size_t k = 0; k < object.components().size(); ++k) {
        Component& c = *object.components()[k];
        if (!c.isActiveAndEnabled()) continue;
        Notify(c, kind, other);
        if (!alive || !object.activeInHierarchy() || !stillValid()) return;
    }
}

}  // namespace

PhysicsScene::PhysicsScene() {
    entries_.reserve(kReservedColliders);
    freeSlots_.reserve(kReservedColliders);
    bodies_.reserve(kReservedColliders);
    slotByWorldIndex_.reserve(kReservedColliders);
    slotsWithBodies_.Reserve(kReservedColliders);
    staleSlots_.Reserve(kReservedColliders);
    suspended_.reserve(16);
}

std::uint64_t PhysicsScene::UserOf(std::uint32_t slot, std::uint32_t serial) {
    // The serial fills the upper 32 bits and the slot the lower: slot 5 with serial 2 gives
    // 0x0000000200000005.
    return (std::uint64_t{serial} << 32) | slot;
}

Collider* PhysicsScene::Find(std::uint64_t user) const {
    const auto slot = static_cast<std::uint32_t>(user);
    const auto serial = static_cast<std::uint32_t>(user >> 32);
    if (slot >= entries_.size()) return nullptr;
    const Entry& entry = entries_[slot];
    // A reused slot has a newer serial and a freed one has no collider, so values from an earlier
    // occupant resolve to null.
    return entry.serial == serial ? entry.collider : nullptr;
}

const PhysicsScene::Entry& PhysicsScene::EntryOf(const Collider& collider) const {
    assert(collider.scene_ == this && collider.slot_ >= 0);
    return entries_[static_cast<std::size_t>(collider.slot_)];
}

Handle PhysicsScene::BodyOf(const SceneObject& object) {
    // The nearest running body wins, starting with the object itself; a disabled one is passed
    // over in favour of an ancestor's.
    for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
        const RigidBody* body = o->GetComponent<RigidBody>();
        if (body != nullptr && body->isActiveAndEnabled()) return body->handle();
    }
    return {};
}

void PhysicsScene::SetBody(std::uint32_t slot, Handle body) {
    // The handle and slotsWithBodies_ must agree, since SyncTransforms takes members of the set in
    // one loop and entries with an empty handle in the other; a mismatch would leave a collider
    // unsynced or sync it twice.
    entries_[slot].body = body;
    if (body.empty()) {
        slotsWithBodies_.Erase(slot);
    } else {
        slotsWithBodies_.Insert(slot);
    }
}

// --- Membership
// -----------------------------------------------------------------------------------

void PhysicsScene::Register(Collider& collider) {
    assert(collider.slot_ < 0);
    std::uint32_t slot = 0;
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Entry& entry = entries_[slot];
    // The new serial cuts off user values given to the slot's previous collider. It wraps from
    // 0xffffffff to 1, so a user value of 0 never names a registered collider.
    entry.serial = entry.serial == 0xffffffffu ? 1 : entry.serial + 1;
    entry.stale = false;
    entry.collider = &collider;
    // Set before AddToWorld, which reads the handle for hasBody.
    SetBody(slot, BodyOf(collider.object()));
    collider.scene_ = this;
    collider.slot_ = static_cast<int>(slot);
    AddToWorld(slot);
}

void PhysicsScene::AddToWorld(std::uint32_t slot) {
    Entry& entry = entries_[slot];
    Collider& collider = *entry.collider;
    entry.layer = collider.object().layer();
    entry.isTrigger = collider.isTrigger;
    physics::ColliderDesc desc;
    desc.layer = entry.layer;
    desc.isTrigger = entry.isTrigger;
    desc.hasBody = !entry.body.empty();
    desc.user = UserOf(slot, entry.serial);
    entry.id = world_.Add(desc);
    // World indices are not slots, so this table leads back from an id to its entry; OverlapSphere
    // depends on it.
    if (entry.id.index >= slotByWorldIndex_.size()) slotByWorldIndex_.resize(entry.id.index + 1);
    slotByWorldIndex_[entry.id.index] = slot;
    collider.PushShape(world_, entry.id, true);
    if (entry.stale) {
        entry.stale = false;
        staleSlots_.Erase(slot);
    }
}

void PhysicsScene::Unregister(Collider& collider) {
    if (collider.scene_ != this || collider.slot_ < 0) return;
    const auto slot = static_cast<std::uint32_t>(collider.slot_);
    Entry& entry = entries_[slot];
    // User value and body are copied before the entry is cleared, because ExitPairsOf needs them
    // to recognise the old pairs.
    const std::uint64_t user = UserOf(slot, entry.serial);
    const Handle body = entry.body;
    world_.Remove(entry.id);
    // From here on the collider's events and pairs no longer resolve, so the exits below go out
    // once even if their callbacks stop other colliders.
    entry.collider = nullptr;
    entry.id = {};
    entry.stale = false;
    staleSlots_.Erase(slot);
    SetBody(slot, {});
    // An exit callback may start a collider that takes this slot again; its new serial keeps the
    // two apart, and entry is not used after this point.
    freeSlots_.push_back(slot);
    collider.scene_ = nullptr;
    collider.slot_ = -1;
    ExitPairsOf(collider, user, body);
}

void PhysicsScene::AddBody(RigidBody& body) {
    if (body.slot_ >= 0) return;
    body.scene_ = this;
    body.slot_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&body);
    body.hasBaseline_ = false;
    RefreshBodies(body.object());
}

void PhysicsScene::RemoveBody(RigidBody& body) {
    if (body.scene_ != this || body.slot_ < 0) return;
    // The last body fills the gap: removing A from A, B, C leaves C, B. When the body is itself
    // the last, its slot_ is written twice, so the reset to -1 has to come after.
    RigidBody* last = bodies_.back();
    bodies_[static_cast<std::size_t>(body.slot_)] = last;
    last->slot_ = body.slot_;
    bodies_.pop_back();
    body.scene_ = nullptr;
    body.slot_ = -1;
    RefreshBodies(body.object());
}

void PhysicsScene::RefreshBodies(SceneObject& root) {
    for (const auto& component : root.components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (collider == nullptr || collider->scene_ != this || collider->slot_ < 0) continue;
        const auto slot = static_cast<std::uint32_t>(collider->slot_);
        const Handle body = BodyOf(root);
        if (body == entries_[slot].body) continue;
        SetBody(slot, body);
        world_.SetHasBody(entries_[slot].id, !body.empty());
    }
    for (SceneObject* child : root.children()) RefreshBodies(*child);
}

// --- The step
// -------------------------------------------------------------------------------------

void PhysicsScene::Step(double now) {
    for (RigidBody* body : bodies_) body->Measure(now);
    SyncTransforms();
    world_.Step();
    Dispatch();
}

void PhysicsScene::SyncTransforms() {
    // The colliders with bodies first: where they are now says where pairs can form.
    for (const std::uint32_t slot : slotsWithBodies_.members()) {
        if (SyncSettings(slot)) PushShape(slot);
    }
    // Relies on the shapes pushed above. When no collider with a body has bounds this is empty,
    // and the loop below pushes nothing and marks colliders stale.
    const std::optional<physics::Aabb> reach = BodyReach();
    staleLayers_ = 0;
    for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
        Entry& entry = entries_[slot];
        if (entry.collider == nullptr || !entry.body.empty() || !SyncSettings(slot)) continue;
        if (reach && MayMeet(entry, *reach)) {
            PushShape(slot);
            continue;
        }
        // Left for RefreshStale: the world keeps the old shape until a query or a later step needs
        // the new one.
        if (!entry.stale) {
            entry.stale = true;
            staleSlots_.Insert(slot);
        }
        staleLayers_ |= LayerMaskBit(entry.layer);
    }
}

bool PhysicsScene::SyncSettings(std::uint32_t slot) {
    Entry& entry = entries_[slot];
    if (entry.collider->isTrigger != entry.isTrigger) {
        // Its old pairs exit (or simply end) and its new ones begin at this step.
        world_.Remove(entry.id);
        // The serial stays the same, so events already reported for the old id still resolve to
        // this collider. AddToWorld also pushes the shape, hence false: the caller has nothing
        // left to push.
        AddToWorld(slot);
        return false;
    }
    const int layer = entry.collider->object().layer();
    if (layer != entry.layer) {
        entry.layer = layer;
        world_.SetLayer(entry.id, layer);
    }
    return true;
}

void PhysicsScene::PushShape(std::uint32_t slot) {
    Entry& entry = entries_[slot];
    entry.collider->PushShape(world_, entry.id, false);
    if (entry.stale) {
        entry.stale = false;
        staleSlots_.Erase(slot);
    }
}

std::optional<physics::Aabb> PhysicsScene::BodyReach() const {
    std::optional<physics::Aabb> reach;
    for (const std::uint32_t slot : slotsWithBodies_.members()) {
        const std::optional<physics::Aabb> bounds = world_.Bounds(entries_[slot].id);
        // One box covers them all, gaps included: bounds of 0 to 1 and 100 to 101 on x give 0 to
        // 101, so a bodiless collider at 50 may be pushed as well.
        if (bounds) reach = reach ? physics::Union(*reach, *bounds) : *bounds;
    }
    return reach;
}

// Either where the collider is now or where the world still has it may lie in `area`.
bool PhysicsScene::MayMeet(const Entry& entry, const physics::Aabb& area) const {
    if (Touches(entry.collider->Reach(), area)) return true;
    // A collider that has left the area must still be pushed, or the world would go on finding it
    // at its old place.
    const std::optional<physics::Aabb> held = world_.Bounds(entry.id);
    return held && physics::Overlaps(*held, area);
}

void PhysicsScene::RefreshStale(const physics::Aabb* region, std::uint32_t layerMask) {
    // The bits were gathered by the last SyncTransforms and are not cleared as colliders are
    // refreshed, so a set bit may lead to nothing, while a mask that shares no bit spares the
    // walk.
    if ((staleLayers_ & layerMask) == 0) return;
    // Backwards: bringing one up to date moves the last member into its place.
    for (std::size_t i = staleSlots_.size(); i-- > 0;) {
        const std::uint32_t slot = staleSlots_.members()[i];
        const Entry& entry = entries_[slot];
        if ((LayerMaskBit(entry.layer) & layerMask) == 0) continue;
        if (region == nullptr || MayMeet(entry, *region)) PushShape(slot);
    }
}

void PhysicsScene::Dispatch() {
    const std::span<const PairEvent> events = world_.Events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const PairEvent event = events[i];
        // Earlier events now count as sent and later ones as unsent; with sidesStarted_ this lets
        // Live judge a pair when a callback stops a collider midway.
        started_ = i + 1;
        sidesStarted_ = 0;
        Collider* first = Find(event.userA);
        Collider* second = Find(event.userB);
        if (first == nullptr || second == nullptr ||
            SameBody(EntryOf(*first).body, EntryOf(*second).body)) {
            continue;
        }
        // Raised before the call, so that a collider stopped inside the callback is already
        // treated as told.
        sidesStarted_ = 1;
        DeliverStepEvent(event, *first, *second);
        if (Find(event.userA) != first || Find(event.userB) != second) continue;
        sidesStarted_ = 2;
        DeliverStepEvent(event, *second, *first);
    }
    // The last event may have ended in a continue with fewer sides counted; from here until the
    // next dispatch every event counts as sent.
    started_ = events.size();
    sidesStarted_ = 2;
}

void PhysicsScene::DeliverStepEvent(const PairEvent& event, Collider& self, Collider& other) {
    Deliver(self, event.kind, other,
            [&] { return Find(event.userA) != nullptr && Find(event.userB) != nullptr; });
}

PhysicsScene::LiveSides PhysicsScene::Live(std::size_t eventIndex, PairEventKind kind) const {
    // With started_ at 4 and sidesStarted_ at 1, event 2 has reached both sides, event 3 only its
    // first, and event 4 neither.
    const int sides = eventIndex + 1 < started_    ? 2
                      : eventIndex + 1 == started_ ? sidesStarted_
                                                   : 0;
    switch (kind) {
        case PairEventKind::TriggerEnter:
            // A side is owed an exit only once its enter has begun to go out.
            return {sides >= 1, sides >= 2};
        case PairEventKind::TriggerStay:
            return {true, true};
        case PairEventKind::TriggerExit:
            // The reverse of an enter: the pair is live for a side until its exit has begun.
            return {sides < 1, sides < 2};
        case PairEventKind::ContactStart:
            break;
    }
    return {};
}

// The last step's events say which pairs overlap: those that stay, those that entered (once the
// enter has gone out) and those whose exit has not gone out yet.
void PhysicsScene::ExitPairsOf(Collider& leaving, std::uint64_t user, Handle body) {
    const std::span<const PairEvent> events = world_.Events();
    const Ref<Collider> leavingRef(&leaving);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const PairEvent event = events[i];
        if (event.kind == PairEventKind::ContactStart) continue;
        const bool leavingFirst = event.userA == user;
        if (!leavingFirst && event.userB != user) continue;
        Collider* other = Find(leavingFirst ? event.userB : event.userA);
        // A null other was stopped earlier, and its own Unregister dealt with the pair. The
        // leaving body comes as an argument because its entry has already lost the handle.
        if (other == nullptr || SameBody(body, EntryOf(*other).body)) continue;
        const LiveSides live = Live(i, event.kind);
        const bool toOther = leavingFirst ? live.second : live.first;
        const bool toLeaving = leavingFirst ? live.first : live.second;
        const Ref<Collider> otherRef(other);
        if (toOther) DeliverExit(*other, leaving);
        // The exit callbacks of the other side may destroy either collider, so both references are
        // asked first.
        if (toLeaving && otherRef && leavingRef) DeliverExit(leaving, *other);
    }
}

void PhysicsScene::DeliverExit(Collider& self, Collider& other) {
    const Ref<Collider> otherRef(&other);
    // Validity is a live reference, not Find as in DeliverStepEvent, because the leaving collider
    // no longer resolves.
    Deliver(self, PairEventKind::TriggerExit, other, [&] { return static_cast<bool>(otherRef); });
}

// --- Queries
// --------------------------------------------------------------------------------------

bool PhysicsScene::Raycast(vec3 origin, vec3 direction, float maxDistance, std::uint32_t layerMask,
                           RaycastHit& hit) {
    const float length = glm::length(direction);
    if (std::isfinite(maxDistance) && length > 0.0f && std::isfinite(length)) {
        // The direction may have any length: (0,0,2) with a distance of 10 is scaled by 5 and ends
        // 10 units away. A negative distance counts as 0.
        const vec3 end = origin + direction * (std::max(0.0f, maxDistance) / length);
        const physics::Aabb segment{glm::min(origin, end), glm::max(origin, end)};
        RefreshStale(&segment, layerMask);
    } else {
        // No finite box fits an endless ray or a direction of zero or non-finite length, so every
        // stale collider in the mask is brought up to date.
        RefreshStale(nullptr, layerMask);
    }
    const std::optional<physics::RayHit> found =
        world_.Raycast(origin, direction, maxDistance, layerMask);
    if (!found) return false;
    Collider* collider = Find(found->user);
    if (collider == nullptr) return false;
    hit = {found->point, found->distance, found->normal, collider, &collider->object()};
    return true;
}

// The colliders left out are those of `ignore` itself and those moving with its body, found
// among the few entries with bodies rather than among every collider.
template <class Query>
auto PhysicsScene::WithoutIgnored(const SceneObject* ignore, Query&& query) {
    const auto suspend = [&](const Entry& entry) {
        if (entry.collider->isTrigger) return;
        world_.SetEnabled(entry.id, false);
        // Recorded so that the end re-enables just these. The list is shared scratch, so query
        // must not call WithoutIgnored again.
        suspended_.push_back(entry.id);
    };
    if (ignore != nullptr) {
        for (const auto& component : ignore->components()) {
            const auto* collider = dynamic_cast<const Collider*>(component.get());
            if (collider != nullptr && collider->scene_ == this && collider->slot_ >= 0) {
                suspend(EntryOf(*collider));
            }
        }
        const Handle body = BodyOf(*ignore);
        for (const std::uint32_t slot : slotsWithBodies_.members()) {
            const Entry& entry = entries_[slot];
            // Colliders on ignore itself were suspended above; leaving them out here keeps an id
            // from being listed twice.
            if (SameBody(entry.body, body) && &entry.collider->object() != ignore) suspend(entry);
        }
    }
    auto result = query();
    for (const physics::ColliderId id : suspended_) world_.SetEnabled(id, true);
    suspended_.clear();
    return result;
}

vec3 PhysicsScene::ResolveSphere(vec3 center, float radius, std::uint32_t layerMask,
                                 const SceneObject* ignore) {
    // Pushing out may travel further than the sphere: every stale collider in the mask counts.
    RefreshStale(nullptr, layerMask);
    return WithoutIgnored(ignore, [&] { return world_.ResolveSphere(center, radius, layerMask); });
}

physics::Capsule PhysicsScene::ResolveCapsule(const physics::Capsule& capsule,
                                              std::uint32_t layerMask, const SceneObject* ignore) {
    RefreshStale(nullptr, layerMask);
    return WithoutIgnored(ignore, [&] { return world_.ResolveCapsule(capsule, layerMask); });
}

void PhysicsScene::OverlapSphere(vec3 center, float radius, std::uint32_t layerMask,
                                 std::vector<Collider*>& out) {
    out.clear();
    const physics::Aabb area{center - vec3(radius), center + vec3(radius)};
    RefreshStale(&area, layerMask);
    world_.OverlapSphere({center, radius}, layerMask, overlapIds_);
    for (const physics::ColliderId id : overlapIds_) {
        if (id.index >= slotByWorldIndex_.size()) continue;
        const Entry& entry = entries_[slotByWorldIndex_[id.index]];
        // The table may still map an index to an entry that now has another id; comparing ids
        // keeps such a result out.
        if (entry.collider != nullptr && entry.id == id) out.push_back(entry.collider);
    }
}

}  // namespace deepreef

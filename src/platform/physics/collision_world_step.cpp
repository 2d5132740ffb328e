#include <algorithm>

#include "platform/physics/collision_world.h"
#include "platform/physics/overlap.h"

namespace deepreef::physics {

void CollisionWorld::Step() {
    UpdateBroadphase();
    FindPairs();
    ReportEvents();
    // Their exits are out: the slots can take new colliders.
    freeSlots_.insert(freeSlots_.end(), removedSinceStep_.begin(), removedSinceStep_.end());
    removedSinceStep_.clear();
}

void CollisionWorld::UpdateBroadphase() {
    for (const std::uint32_t index : moved_) {
        Collider& collider = colliders_[index];
        const bool live = collider.alive && collider.enabled && collider.shapeValid;
        collider.inGrid = live && !collider.isTrigger;
        collider.inMoved = false;
        if (collider.inGrid) {
            solids_.Set(index, collider.bounds, collider.hasBody);
        } else {
            solids_.Remove(index);
        }
        bodyTriggers_.Erase(index);
        bodilessTriggers_.Erase(index);
        if (live && collider.isTrigger) {
            (collider.hasBody ? bodyTriggers_ : bodilessTriggers_).Insert(index);
        }
    }
    moved_.clear();
}

// Each pair of overlapping bounds that may report is considered once: two solids, one with a body;
// a trigger with a body and any solid; a trigger without one and a solid with one.
void CollisionWorld::FindPairs() {
    currentPairs_.clear();
    solids_.ForEachOverlappingPair(
        [&](std::uint32_t first, std::uint32_t second) { ConsiderPair(first, second); });
    for (const std::uint32_t trigger : bodyTriggers_.members()) {
        solids_.ForEachOverlapping(colliders_[trigger].bounds,
                                   [&](std::uint32_t solid) { ConsiderPair(trigger, solid); });
    }
    for (const std::uint32_t trigger : bodilessTriggers_.members()) {
        solids_.ForEachOverlappingLead(colliders_[trigger].bounds,
                                       [&](std::uint32_t solid) { ConsiderPair(trigger, solid); });
    }
    std::sort(currentPairs_.begin(), currentPairs_.end(),
              [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; });
}

void CollisionWorld::ConsiderPair(std::uint32_t first, std::uint32_t second) {
    const Collider& x = colliders_[first];
    const Collider& y = colliders_[second];
    if (x.isTrigger && y.isTrigger) return;
    if (!x.hasBody && !y.hasBody) return;
    if (!ShapesOverlap(x.shape, y.shape)) return;
    const bool trigger = x.isTrigger || y.isTrigger;
    // Triggers lead; otherwise the lower index does.
    const bool firstLeads = trigger ? x.isTrigger : first < second;
    const std::uint32_t a = firstLeads ? first : second;
    const std::uint32_t b = firstLeads ? second : first;
    const std::uint64_t key =
        (std::uint64_t{std::min(first, second)} << 32) | std::uint64_t{std::max(first, second)};
    currentPairs_.push_back({key, ColliderId{a, colliders_[a].generation},
                             ColliderId{b, colliders_[b].generation}, colliders_[a].user,
                             colliders_[b].user, trigger});
}

// Both pair lists are sorted by key, so one merge pass finds what began, went on and ended, and
// the events come out in key order.
void CollisionWorld::ReportEvents() {
    events_.clear();
    const auto report = [&](PairEventKind kind, const PairRecord& pair) {
        events_.push_back({kind, pair.a, pair.b, pair.userA, pair.userB});
    };
    auto before = previousPairs_.begin();
    auto now = currentPairs_.begin();
    while (before != previousPairs_.end() || now != currentPairs_.end()) {
        const bool ended = now == currentPairs_.end() ||
                           (before != previousPairs_.end() && before->key < now->key);
        const bool began = before == previousPairs_.end() ||
                           (now != currentPairs_.end() && now->key < before->key);
        if (ended) {
            if (before->trigger) report(PairEventKind::TriggerExit, *before);
            ++before;
        } else if (began) {
            report(now->trigger ? PairEventKind::TriggerEnter : PairEventKind::ContactStart, *now);
            ++now;
        } else {
            if (now->trigger) report(PairEventKind::TriggerStay, *now);
            ++before;
            ++now;
        }
    }
    std::swap(previousPairs_, currentPairs_);
}

}  // namespace deepreef::physics

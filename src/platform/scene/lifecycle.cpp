#include "platform/scene/lifecycle.h"

#include "platform/reflect/type_info.h"
#include "platform/scene/tree_walk.h"

namespace deepreef {
namespace {

bool InScene(Membership m) {
    return m == Membership::Scene || m == Membership::Persistent;
}

bool HasCallback(const TypeInfo& type, Phase phase) {
    switch (phase) {
        case Phase::Update:
            return type.callbacks.update;
        case Phase::LateUpdate:
            return type.callbacks.lateUpdate;
        case Phase::PhysicsStep:
            return type.callbacks.physicsStep;
    }
    return false;
}

constexpr std::array kPhases = {Phase::Update, Phase::LateUpdate, Phase::PhysicsStep};

}  // namespace

Lifecycle::Lifecycle(const HandleTables& handles) : handles_(handles) {
    for (PhaseList& list : phases_) list.running.reserve(1024);
    startQueue_.reserve(256);
    changed_.reserve(1024);
}

void Lifecycle::OnActiveChanged(SceneObject& root) {
    // Work out the new state of the whole subtree first, so callbacks see consistent flags, then
    // run the callbacks object by object in hierarchy order.
    const std::size_t first = changed_.size();
    const bool rootParentActive =
        root.parent_ != nullptr ? root.parent_->activeInHierarchy_ : InScene(root.membership_);
    WalkTree(root, [&](SceneObject& o, int depth) {
        // A parent below the root has its new state already.
        const bool parentActive = depth == 0 ? rootParentActive : o.parent_->activeInHierarchy_;
        const bool now = parentActive && o.activeSelf_;
        // A node whose state stays as it was keeps its whole subtree as it was.
        if (now == o.activeInHierarchy_) return WalkStep::SkipChildren;
        o.activeInHierarchy_ = now;
        changed_.push_back(o.ref());
        return WalkStep::Descend;
    });
    const std::size_t end = changed_.size();
    // By index: callbacks may switch other objects, which adds to the buffer and may move it.
    for (std::size_t i = first; i < end; ++i) {
        SceneObject* o = handles_.objects.Get(changed_[i].handle());
        if (o == nullptr) continue;
        if (o->activeInHierarchy_) {
            Activate(*o);
        } else {
            Deactivate(*o);
        }
    }
    changed_.erase(changed_.begin() + static_cast<std::ptrdiff_t>(first), changed_.end());
}

void Lifecycle::Activate(SceneObject& o) {
    const Handle self = o.handle();
    auto gone = [&] { return handles_.objects.Get(self) == nullptr || !o.activeInHierarchy_; };
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.created_) {
            c.created_ = true;
            c.OnCreate();
            if (gone()) return;
        }
        if (c.enabled_ && !c.running_) StartRunning(c);
        if (gone()) return;
    }
}

void Lifecycle::Deactivate(SceneObject& o) {
    const Handle self = o.handle();
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.running_) StopRunning(c);
        if (handles_.objects.Get(self) == nullptr) return;
    }
}

void Lifecycle::OnComponentEnabledChanged(Component& c) {
    if (!c.created_ || !c.object_->activeInHierarchy_) return;
    if (c.enabled_ && !c.running_) StartRunning(c);
    if (!c.enabled_ && c.running_) StopRunning(c);
}

void Lifecycle::OnComponentAdded(Component& c) {
    if (!c.object_->activeInHierarchy_) return;
    const Handle h = c.handle_;
    c.created_ = true;
    c.OnCreate();
    if (!Alive(h)) return;
    if (c.enabled_ && c.object_->activeInHierarchy_ && !c.running_) StartRunning(c);
}

void Lifecycle::StartRunning(Component& c) {
    c.running_ = true;
    c.OnEnable();
    if (!c.running_) return;  // OnEnable switched it off again
    if (c.started_) {
        Enrol(c);
    } else if (!c.pendingStart_) {
        c.pendingStart_ = true;
        startQueue_.push_back(c.handle_);
    }
}

void Lifecycle::StopRunning(Component& c) {
    c.running_ = false;
    Unenrol(c);
    c.OnDisable();
}

void Lifecycle::Enrol(Component& c) {
    for (Phase phase : kPhases) {
        const auto k = static_cast<std::size_t>(phase);
        if (c.listSlot_[k] >= 0 || !HasCallback(*c.type_, phase)) continue;
        c.listSlot_[k] = static_cast<int>(phases_[k].running.size());
        phases_[k].running.push_back(&c);
    }
}

void Lifecycle::Unenrol(Component& c) {
    for (std::size_t k = 0; k < kPhaseCount; ++k) {
        if (c.listSlot_[k] < 0) continue;
        phases_[k].running[static_cast<std::size_t>(c.listSlot_[k])] = nullptr;
        c.listSlot_[k] = -1;
        phases_[k].dirty = true;
    }
}

void Lifecycle::Compact(Phase phase) {
    const auto k = static_cast<std::size_t>(phase);
    PhaseList& list = phases_[k];
    std::size_t j = 0;
    for (Component* c : list.running) {
        if (c == nullptr) continue;
        c->listSlot_[k] = static_cast<int>(j);
        list.running[j++] = c;
    }
    list.running.resize(j);
    list.dirty = false;
}

void Lifecycle::RunStarts() {
    // Components created by a start run their own start in the same pass.
    for (int pass = 0; pass < 64 && !startQueue_.empty(); ++pass) {
        const std::size_t n = startQueue_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = handles_.components.Get(startQueue_[i]);
            if (c == nullptr) continue;
            c->pendingStart_ = false;
            if (!c->running_ || c->started_) continue;
            c->started_ = true;
            const Handle h = c->handle_;
            c->OnStart();
            if (Alive(h) && c->running_) Enrol(*c);
        }
        startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<long>(n));
    }
}

void Lifecycle::RunPhase(Phase phase) {
    // By index, reading the size each time: a callback may enrol components, which then run in
    // this pass; those that stop leave gaps until the list is compacted after it.
    std::vector<Component*>& list = phases_[static_cast<std::size_t>(phase)].running;
    ++iterating_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c == nullptr) continue;
        switch (phase) {
            case Phase::Update:
                c->OnUpdate();
                break;
            case Phase::LateUpdate:
                c->OnLateUpdate();
                break;
            case Phase::PhysicsStep:
                c->OnPhysicsStep();
                break;
        }
    }
    --iterating_;
    if (iterating_ == 0 && phases_[static_cast<std::size_t>(phase)].dirty) Compact(phase);
}

}  // namespace deepreef

#include "platform/animation/animated.h"

#include <algorithm>
#include <vector>

#include "platform/loop/runtime.h"

namespace deepreef {
namespace {

struct RosterEntry {
    const Runtime* runtime;
    Ref<Animated> component;
};

// Every running animated component of every runtime in the process (tests may keep one runtime
// while running another); each entry remembers its runtime.
std::vector<RosterEntry>& Roster() {
    static std::vector<RosterEntry> roster = [] {
        std::vector<RosterEntry> r;
        r.reserve(256);
        return r;
    }();
    return roster;
}

}  // namespace

void Animated::OnEnable() {
    Roster().push_back({&Runtime::Current(), Ref<Animated>(this)});
}

void Animated::OnDisable() {
    const Ref<Animated> self(this);
    std::erase_if(Roster(), [&](const RosterEntry& e) { return e.component == self; });
}

void AdvanceAnimation(Runtime& runtime, float dt) {
    // Advancing writes poses and widget looks only, so the roster does not change meanwhile.
    for (const RosterEntry& e : Roster()) {
        if (e.runtime != &runtime) continue;
        if (Animated* a = e.component.get()) a->Advance(dt);
    }
}

}  // namespace deepreef

// A callback that one component (its owner) sets and later clears, run only while that owner
// lives. The game modules use it to call into each other through core: the owner sets it when it
// starts and clears it when it is destroyed, and a clear by anyone else leaves it in place.
#pragma once

#include <functional>
#include <utility>

#include "platform/scene/component.h"

namespace deepreef {

template <class... Args>
class OwnedHandler {
public:
    // Replaces whatever handler was set, whoever set it.
    void Set(const Component& owner, std::function<void(Args...)> handler) {
        owner_ = &owner;
        handler_ = std::move(handler);
    }

    void ClearIfOwnedBy(const Component& owner) {
        if (owner_ != Ref<Component>(&owner)) return;
        owner_ = {};
        handler_ = nullptr;
    }

    // Runs the handler when one is set and its owner is still there.
    void Run(Args... args) const {
        if (!owner_ || !handler_) return;
        // A copy, so that a handler which ends its owner (and so clears this one) runs to its end.
        const std::function<void(Args...)> handler = handler_;
        handler(args...);
    }

private:
    Ref<Component> owner_;
    std::function<void(Args...)> handler_;
};

}  // namespace deepreef

// The runtime context: which runtime is current, and what that runtime holds for each module.
// Everything that belongs to one runtime — the handle tables that references resolve through, and
// each module's state (its lists of live things, its services) — is owned by the runtime that
// composes the modules and provided here when it starts. A module finds its own state by type,
// so no module needs to know the runtime above it, and two runtimes in one process see nothing of
// each other.
//
// One context is current at a time: the last one made current. A runtime makes itself current
// when it starts, for each frame and while it shuts down; when the current one goes, the most
// recently started of the others takes over. Static facades (Time, World, Input ...) read the
// current context; components use the context of their own scene.
#pragma once

#include <array>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <type_traits>

#include "platform/handles/handle.h"

namespace deepreef {

class SceneObject;
class Component;

struct HandleTables {
    SlotTable<SceneObject> objects;
    SlotTable<Component> components;
};

class RuntimeContext {
public:
    // The most kinds of module state one context holds.
    static constexpr std::size_t kMaxStates = 32;

    RuntimeContext();  // and makes it current
    ~RuntimeContext();
    RuntimeContext(const RuntimeContext&) = delete;
    RuntimeContext& operator=(const RuntimeContext&) = delete;

    static RuntimeContext& Current() {
        RuntimeContext* c = CurrentOrNull();
        assert(c != nullptr && "no runtime is running");
        return *c;
    }
    [[nodiscard]] static RuntimeContext* CurrentOrNull() {
        return current_.load(std::memory_order_acquire);
    }
    void MakeCurrent() { current_.store(this, std::memory_order_release); }

    // Makes a context current for a scope, then restores the one that was current before.
    class Scope {
    public:
        explicit Scope(RuntimeContext& context);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        RuntimeContext* previous_;
        bool switched_;  // false when the context was current already: nothing to restore
    };

    // Module state, one object of each type: provided by the runtime at start-up, for as long as
    // the context lives.
    template <class T>
    void Provide(T& state) {
        states_[StateIndex<T>()] = &state;
    }
    template <class T>
    [[nodiscard]] T* Find() const {
        return static_cast<T*>(states_[StateIndex<T>()]);
    }
    template <class T>
    T& Get() const {
        T* state = Find<T>();
        assert(state != nullptr && "this runtime does not provide that module state");
        return *state;
    }

    HandleTables& handles() { return handles_; }

private:
    static std::size_t NextStateIndex();
    // Each state type's slot, numbered once at start-up (a plain read afterwards).
    template <class T>
    static inline const std::size_t kStateIndex = NextStateIndex();
    template <class T>
    static std::size_t StateIndex() {
        static_assert(std::is_same_v<T, std::remove_cv_t<T>>);
        return kStateIndex<T>;
    }

    // Atomic: the ad network's own thread resolves references too.
    static inline std::atomic<RuntimeContext*> current_{nullptr};

    std::array<void*, kMaxStates> states_{};
    HandleTables handles_;
};

// The current runtime's state of type T: `Current<Clock>().time()`.
template <class T>
T& Current() {
    return RuntimeContext::Current().Get<T>();
}

}  // namespace deepreef

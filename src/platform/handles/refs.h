// References to scene objects and components held across frames. Each wraps a generational handle
// and reads as empty (nullptr) once its target is destroyed. A reference resolves through the
// current runtime's handle tables, so it reads as empty in any other runtime, and with none.
#pragma once

#include <cassert>

#include "platform/handles/handle.h"
#include "platform/handles/runtime_context.h"

namespace deepreef {

class SceneObject;
class Component;

[[nodiscard]] inline SceneObject* ResolveObject(Handle h) {
    RuntimeContext* context = RuntimeContext::CurrentOrNull();
    return context != nullptr ? context->handles().objects.Get(h) : nullptr;
}

[[nodiscard]] inline Component* ResolveComponent(Handle h) {
    RuntimeContext* context = RuntimeContext::CurrentOrNull();
    return context != nullptr ? context->handles().components.Get(h) : nullptr;
}

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const SceneObject* object);  // NOLINT: a reference is made from an object freely

    SceneObject* get() const { return ResolveObject(handle_); }
    SceneObject* operator->() const {
        SceneObject* o = get();
        assert(o != nullptr && "dereferencing an empty object reference");
        return o;
    }
    SceneObject& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    Handle handle() const { return handle_; }
    void Reset(Handle h = {}) { handle_ = h; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
        return a.handle_ == b.handle_;
    }

private:
    Handle handle_;
};

class ComponentRefBase {
public:
    Handle handle() const { return handle_; }
    void Reset(Handle h = {}) { handle_ = h; }
    Component* component() const { return ResolveComponent(handle_); }
    friend bool operator==(const ComponentRefBase& a, const ComponentRefBase& b) {
        return a.handle_ == b.handle_;
    }

protected:
    Handle handle_;
};

// A typed component reference. Content and code only ever store a T (or a type derived from T)
// here, so the cast on the way out is safe.
template <class T>
class Ref : public ComponentRefBase {
public:
    Ref() = default;
    Ref(const T* target);  // NOLINT: defined in component.h, where T is complete

    T* get() const { return static_cast<T*>(component()); }
    T* operator->() const {
        T* t = get();
        assert(t != nullptr && "dereferencing an empty component reference");
        return t;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return component() != nullptr; }
};

// A template (a prefab's root, or any object) that Instantiate copies.
struct PrefabRef {
    ObjectRef root;

    SceneObject* get() const { return root.get(); }
    explicit operator bool() const { return static_cast<bool>(root); }
    friend bool operator==(const PrefabRef&, const PrefabRef&) = default;
};

}  // namespace deepreef

// The base of every game and platform component. A component lives on one SceneObject and is
// called by the runtime at fixed points of the frame:
//   OnCreate      when its object is first active in the scene (scene load, copy, activation);
//                 on a scene load every OnCreate runs before any OnStart
//   OnStart       once, before its first per-frame step
//   OnUpdate      per frame;   OnLateUpdate   late in the frame (cameras, guidance arrow)
//   OnPhysicsStep each fixed physics step
//   OnEnable / OnDisable when it starts or stops running (object active in scene and enabled)
//   OnDestroy     when it is destroyed (only if OnCreate ran)
//   OnTriggerEnter/Stay/Exit, OnContactStart   physics events with the other collider
//   OnScreenRectChanged   the screen rectangle changed (resize, rotation)
// Only components of objects active in the scene get per-frame, late and physics steps.
// Overrides of these callbacks must be public so that registration can see them.
#pragma once

#include <string_view>

#include "platform/handles/handle.h"
#include "platform/handles/refs.h"
#include "platform/handles/runtime_context.h"

namespace deepreef {

class SceneObject;
class Transform;
class Collider;
struct TypeInfo;

struct Contact {
    Collider* otherCollider = nullptr;
    SceneObject* otherObject = nullptr;
};

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    // The runtime this component lives in (its module state: context().Get<T>()).
    RuntimeContext& context() const;
    Transform& transform() const;
    const TypeInfo& type() const { return *type_; }
    Handle handle() const { return handle_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Active in the scene and enabled: the component is running.
    bool isActiveAndEnabled() const;

    // Delayed named calls: run the operation `name` (registered for this type) after `seconds`,
    // optionally repeating every `period` seconds. Dropped when this component is destroyed.
    void Invoke(std::string_view name, float seconds);
    void InvokeRepeating(std::string_view name, float seconds, float period);
    void CancelInvoke(std::string_view name);

    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnPhysicsStep() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnContactStart(const Contact& contact) {}
    virtual void OnScreenRectChanged() {}

private:
    friend class SceneManager;
    friend class SceneObject;
    friend class Cloner;
    friend class Lifecycle;

    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    Handle handle_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool running_ = false;            // OnEnable has run and OnDisable has not
    bool pendingStart_ = false;       // waiting in the start queue
    int listSlot_[3] = {-1, -1, -1};  // index in the update, late and physics-step lists
};

template <class T>
Ref<T>::Ref(const T* target) {
    if (target != nullptr) handle_ = static_cast<const Component*>(target)->handle();
}

}  // namespace deepreef

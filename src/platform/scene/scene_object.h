// A scene object: name, tag, layer, active flag, parent and children, a Transform and a list of
// components. "Active in the scene" means it and all its ancestors are active and it belongs to
// the loaded scene or the persistent set (template objects never are). Objects are created,
// copied and destroyed through the SceneManager.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handles/handle.h"
#include "platform/handles/refs.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace deepreef {

struct TypeInfo;
class RuntimeContext;
class SceneManager;

// Where an object belongs: the loaded scene, the set kept across scene loads, a template
// (prefab) that is only ever copied, or a tree still being built.
enum class Membership : std::uint8_t { Staging, Scene, Persistent, Template };

class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void SetName(std::string_view name);
    std::uint64_t nameHash() const { return nameHash_; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string_view tag) { tag_ = tag; }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const { return parent_; }
    std::span<SceneObject* const> children() const { return children_; }
    // Moves this object under `parent` (nullptr: a root of its scene), keeping its world position
    // and rotation unless `keepWorldPose` is false. The local scale is kept as it is.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    [[nodiscard]] bool IsDescendantOf(const SceneObject& ancestor) const;

    std::span<const std::unique_ptr<Component>> components() const { return components_; }
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    // This object first, then its ancestors upwards.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;
    // Only the ancestors, from the parent upwards.
    template <class T>
    [[nodiscard]] T* GetComponentInAncestors() const;
    [[nodiscard]] Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    T* AddComponent();
    Component* AddComponent(const TypeInfo& type);

    Handle handle() const { return handle_; }
    ObjectRef ref() const { return ObjectRef(this); }
    Membership membership() const { return membership_; }
    bool pendingDestroy() const { return pendingDestroy_; }
    // "a/b/c": the names from the root of this object's tree.
    [[nodiscard]] std::string Path() const;
    // The runtime this object lives in, and its component types.
    RuntimeContext& context() const;
    const TypeRegistry& types() const;

private:
    friend class SceneManager;
    friend class ObjectGraph;
    friend class Cloner;
    friend class Lifecycle;
    friend class Transform;
    friend class Component;
    SceneObject(SceneManager& manager, std::string_view name);

    SceneManager* manager_;
    std::string name_;
    std::uint64_t nameHash_ = 0;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pendingDestroy_ = false;
    Membership membership_ = Membership::Staging;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{*this};
    Handle handle_;
    std::size_t ownerIndex_ = 0;  // index in the object graph's list of owned objects
};

std::uint64_t HashName(std::string_view name);

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInAncestors() const {
    return parent_ != nullptr ? parent_->GetComponentInParent<T>() : nullptr;
}

template <class T>
T* SceneObject::AddComponent() {
    return static_cast<T*>(AddComponent(types().Of<T>()));
}

}  // namespace deepreef

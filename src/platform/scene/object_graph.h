// The object graph of one runtime: owns every scene object — the loaded scene's, those kept across
// scene loads, the templates that copies are made from and trees still being built — keeps their
// place in the hierarchy, gives them and their components handles from the runtime's tables, and
// finds active objects by name, path and tag. Memory of destroyed objects is kept until the end
// of the frame, so a callback that still holds a pointer does not touch freed memory.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handles/runtime_context.h"
#include "platform/scene/scene_object.h"

namespace deepreef {

class SceneManager;

// The loaded scene: its name and its root objects in order.
struct Scene {
    std::string name;
    std::vector<SceneObject*> roots;
};

class ObjectGraph {
public:
    ObjectGraph(SceneManager& manager, HandleTables& handles);
    ObjectGraph(const ObjectGraph&) = delete;
    ObjectGraph& operator=(const ObjectGraph&) = delete;

    // A new object of `membership`, not linked under anything yet.
    SceneObject* NewObject(std::string_view name, Membership membership);
    Handle AddComponentHandle(Component* component) { return handles_.components.Add(component); }

    // Puts `child` under `parent` (nullptr: a root of its membership).
    void Link(SceneObject* child, SceneObject* parent);
    void Unlink(SceneObject* object);
    void SetMembership(SceneObject& root, Membership membership);
    // Moves a whole tree to the roots of `membership`.
    void MoveTree(SceneObject& root, Membership membership);

    // The first active object with this name, or at this path ("a/b/c" from a root); the loaded
    // scene's roots are searched before the persistent ones.
    [[nodiscard]] SceneObject* Find(std::string_view nameOrPath) const;
    [[nodiscard]] SceneObject* FindWithTag(std::string_view tag) const;
    // Every object active in the scene, depth first in hierarchy order.
    void ForEachActive(const std::function<void(SceneObject&)>& fn) const;

    // Destroyed trees: their handles read empty from here on; their memory goes at FreeBuried.
    void ReleaseHandle(SceneObject& object) { handles_.objects.Remove(object.handle()); }
    void ReleaseHandle(Component& component) { handles_.components.Remove(component.handle()); }
    void Bury(SceneObject& root);
    void FreeBuried() { graveyard_.clear(); }

    [[nodiscard]] SceneObject* Resolve(Handle h) const { return handles_.objects.Get(h); }
    [[nodiscard]] Component* ResolveComponent(Handle h) const { return handles_.components.Get(h); }
    // True while `object` is alive (not destroyed).
    [[nodiscard]] bool Alive(const SceneObject& object) const {
        return Resolve(object.handle()) == &object;
    }

    Scene& scene() { return scene_; }
    const Scene& scene() const { return scene_; }
    std::vector<SceneObject*>& roots(Membership membership);
    const std::vector<SceneObject*>& persistentRoots() const { return persistentRoots_; }
    std::size_t objectCount() const { return owned_.size(); }

private:
    SceneManager& manager_;
    HandleTables& handles_;
    Scene scene_;
    std::vector<SceneObject*> persistentRoots_;
    std::vector<SceneObject*> templateRoots_;
    std::vector<SceneObject*> stagingRoots_;
    std::vector<std::unique_ptr<SceneObject>> owned_;
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
};

}  // namespace deepreef

// The scene graph of one runtime, as the game and the frame see it. It composes the object graph
// (ownership, hierarchy, find), the cloner (copies of templates and live objects) and the
// lifecycle (creation, start, the per-frame phases), and does what needs all three: creating,
// copying and destroying objects and loading scenes at the end of the frame. Creation and
// destruction requested while callbacks run take effect through queues, never in the middle of
// an iteration.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handles/runtime_context.h"
#include "platform/math/math.h"
#include "platform/scene/cloner.h"
#include "platform/scene/lifecycle.h"
#include "platform/scene/object_graph.h"
#include "platform/scene/scene_object.h"

namespace deepreef {

class SceneManager;
class TypeRegistry;

// Builds a named scene's objects (as staging trees). Returns false, having logged why, when the
// scene cannot be built; the current scene then stays.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    [[nodiscard]] virtual bool BuildScene(std::string_view name, SceneManager& scenes,
                                          std::vector<SceneObject*>& roots) = 0;
};

class SceneManager {
public:
    // `context` gives the handle tables and is what this scene's components reach their runtime
    // through; `types` are the runtime's component types.
    SceneManager(RuntimeContext& context, const TypeRegistry& types);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void SetSceneSource(SceneSource* source) { source_ = source; }
    RuntimeContext& context() const { return context_; }
    const TypeRegistry& types() const { return types_; }

    // --- The scene graph, for game code --------------------------------------------------------
    // A new, active, empty object at the root of the loaded scene (or under `parent`).
    SceneObject* CreateObject(std::string_view name, SceneObject* parent = nullptr);
    // A copy of `original` (a template or a live object) and its whole tree, with references
    // inside the copied tree pointing into the copy, placed at a world position and rotation.
    SceneObject* Instantiate(const SceneObject& original, vec3 position, quat rotation,
                             SceneObject* parent = nullptr);
    SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    // Destroys at the end of the frame.
    void Destroy(SceneObject* object);
    // Destroys now: callbacks run and handles read empty at once; memory goes at frame end.
    void DestroyImmediate(SceneObject* object);
    // Moves the object's tree to the set kept across scene loads.
    void KeepAcrossLoads(SceneObject* object);
    [[nodiscard]] SceneObject* Find(std::string_view nameOrPath) const {
        return graph_.Find(nameOrPath);
    }
    [[nodiscard]] SceneObject* FindWithTag(std::string_view tag) const {
        return graph_.FindWithTag(tag);
    }
    // Calls fn for every object active in the scene, depth first in hierarchy order (the loaded
    // scene's roots, then the persistent ones).
    void ForEachActive(const std::function<void(SceneObject&)>& fn) const {
        graph_.ForEachActive(fn);
    }
    // Requests a scene load; it happens at the end of the frame.
    void LoadScene(std::string_view name);
    const std::string& activeSceneName() const { return graph_.scene().name; }
    const Scene& scene() const { return graph_.scene(); }
    const std::vector<SceneObject*>& persistentRoots() const { return graph_.persistentRoots(); }
    std::size_t objectCount() const { return graph_.objectCount(); }

    // --- Building content ------------------------------------------------------------------------
    // A new object that belongs to nothing yet (inactive in the scene); content loaders build
    // trees of these and hand them to a scene load or MakeTemplate.
    SceneObject* CreateStagingObject(std::string_view name, SceneObject* parent = nullptr);
    // Turns a staging tree into a template that Instantiate can copy; kept until Clear.
    void MakeTemplate(SceneObject* root) { graph_.MoveTree(*root, Membership::Template); }
    // A staging copy of `original` (no callbacks run), under `parent` or as a staging root.
    SceneObject* CloneToStaging(const SceneObject& original, SceneObject* parent) {
        return cloner_.CloneToStaging(original, parent);
    }
    // Destroys a staging or template tree that will not be used.
    void DiscardTree(SceneObject* root) { DestroyNow(*root); }

    // --- The frame, for the runtime -----------------------------------------------------------
    void RunStarts() { lifecycle_.RunStarts(); }
    void RunPhase(Phase phase) { lifecycle_.RunPhase(phase); }
    // Destroys the objects marked for destruction.
    void DestroyMarked();
    // Performs a requested scene load (the old scene's objects are destroyed, persistent ones
    // kept, the new scene built, creation run for all its active objects, then starts) and frees
    // the memory of everything destroyed this frame. Returns true when a scene was loaded.
    [[nodiscard]] bool FinishFrame();
    // Loads a scene at once (start-up and tests): the same steps as an end-of-frame load.
    [[nodiscard]] bool LoadSceneNow(std::string_view name);
    // Destroys everything, persistent objects and templates included.
    void Clear();
    bool loadPending() const { return !pendingLoad_.empty(); }

private:
    // Objects and components reach the parts directly when they change.
    friend class SceneObject;
    friend class Component;
    ObjectGraph& graph() { return graph_; }
    Lifecycle& lifecycle() { return lifecycle_; }

    void DestroyNow(SceneObject& root);
    bool PerformLoad(const std::string& name);
    void AdoptScene(std::string name, std::vector<SceneObject*> roots);

    RuntimeContext& context_;
    const TypeRegistry& types_;
    ObjectGraph graph_;
    Cloner cloner_;
    Lifecycle lifecycle_;
    SceneSource* source_ = nullptr;
    std::vector<ObjectRef> destroyQueue_;
    std::string pendingLoad_;
};

}  // namespace deepreef

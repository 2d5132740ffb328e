// Owns every live scene object: the loaded scene, the objects kept across scene loads, and the
// templates that copies are made from. Runs the component lifecycle (creation, start, per-frame,
// late and physics steps, enable/disable, destruction) and performs scene loads at the end of the
// frame. Creation and destruction requested while callbacks run take effect through queues, never
// in the middle of an iteration.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/math.h"
#include "platform/scene/scene_object.h"

namespace deepreef {

class SceneManager;

// Builds a named scene's objects (as staging trees). Returns false, having logged why, when the
// scene cannot be built; the current scene then stays.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool BuildScene(std::string_view name, SceneManager& scenes,
                            std::vector<SceneObject*>& roots) = 0;
};

// The loaded scene: its name and its root objects in order.
struct Scene {
    std::string name;
    std::vector<SceneObject*> roots;
};

enum class Phase { Update = 0, LateUpdate = 1, PhysicsStep = 2 };

class SceneManager {
public:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void SetSceneSource(SceneSource* source) { source_ = source; }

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
    // The first active object with this name, or at this path ("a/b/c" from a root).
    SceneObject* Find(std::string_view nameOrPath) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    // Calls fn for every object active in the scene, depth first in hierarchy order (the loaded
    // scene's roots, then the persistent ones).
    void ForEachActive(const std::function<void(SceneObject&)>& fn) const;
    // Requests a scene load; it happens at the end of the frame.
    void LoadScene(std::string_view name);
    const std::string& activeSceneName() const { return scene_.name; }
    const Scene& scene() const { return scene_; }
    const std::vector<SceneObject*>& persistentRoots() const { return persistentRoots_; }
    std::size_t objectCount() const { return owned_.size(); }

    // --- Building content ------------------------------------------------------------------------
    // A new object that belongs to nothing yet (inactive in the scene); content loaders build
    // trees of these and hand them to AdoptScene or MakeTemplate.
    SceneObject* CreateStagingObject(std::string_view name, SceneObject* parent = nullptr);
    // Turns a staging tree into a template that Instantiate can copy; kept until Clear.
    void MakeTemplate(SceneObject* root);
    // A staging copy of `original` (no callbacks run), under `parent` or as a staging root.
    SceneObject* CloneToStaging(const SceneObject& original, SceneObject* parent);
    // Destroys a staging or template tree that will not be used.
    void DiscardTree(SceneObject* root);

    // --- The frame, for the runtime -----------------------------------------------------------
    void RunStarts();
    void RunPhase(Phase phase);
    // Destroys the objects marked for destruction.
    void DestroyMarked();
    // Performs a requested scene load (the old scene's objects are destroyed, persistent ones
    // kept, the new scene built, creation run for all its active objects, then starts) and frees
    // the memory of everything destroyed this frame. Returns true when a scene was loaded.
    bool FinishFrame();
    // Loads a scene at once (start-up and tests): the same steps as an end-of-frame load.
    bool LoadSceneNow(std::string_view name);
    // Destroys everything, persistent objects and templates included.
    void Clear();
    bool loadPending() const { return !pendingLoad_.empty(); }

    // --- Hooks used by SceneObject and Component ------------------------------------------------
    void OnActiveChanged(SceneObject& root);
    void OnComponentEnabledChanged(Component& c);
    void OnComponentAdded(Component& c);
    Handle RegisterComponent(Component* c);

    static SceneObject* ResolveObject(Handle h) { return objectSlots_.Get(h); }
    static Component* ResolveComponent(Handle h) { return componentSlots_.Get(h); }

private:
    friend class SceneObject;
    SceneObject* NewObject(std::string_view name, Membership membership);
    void Link(SceneObject* child, SceneObject* parent);
    void Unlink(SceneObject* object);
    std::vector<SceneObject*>* RootsOf(Membership m);
    void SetMembership(SceneObject& root, Membership m);
    void Activate(SceneObject& o);
    void Deactivate(SceneObject& o);
    void StartRunning(Component& c);
    void StopRunning(Component& c);
    void Enrol(Component& c);
    void Unenrol(Component& c);
    void Compact(int list);
    SceneObject* CloneTree(const SceneObject& src, SceneObject* parent);
    void CopyFields(const Component& src, Component& dst);
    void RemapValue(void* value, const struct FieldType& type);
    void DestroyNow(SceneObject& root);
    void FreeDestroyed();
    bool PerformLoad(const std::string& name);
    void AdoptScene(std::string name, std::vector<SceneObject*> roots);

    static inline SlotTable<SceneObject> objectSlots_;
    static inline SlotTable<Component> componentSlots_;

    SceneSource* source_ = nullptr;
    Scene scene_;
    std::vector<SceneObject*> persistentRoots_;
    std::vector<SceneObject*> templateRoots_;
    std::vector<SceneObject*> stagingRoots_;
    std::vector<std::unique_ptr<SceneObject>> owned_;
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    std::vector<Component*> lists_[3];
    bool listDirty_[3] = {false, false, false};
    int iterating_ = 0;
    std::vector<Handle> startQueue_;
    std::vector<ObjectRef> destroyQueue_;
    std::string pendingLoad_;
    // Source handle -> copy, while a template copy is being made.
    std::unordered_map<std::uint64_t, Handle> objectRemap_;
    std::unordered_map<std::uint64_t, Handle> componentRemap_;
    std::vector<std::pair<const Component*, Component*>> clonedComponents_;
};

}  // namespace deepreef

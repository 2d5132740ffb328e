/*
 * Puts object creation, copying, destruction and scene loads into a safe order across the graph,
 * the cloner and the lifecycle. New objects are linked into the hierarchy first and only then
 * reported to the lifecycle. Destruction, whether queued, immediate or part of a load, goes
 * through DestroyNow, which empties handles and buries the tree. Buried memory stands until
 * FreeBuried, so stale raw pointers can still be tested with Alive in between.
 */
#include "platform/scene/scene_manager.h"

#include "platform/log/log.h"
#include "platform/scene/tree_walk.h"

namespace deepreef {

SceneManager::SceneManager(RuntimeContext& context, const TypeRegistry& types)
    : context_(context),
      types_(types),
      graph_(*this, context.handles()),
      cloner_(graph_),
      lifecycle_(context.handles()) {
    destroyQueue_.reserve(256);
}

// Clearing in the body lets OnDestroy callbacks run while the graph, lifecycle and queues still
// exist.
SceneManager::~SceneManager() {
    Clear();
}

// --- Creating and copying -------------------------------------------------------------------

SceneObject* SceneManager::CreateObject(std::string_view name, SceneObject* parent) {
    SceneObject* o =
        graph_.NewObject(name, parent != nullptr ? parent->membership() : Membership::Scene);
    graph_.Link(o, parent);
    lifecycle_.OnActiveChanged(*o);
    return o;
}

// Makes no lifecycle call, unlike CreateObject. With a parent, the object takes that parent's
// membership instead of Staging.
SceneObject* SceneManager::CreateStagingObject(std::string_view name, SceneObject* parent) {
    SceneObject* o =
        graph_.NewObject(name, parent != nullptr ? parent->membership() : Membership::Staging);
    graph_.Link(o, parent);
    return o;
}

SceneObject* SceneManager::Instantiate(const SceneObject& original, SceneObject* parent) {
    return Instantiate(original, original.transform().position(), original.transform().rotation(),
                       parent);
}

SceneObject* SceneManager::Instantiate(const SceneObject& original, vec3 position, quat rotation,
                                       SceneObject* parent) {
    // The copy starts as a staging root, so it can be re-homed and posed before the lifecycle
    // hears of it. Membership is set before Link because a null parent makes it a root of that
    // membership.
    SceneObject* root = cloner_.CloneToStaging(original, nullptr);
    graph_.Unlink(root);
    graph_.SetMembership(*root, parent != nullptr ? parent->membership() : Membership::Scene);
    graph_.Link(root, parent);
    // Needs the new parent in place, since world values are converted through it: under an
    // unrotated, unscaled parent at x = 10, position x = 12 is stored as local x = 2.
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
    lifecycle_.OnActiveChanged(*root);
    return root;
}

void SceneManager::KeepAcrossLoads(SceneObject* object) {
    if (object == nullptr) return;
    SceneObject* root = object;
    while (root->parent() != nullptr) root = root->parent();
    // Persistent trees are already kept; template and staging trees stay where they are.
    if (root->membership() != Membership::Scene) return;
    graph_.MoveTree(*root, Membership::Persistent);
}

// --- Destruction ---------------------------------------------------------------------------------

void SceneManager::Destroy(SceneObject* object) {
    if (object == nullptr || object->pendingDestroy_) return;
    object->pendingDestroy_ = true;
    // Queues a reference, not a pointer, so an object destroyed before the queue is processed
    // simply resolves to null.
    destroyQueue_.push_back(object->ref());
}

void SceneManager::DestroyImmediate(SceneObject* object) {
    if (object != nullptr) DestroyNow(*object);
}

void SceneManager::DestroyNow(SceneObject& root) {
    if (!graph_.Alive(root)) return;  // already destroyed
    // Stop everything that runs, then destroy children before their parents.
    if (root.activeInHierarchy()) {
        root.activeSelf_ = false;
        lifecycle_.OnActiveChanged(root);
        // Deactivation can run callbacks, and one of them may have destroyed this same tree.
        if (!graph_.Alive(root)) return;
    }
    WalkTree(
        root,
        [&](SceneObject& o, int) {
            graph_.ReleaseHandle(o);  // from here on, references to it read empty
            return WalkStep::Descend;
        },
        [&](SceneObject& o) {
            for (auto& c : o.components_) {
                if (c->created_) c->OnDestroy();
                graph_.ReleaseHandle(*c);
            }
        });
    // The tree stays linked until its callbacks are done, so OnDestroy can still reach parents and
    // children by pointer.
    graph_.Unlink(&root);
    graph_.Bury(root);
}

void SceneManager::DestroyMarked() {
    // Indexing with a fresh size check lets an OnDestroy callback queue more objects, which are
    // then destroyed in this same pass. If a parent and its child are both queued, parent first,
    // the child's entry resolves to null.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        if (SceneObject* o = graph_.Resolve(destroyQueue_[i].handle())) DestroyNow(*o);
    }
    destroyQueue_.clear();
}

// --- Scene loading -------------------------------------------------------------------------------

void SceneManager::LoadScene(std::string_view name) {
    pendingLoad_ = name;
}

bool SceneManager::FinishFrame() {
    bool loaded = false;
    if (!pendingLoad_.empty()) {
        // The request is taken out before loading, so a LoadScene call made by a callback during
        // the load stays pending for the next FinishFrame.
        const std::string name = std::move(pendingLoad_);
        pendingLoad_.clear();
        loaded = PerformLoad(name);
    }
    graph_.FreeBuried();
    return loaded;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    // Callers outside the frame may hold several runtimes: this one's components run now.
    const RuntimeContext::Scope scope(context_);
    const bool loaded = PerformLoad(std::string(name));
    graph_.FreeBuried();
    return loaded;
}

bool SceneManager::PerformLoad(const std::string& name) {
    std::vector<SceneObject*> roots;
    // The new trees are built while the old scene still exists, so a failed build costs only the
    // partial roots destroyed below.
    if (source_ == nullptr || !source_->BuildScene(name, *this, roots)) {
        Log::Error("scene \"" + name + "\" cannot be loaded; staying in \"" + graph_.scene().name +
                   "\"");
        for (SceneObject* r : roots) DestroyNow(*r);
        return false;
    }
    // Iterates over a copy because DestroyNow unlinks each root from the live list.
    const std::vector<SceneObject*> old = graph_.scene().roots;
    for (SceneObject* r : old) DestroyNow(*r);
    AdoptScene(name, std::move(roots));
    lifecycle_.RunStarts();
    return true;
}

void SceneManager::AdoptScene(std::string name, std::vector<SceneObject*> roots) {
    graph_.scene().name = std::move(name);
    // All trees join the scene before the first is activated, so creation callbacks already see
    // the full root list and the new name.
    for (SceneObject* r : roots) graph_.MoveTree(*r, Membership::Scene);
    // Every creation of the scene runs before any start.
    for (SceneObject* r : roots) {
        if (graph_.Alive(*r)) lifecycle_.OnActiveChanged(*r);
    }
}

void SceneManager::Clear() {
    for (Membership m :
         {Membership::Scene, Membership::Persistent, Membership::Template, Membership::Staging}) {
        // DestroyNow unlinks the last root each time, which is what shrinks the list and ends the
        // loop.
        std::vector<SceneObject*>& roots = graph_.roots(m);
        while (!roots.empty()) DestroyNow(*roots.back());
    }
    destroyQueue_.clear();
    lifecycle_.ForgetStarts();
    pendingLoad_.clear();
    graph_.scene().name.clear();
    graph_.FreeBuried();
}

}  // namespace deepreef

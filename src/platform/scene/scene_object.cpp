/*
 * Keeps a scene object's own state consistent and passes each change on to the graph or lifecycle
 * of its manager. The setters for activity, parent and enabled return early when nothing changes,
 * otherwise store the new state first and notify the lifecycle last. Component methods reach the
 * runtime through their owning object, so they need the wiring done in AddComponent.
 */
#include "platform/scene/scene_object.h"

#include "platform/log/log.h"
#include "platform/reflect/type_info.h"
#include "platform/scene/delayed_calls.h"
#include "platform/scene/scene_manager.h"

namespace deepreef {

// Mixes in one byte at a time with wrapping 64-bit arithmetic, so byte order matters. Equal names
// give equal hashes, but equal hashes do not prove equal names.
std::uint64_t HashName(std::string_view name) {
    std::uint64_t h = 1469598103934665603ull;
    // Unsigned bytes keep values above 127 from sign-extending into the upper bits of the hash.
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    return h;
}

ObjectRef::ObjectRef(const SceneObject* object) {
    if (object != nullptr) handle_ = object->handle();
}

SceneObject::SceneObject(SceneManager& manager, std::string_view name)
    : manager_(&manager), name_(name), nameHash_(HashName(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetName(std::string_view name) {
    name_ = name;
    nameHash_ = HashName(name);
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error(Path() + ": layer " + std::to_string(layer) + " is outside 0-31; kept " +
                   std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    manager_->lifecycle().OnActiveChanged(*this);
}

// Starts at the parent, so an object is not its own descendant; SetParent therefore tests that
// case separately.
bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o != nullptr; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // A cycle would make every walk up the parent chain, such as Path, run forever.
    if (parent == this || (parent != nullptr && parent->IsDescendantOf(*this))) {
        Log::Error(Path() + ": cannot be moved under its own descendant " + parent->Path());
        return;
    }
    // The world pose must be read before Unlink, while it still follows from the old parent.
    const vec3 position = transform_.position();
    const quat rotation = transform_.rotation();
    ObjectGraph& graph = manager_->graph();
    graph.Unlink(this);
    // A move to nullptr keeps the current membership, so the object becomes a root of the set it
    // was already in.
    if (parent != nullptr && parent->membership_ != membership_) {
        graph.SetMembership(*this, parent->membership_);
    }
    graph.Link(this, parent);
    // Rewrites the local values for the new parent: world x = 5 under an unrotated, unscaled
    // parent at x = 3 becomes local x = 2. Without it the local values stay and the world pose may
    // jump.
    if (keepWorldPose) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
    }
    // The new ancestors may differ in activity from the old ones, even though activeSelf_ is
    // unchanged.
    manager_->lifecycle().OnActiveChanged(*this);
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_) {
        if (type.isInstance(*c)) return c.get();
    }
    return nullptr;
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    if (type.create == nullptr) {
        Log::Error(Path() + ": " + type.name + " is an abstract type and cannot be added");
        return nullptr;
    }
    std::unique_ptr<Component> c = type.create();
    Component* raw = c.get();
    raw->object_ = this;
    raw->type_ = &type;
    raw->handle_ = manager_->graph().AddComponentHandle(raw);
    components_.push_back(std::move(c));
    // Comes after the owner, type and handle are set, because component methods such as context()
    // dereference object_. The raw pointer stays valid when components_ grows, since only the
    // unique_ptr moves.
    manager_->lifecycle().OnComponentAdded(*raw);
    return raw;
}

std::string SceneObject::Path() const {
    // Up the parent chain, not by recursion: a tree made at run time may be deeper than the stack.
    std::size_t length = 0;
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) length += o->name_.size() + 1;
    // Filled from the back over a string of slashes. For "a/bc/d" the lengths sum to 7, giving 6
    // characters: "d" goes at 5, "bc" at 2 and "a" at 0.
    std::string path(length - 1, '/');
    std::size_t end = path.size();
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        end -= o->name_.size();
        path.replace(end, o->name_.size(), o->name_);
        // Steps over the separator; at the root end is 0 and must not wrap.
        if (end > 0) --end;
    }
    return path;
}

RuntimeContext& SceneObject::context() const {
    return manager_->context();
}

const TypeRegistry& SceneObject::types() const {
    return manager_->types();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    object_->manager_->lifecycle().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    // Reads a stored flag rather than combining enabled_ with the owner's active state.
    return running_;
}

Transform& Component::transform() const {
    return object_->transform();
}

RuntimeContext& Component::context() const {
    return object_->context();
}

void Component::Invoke(std::string_view name, float seconds) {
    context().Get<DelayedCalls>().Invoke(*this, name, seconds);
}

void Component::InvokeRepeating(std::string_view name, float seconds, float period) {
    context().Get<DelayedCalls>().InvokeRepeating(*this, name, seconds, period);
}

void Component::CancelInvoke(std::string_view name) {
    context().Get<DelayedCalls>().Cancel(*this, name);
}

}  // namespace deepreef

#include "platform/scene/scene_manager.h"

#include <algorithm>

#include "platform/loop/log.h"
#include "platform/reflect/type_info.h"

namespace deepreef {
namespace {

std::uint64_t Key(Handle h) {
    return (std::uint64_t{h.index} << 32) | h.serial;
}

bool InScene(Membership m) {
    return m == Membership::Scene || m == Membership::Persistent;
}

bool HasCallback(const TypeInfo& type, int list) {
    switch (list) {
        case 0:
            return type.callbacks.update;
        case 1:
            return type.callbacks.lateUpdate;
        default:
            return type.callbacks.physicsStep;
    }
}

void EraseValue(std::vector<SceneObject*>& v, SceneObject* o) {
    auto it = std::find(v.begin(), v.end(), o);
    if (it != v.end()) v.erase(it);
}

// Visits an object and its descendants depth first; stops early when fn returns true.
template <class Fn>
SceneObject* FindInTree(SceneObject& o, const Fn& fn) {
    if (!o.activeInHierarchy()) return nullptr;
    if (fn(o)) return &o;
    for (SceneObject* child : o.children()) {
        if (SceneObject* found = FindInTree(*child, fn)) return found;
    }
    return nullptr;
}

}  // namespace

SceneManager::SceneManager() {
    for (auto& list : lists_) list.reserve(1024);
    startQueue_.reserve(256);
    destroyQueue_.reserve(256);
}

SceneManager::~SceneManager() {
    Clear();
}

// --- Ownership and hierarchy ----------------------------------------------------------------

SceneObject* SceneManager::NewObject(std::string_view name, Membership membership) {
    std::unique_ptr<SceneObject> o(new SceneObject(*this, name));
    o->membership_ = membership;
    o->handle_ = objectSlots_.Add(o.get());
    o->ownerIndex_ = owned_.size();
    owned_.push_back(std::move(o));
    return owned_.back().get();
}

std::vector<SceneObject*>* SceneManager::RootsOf(Membership m) {
    switch (m) {
        case Membership::Scene:
            return &scene_.roots;
        case Membership::Persistent:
            return &persistentRoots_;
        case Membership::Template:
            return &templateRoots_;
        case Membership::Staging:
            return &stagingRoots_;
    }
    return &stagingRoots_;
}

void SceneManager::Link(SceneObject* child, SceneObject* parent) {
    child->parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(child);
    } else {
        RootsOf(child->membership_)->push_back(child);
    }
    child->transform_.MarkWorldDirty();
}

void SceneManager::Unlink(SceneObject* object) {
    if (object->parent_ != nullptr) {
        EraseValue(object->parent_->children_, object);
        object->parent_ = nullptr;
    } else {
        EraseValue(*RootsOf(object->membership_), object);
    }
}

void SceneManager::SetMembership(SceneObject& root, Membership m) {
    root.membership_ = m;
    for (SceneObject* child : root.children_) SetMembership(*child, m);
}

Handle SceneManager::RegisterComponent(Component* c) {
    return componentSlots_.Add(c);
}

SceneObject* SceneManager::CreateObject(std::string_view name, SceneObject* parent) {
    SceneObject* o = NewObject(name, parent != nullptr ? parent->membership_ : Membership::Scene);
    Link(o, parent);
    OnActiveChanged(*o);
    return o;
}

SceneObject* SceneManager::CreateStagingObject(std::string_view name, SceneObject* parent) {
    SceneObject* o = NewObject(name, parent != nullptr ? parent->membership_ : Membership::Staging);
    Link(o, parent);
    return o;
}

void SceneManager::MakeTemplate(SceneObject* root) {
    Unlink(root);
    SetMembership(*root, Membership::Template);
    Link(root, nullptr);
}

void SceneManager::DiscardTree(SceneObject* root) {
    DestroyNow(*root);
}

void SceneManager::KeepAcrossLoads(SceneObject* object) {
    if (object == nullptr) return;
    SceneObject* root = object;
    while (root->parent_ != nullptr) root = root->parent_;
    if (root->membership_ != Membership::Scene) return;
    Unlink(root);
    SetMembership(*root, Membership::Persistent);
    Link(root, nullptr);
}

// --- Finding ------------------------------------------------------------------------------------

SceneObject* SceneManager::Find(std::string_view nameOrPath) const {
    const std::size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        const std::uint64_t hash = HashName(nameOrPath);
        SceneObject* found = nullptr;
        auto match = [&](SceneObject& o) { return o.nameHash() == hash && o.name() == nameOrPath; };
        for (const auto* roots : {&scene_.roots, &persistentRoots_}) {
            for (SceneObject* r : *roots) {
                if ((found = FindInTree(*r, match)) != nullptr) return found;
            }
        }
        return nullptr;
    }
    // A path: the first segment names a root, each later one a child of the previous.
    std::string_view rest = nameOrPath;
    const SceneObject* current = nullptr;
    while (!rest.empty()) {
        const std::size_t cut = rest.find('/');
        const std::string_view part = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
        const SceneObject* next = nullptr;
        auto pick = [&](std::span<SceneObject* const> candidates) {
            for (SceneObject* c : candidates) {
                if (c->activeInHierarchy() && c->name() == part) return c;
            }
            return static_cast<SceneObject*>(nullptr);
        };
        if (current == nullptr) {
            next = pick(scene_.roots);
            if (next == nullptr) next = pick(persistentRoots_);
        } else {
            next = pick(current->children());
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

SceneObject* SceneManager::FindWithTag(std::string_view tag) const {
    auto match = [&](SceneObject& o) { return o.tag() == tag; };
    for (const auto* roots : {&scene_.roots, &persistentRoots_}) {
        for (SceneObject* r : *roots) {
            if (SceneObject* found = FindInTree(*r, match)) return found;
        }
    }
    return nullptr;
}

void SceneManager::ForEachActive(const std::function<void(SceneObject&)>& fn) const {
    auto visit = [&](SceneObject& o) {
        fn(o);
        return false;
    };
    for (const auto* roots : {&scene_.roots, &persistentRoots_}) {
        for (SceneObject* r : *roots) FindInTree(*r, visit);
    }
}

// --- Activation and the lifecycle ----------------------------------------------------------------

void SceneManager::OnActiveChanged(SceneObject& root) {
    // Work out the new state of the whole subtree first, so callbacks see consistent flags, then
    // run the callbacks object by object in hierarchy order.
    std::vector<ObjectRef> changed;
    auto mark = [&](auto& self, SceneObject& o, bool parentActive) -> void {
        // A node whose state stays as it was keeps its whole subtree as it was.
        const bool now = parentActive && o.activeSelf_;
        if (now == o.activeInHierarchy_) return;
        o.activeInHierarchy_ = now;
        changed.push_back(o.ref());
        for (SceneObject* child : o.children_) self(self, *child, now);
    };
    const bool parentActive =
        root.parent_ != nullptr ? root.parent_->activeInHierarchy_ : InScene(root.membership_);
    mark(mark, root, parentActive);
    if (changed.empty()) return;
    for (const ObjectRef& ref : changed) {
        SceneObject* o = ref.get();
        if (o == nullptr) continue;
        if (o->activeInHierarchy_) {
            Activate(*o);
        } else {
            Deactivate(*o);
        }
    }
}

void SceneManager::Activate(SceneObject& o) {
    const ObjectRef self = o.ref();
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.created_) {
            c.created_ = true;
            c.OnCreate();
            if (!self || !o.activeInHierarchy_) return;
        }
        if (c.enabled_ && !c.running_) StartRunning(c);
        if (!self || !o.activeInHierarchy_) return;
    }
}

void SceneManager::Deactivate(SceneObject& o) {
    const ObjectRef self = o.ref();
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.running_) StopRunning(c);
        if (!self) return;
    }
}

void SceneManager::OnComponentEnabledChanged(Component& c) {
    if (!c.created_ || !c.object_->activeInHierarchy_) return;
    if (c.enabled_ && !c.running_) StartRunning(c);
    if (!c.enabled_ && c.running_) StopRunning(c);
}

void SceneManager::OnComponentAdded(Component& c) {
    if (!c.object_->activeInHierarchy_) return;
    const Handle h = c.handle_;
    c.created_ = true;
    c.OnCreate();
    if (ResolveComponent(h) == nullptr) return;
    if (c.enabled_ && c.object_->activeInHierarchy_ && !c.running_) StartRunning(c);
}

void SceneManager::StartRunning(Component& c) {
    c.running_ = true;
    c.OnEnable();
    if (!c.running_) return;  // OnEnable switched it off again
    if (c.started_) {
        Enrol(c);
    } else if (!c.pendingStart_) {
        c.pendingStart_ = true;
        startQueue_.push_back(c.handle_);
    }
}

void SceneManager::StopRunning(Component& c) {
    c.running_ = false;
    Unenrol(c);
    c.OnDisable();
}

void SceneManager::Enrol(Component& c) {
    for (int k = 0; k < 3; ++k) {
        if (c.listSlot_[k] >= 0 || !HasCallback(*c.type_, k)) continue;
        c.listSlot_[k] = static_cast<int>(lists_[k].size());
        lists_[k].push_back(&c);
    }
}

void SceneManager::Unenrol(Component& c) {
    for (int k = 0; k < 3; ++k) {
        if (c.listSlot_[k] < 0) continue;
        lists_[k][static_cast<std::size_t>(c.listSlot_[k])] = nullptr;
        c.listSlot_[k] = -1;
        listDirty_[k] = true;
    }
}

void SceneManager::Compact(int k) {
    if (!listDirty_[k] || iterating_ > 0) return;
    std::vector<Component*>& list = lists_[k];
    std::size_t j = 0;
    for (Component* c : list) {
        if (c == nullptr) continue;
        c->listSlot_[k] = static_cast<int>(j);
        list[j++] = c;
    }
    list.resize(j);
    listDirty_[k] = false;
}

void SceneManager::RunStarts() {
    // Components created by a start run their own start in the same pass.
    for (int pass = 0; pass < 64 && !startQueue_.empty(); ++pass) {
        const std::size_t n = startQueue_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = ResolveComponent(startQueue_[i]);
            if (c == nullptr) continue;
            c->pendingStart_ = false;
            if (!c->running_ || c->started_) continue;
            c->started_ = true;
            const Handle h = c->handle_;
            c->OnStart();
            if (ResolveComponent(h) != nullptr && c->running_) Enrol(*c);
        }
        startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<long>(n));
    }
}

void SceneManager::RunPhase(Phase phase) {
    const int k = static_cast<int>(phase);
    std::vector<Component*>& list = lists_[k];
    ++iterating_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c == nullptr) continue;
        switch (phase) {
            case Phase::Update:
                c->OnUpdate();
                break;
            case Phase::LateUpdate:
                c->OnLateUpdate();
                break;
            case Phase::PhysicsStep:
                c->OnPhysicsStep();
                break;
        }
    }
    --iterating_;
    Compact(k);
}

// --- Copies ------------------------------------------------------------------------------------

SceneObject* SceneManager::Instantiate(const SceneObject& original, SceneObject* parent) {
    return Instantiate(original, original.transform().position(), original.transform().rotation(),
                       parent);
}

SceneObject* SceneManager::CloneToStaging(const SceneObject& original, SceneObject* parent) {
    objectRemap_.clear();
    componentRemap_.clear();
    clonedComponents_.clear();
    SceneObject* root = CloneTree(original, parent);
    for (const auto& [src, dst] : clonedComponents_) CopyFields(*src, *dst);
    clonedComponents_.clear();
    return root;
}

SceneObject* SceneManager::Instantiate(const SceneObject& original, vec3 position, quat rotation,
                                       SceneObject* parent) {
    SceneObject* root = CloneToStaging(original, nullptr);
    Unlink(root);
    SetMembership(*root, parent != nullptr ? parent->membership_ : Membership::Scene);
    Link(root, parent);
    root->transform_.SetPosition(position);
    root->transform_.SetRotation(rotation);
    OnActiveChanged(*root);
    return root;
}

SceneObject* SceneManager::CloneTree(const SceneObject& src, SceneObject* parent) {
    SceneObject* o = NewObject(src.name_, Membership::Staging);
    o->tag_ = src.tag_;
    o->layer_ = src.layer_;
    o->activeSelf_ = src.activeSelf_;
    o->transform_.localPosition_ = src.transform_.localPosition_;
    o->transform_.localRotation_ = src.transform_.localRotation_;
    o->transform_.localScale_ = src.transform_.localScale_;
    Link(o, parent);
    objectRemap_[Key(src.handle_)] = o->handle_;
    for (const auto& comp : src.components_) {
        std::unique_ptr<Component> c = comp->type_->create();
        c->object_ = o;
        c->type_ = comp->type_;
        c->enabled_ = comp->enabled_;
        c->handle_ = RegisterComponent(c.get());
        componentRemap_[Key(comp->handle_)] = c->handle_;
        clonedComponents_.emplace_back(comp.get(), c.get());
        o->components_.push_back(std::move(c));
    }
    for (const SceneObject* child : src.children_) CloneTree(*child, o);
    return o;
}

void SceneManager::CopyFields(const Component& src, Component& dst) {
    for (const FieldInfo& f : src.type_->fields) {
        void* to = f.Address(static_cast<void*>(&dst));
        f.type->copy(to, f.Address(static_cast<const void*>(&src)));
        RemapValue(to, *f.type);
    }
}

void SceneManager::RemapValue(void* value, const FieldType& type) {
    auto remap = [](const auto& table, Handle h) {
        auto it = table.find(Key(h));
        return it != table.end() ? it->second : h;
    };
    switch (type.kind) {
        case FieldKind::Object: {
            auto& ref = *static_cast<ObjectRef*>(value);
            ref.Reset(remap(objectRemap_, ref.handle()));
            break;
        }
        case FieldKind::Prefab: {
            auto& ref = static_cast<PrefabRef*>(value)->root;
            ref.Reset(remap(objectRemap_, ref.handle()));
            break;
        }
        case FieldKind::Component: {
            auto& ref = *static_cast<ComponentRefBase*>(value);
            ref.Reset(remap(componentRemap_, ref.handle()));
            break;
        }
        case FieldKind::List:
            for (std::size_t i = 0, n = type.list.size(value); i < n; ++i) {
                RemapValue(type.list.at(value, i), *type.element);
            }
            break;
        case FieldKind::Record:
            for (const FieldInfo& f : (*type.record)->fields) RemapValue(f.Address(value), *f.type);
            break;
        default:
            break;
    }
}

// --- Destruction ---------------------------------------------------------------------------------

void SceneManager::Destroy(SceneObject* object) {
    if (object == nullptr || object->pendingDestroy_) return;
    object->pendingDestroy_ = true;
    destroyQueue_.push_back(object->ref());
}

void SceneManager::DestroyImmediate(SceneObject* object) {
    if (object != nullptr) DestroyNow(*object);
}

void SceneManager::DestroyNow(SceneObject& root) {
    if (ResolveObject(root.handle_) != &root) return;  // already destroyed
    // Stop everything that runs, then destroy children before their parents.
    if (root.activeInHierarchy_) {
        root.activeSelf_ = false;
        OnActiveChanged(root);
        if (ResolveObject(root.handle_) != &root) return;
    }
    auto destroyTree = [&](auto& self, SceneObject& o) -> void {
        objectSlots_.Remove(o.handle_);  // from here on, references to it read empty
        for (std::size_t i = 0; i < o.children_.size(); ++i) self(self, *o.children_[i]);
        for (auto& c : o.components_) {
            if (c->created_) c->OnDestroy();
            componentSlots_.Remove(c->handle_);
        }
    };
    destroyTree(destroyTree, root);
    Unlink(&root);
    auto bury = [&](auto& self, SceneObject& o) -> void {
        for (SceneObject* child : o.children_) self(self, *child);
        const std::size_t i = o.ownerIndex_;
        graveyard_.push_back(std::move(owned_[i]));
        if (i + 1 != owned_.size()) {
            owned_[i] = std::move(owned_.back());
            owned_[i]->ownerIndex_ = i;
        }
        owned_.pop_back();
    };
    bury(bury, root);
}

void SceneManager::FreeDestroyed() {
    graveyard_.clear();
}

void SceneManager::DestroyMarked() {
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        if (SceneObject* o = destroyQueue_[i].get()) DestroyNow(*o);
    }
    destroyQueue_.clear();
}

bool SceneManager::FinishFrame() {
    bool loaded = false;
    if (!pendingLoad_.empty()) {
        const std::string name = std::move(pendingLoad_);
        pendingLoad_.clear();
        loaded = PerformLoad(name);
    }
    FreeDestroyed();
    return loaded;
}

// --- Scene loading -------------------------------------------------------------------------------

void SceneManager::LoadScene(std::string_view name) {
    pendingLoad_ = name;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    const bool loaded = PerformLoad(std::string(name));
    FreeDestroyed();
    return loaded;
}

bool SceneManager::PerformLoad(const std::string& name) {
    std::vector<SceneObject*> roots;
    if (source_ == nullptr || !source_->BuildScene(name, *this, roots)) {
        Log::Error("scene \"" + name + "\" cannot be loaded; staying in \"" + scene_.name + "\"");
        for (SceneObject* r : roots) DestroyNow(*r);
        return false;
    }
    const std::vector<SceneObject*> old = scene_.roots;
    for (SceneObject* r : old) DestroyNow(*r);
    AdoptScene(name, std::move(roots));
    RunStarts();
    return true;
}

void SceneManager::AdoptScene(std::string name, std::vector<SceneObject*> roots) {
    scene_.name = std::move(name);
    for (SceneObject* r : roots) {
        Unlink(r);
        SetMembership(*r, Membership::Scene);
        Link(r, nullptr);
    }
    // Every creation of the scene runs before any start.
    for (SceneObject* r : roots) {
        if (ResolveObject(r->handle_) == r) OnActiveChanged(*r);
    }
}

void SceneManager::Clear() {
    for (auto* roots : {&scene_.roots, &persistentRoots_, &templateRoots_, &stagingRoots_}) {
        while (!roots->empty()) DestroyNow(*roots->back());
    }
    destroyQueue_.clear();
    startQueue_.clear();
    pendingLoad_.clear();
    scene_.name.clear();
    FreeDestroyed();
}

}  // namespace deepreef

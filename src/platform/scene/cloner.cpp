/*
 * Copies an object tree in two passes: the first makes every object and component and records
 * which source handle became which copy, the second copies the fields and swaps handles through
 * those records. The split is needed because a field may refer to an object that comes later in
 * the tree. The steps share their working vectors as members, so a Cloner makes one copy at a
 * time.
 */
#include "platform/scene/cloner.h"

#include <algorithm>

#include "platform/reflect/type_info.h"
#include "platform/scene/tree_walk.h"

namespace deepreef {
namespace {

// Packs a handle into one sortable number, index in the high 32 bits and serial in the low: index
// 2, serial 5 gives 0x0000000200000005.
std::uint64_t Key(Handle h) {
    return (std::uint64_t{h.index} << 32) | h.serial;
}

bool KeyBefore(const std::pair<std::uint64_t, Handle>& a,
               const std::pair<std::uint64_t, Handle>& b) {
    return a.first < b.first;
}

void SortByKey(std::vector<std::pair<std::uint64_t, Handle>>& remap) {
    std::sort(remap.begin(), remap.end(), KeyBefore);
}

}  // namespace

SceneObject* Cloner::CloneToStaging(const SceneObject& original, SceneObject* parent) {
    objectRemap_.clear();
    componentRemap_.clear();
    clonedComponents_.clear();
    // The source tree is listed first, so that objects the copy adds (under a parent inside the
    // source) are not copied again; each copy goes under the latest copy one level up.
    sources_.clear();
    WalkTree(original, [this](const SceneObject& o, int depth) {
        sources_.emplace_back(&o, depth);
        return WalkStep::Descend;
    });
    copiesByDepth_.clear();
    for (const auto& [src, depth] : sources_) {
        const auto level = static_cast<std::size_t>(depth);
        // Drops copies deeper than this level, so the entry one level up is the current parent.
        // For depths 0, 1, 2, 1 the last object cuts the list to two entries and goes under entry
        // 0.
        copiesByDepth_.resize(level + 1);
        copiesByDepth_[level] = CloneObject(*src, level == 0 ? parent : copiesByDepth_[level - 1]);
    }
    // Both tables must be sorted before any field is copied, since Remapped searches them by
    // bisection.
    SortByKey(objectRemap_);
    SortByKey(componentRemap_);
    for (const auto& [src, dst] : clonedComponents_) CopyFields(*src, *dst);
    clonedComponents_.clear();
    return copiesByDepth_.front();
}

SceneObject* Cloner::CloneObject(const SceneObject& src, SceneObject* parent) {
    SceneObject* o = graph_.NewObject(src.name_, Membership::Staging);
    o->tag_ = src.tag_;
    o->layer_ = src.layer_;
    o->activeSelf_ = src.activeSelf_;
    o->transform_.localPosition_ = src.transform_.localPosition_;
    o->transform_.localRotation_ = src.transform_.localRotation_;
    o->transform_.localScale_ = src.transform_.localScale_;
    graph_.Link(o, parent);
    objectRemap_.emplace_back(Key(src.handle_), o->handle_);
    // The created, started and running flags keep their false defaults, so the copy goes through
    // its own OnCreate and OnStart.
    for (const auto& comp : src.components_) {
        std::unique_ptr<Component> c = comp->type_->create();
        c->object_ = o;
        c->type_ = comp->type_;
        c->enabled_ = comp->enabled_;
        c->handle_ = graph_.AddComponentHandle(c.get());
        componentRemap_.emplace_back(Key(comp->handle_), c->handle_);
        clonedComponents_.emplace_back(comp.get(), c.get());
        o->components_.push_back(std::move(c));
    }
    return o;
}

void Cloner::CopyFields(const Component& src, Component& dst) {
    for (const FieldInfo& f : src.type_->fields) {
        void* to = f.Address(static_cast<void*>(&dst));
        // This brings over the source's handles, so remapping has to follow it.
        f.type->copy(to, f.Address(static_cast<const void*>(&src)));
        RemapValue(to, *f.type);
    }
}

Handle Cloner::Remapped(const Remap& remap, Handle h) {
    const std::uint64_t key = Key(h);
    const auto it =
        std::lower_bound(remap.begin(), remap.end(), std::pair{key, Handle{}}, KeyBefore);
    // The search stops at the first key not below the wanted one, so equality is checked; a handle
    // without an entry comes back unchanged.
    return it != remap.end() && it->first == key ? it->second : h;
}

void Cloner::RemapValue(void* value, const FieldType& type) {
    switch (type.kind) {
        case FieldKind::Object: {
            auto& ref = *static_cast<ObjectRef*>(value);
            ref.Reset(Remapped(objectRemap_, ref.handle()));
            break;
        }
        case FieldKind::Prefab: {
            auto& ref = static_cast<PrefabRef*>(value)->root;
            ref.Reset(Remapped(objectRemap_, ref.handle()));
            break;
        }
        case FieldKind::Component: {
            auto& ref = *static_cast<ComponentRefBase*>(value);
            ref.Reset(Remapped(componentRemap_, ref.handle()));
            break;
        }
        // Lists and records recurse, so nested references are remapped too.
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

}  // namespace deepreef

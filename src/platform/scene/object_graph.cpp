/*
 * Owns scene objects and keeps their tree links. An object stays in one owning vector until Bury
 * moves it to the graveyard, while parents and the root lists, one per membership, hold plain
 * pointers to it. NewObject only creates; Link then gives the object its place, and Unlink must
 * come before it is linked elsewhere. Searches cover active objects, under the scene roots first
 * and then the persistent ones.
 */
#include "platform/scene/object_graph.h"

#include <algorithm>

#include "platform/scene/tree_walk.h"

namespace deepreef {
namespace {

// Erases in place rather than swapping, so siblings keep their order, which decides the first
// match in a search. A missing object is ignored.
void EraseValue(std::vector<SceneObject*>& v, SceneObject* o) {
    auto it = std::find(v.begin(), v.end(), o);
    if (it != v.end()) v.erase(it);
}

// Visits an active object and its active descendants depth first; stops early when fn returns
// true.
template <class Fn>
SceneObject* FindInTree(SceneObject& o, const Fn& fn) {
    return WalkTree(o, [&](SceneObject& node, int) {
        if (!node.activeInHierarchy()) return WalkStep::SkipChildren;
        return fn(node) ? WalkStep::Stop : WalkStep::Descend;
    });
}

}  // namespace

ObjectGraph::ObjectGraph(SceneManager& manager, HandleTables& handles)
    : manager_(manager), handles_(handles) {}

SceneObject* ObjectGraph::NewObject(std::string_view name, Membership membership) {
    std::unique_ptr<SceneObject> o(new SceneObject(manager_, name));
    o->membership_ = membership;
    o->handle_ = handles_.objects.Add(o.get());
    // Records the slot the object is about to take, so Bury can remove it without a search.
    o->ownerIndex_ = owned_.size();
    owned_.push_back(std::move(o));
    return owned_.back().get();
}

std::vector<SceneObject*>& ObjectGraph::roots(Membership membership) {
    switch (membership) {
        case Membership::Scene:
            return scene_.roots;
        case Membership::Persistent:
            return persistentRoots_;
        case Membership::Template:
            return templateRoots_;
        case Membership::Staging:
            return stagingRoots_;
    }
    return stagingRoots_;
}

void ObjectGraph::Link(SceneObject* child, SceneObject* parent) {
    child->parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(child);
    } else {
        roots(child->membership_).push_back(child);
    }
    child->transform_.MarkWorldDirty();
}

void ObjectGraph::Unlink(SceneObject* object) {
    if (object->parent_ != nullptr) {
        EraseValue(object->parent_->children_, object);
        object->parent_ = nullptr;
    } else {
        EraseValue(roots(object->membership_), object);
    }
}

void ObjectGraph::SetMembership(SceneObject& root, Membership membership) {
    WalkTree(root, [membership](SceneObject& o, int) {
        o.membership_ = membership;
        return WalkStep::Descend;
    });
}

void ObjectGraph::MoveTree(SceneObject& root, Membership membership) {
    // Unlink picks the root list by the old membership and Link by the new one. Changing the
    // membership first would leave a root's pointer in its old list.
    Unlink(&root);
    SetMembership(root, membership);
    Link(&root, nullptr);
}

SceneObject* ObjectGraph::Find(std::string_view nameOrPath) const {
    const std::size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        const std::uint64_t hash = HashName(nameOrPath);
        // Two names can share a hash, so the text is compared too.
        auto match = [&](SceneObject& o) { return o.nameHash() == hash && o.name() == nameOrPath; };
        for (const auto* list : {&scene_.roots, &persistentRoots_}) {
            for (SceneObject* r : *list) {
                if (SceneObject* found = FindInTree(*r, match)) return found;
            }
        }
        return nullptr;
    }
    // A path: the first segment names a root, each later one a child of the previous.
    std::string_view rest = nameOrPath;
    const SceneObject* current = nullptr;
    // For "Reef/Fish" the first turn takes "Reef" from the roots, the second "Fish" from its
    // children. The first active match at each level is final, with no return to a namesake; a
    // trailing slash adds no segment.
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

SceneObject* ObjectGraph::FindWithTag(std::string_view tag) const {
    auto match = [&](SceneObject& o) { return o.tag() == tag; };
    for (const auto* list : {&scene_.roots, &persistentRoots_}) {
        for (SceneObject* r : *list) {
            if (SceneObject* found = FindInTree(*r, match)) return found;
        }
    }
    return nullptr;
}

void ObjectGraph::ForEachActive(const std::function<void(SceneObject&)>& fn) const {
    // Never asks to stop, so the walk covers the whole active tree. fn must not add or remove
    // roots, as the loop below iterates those vectors directly.
    auto visit = [&](SceneObject& o) {
        fn(o);
        return false;
    };
    for (const auto* list : {&scene_.roots, &persistentRoots_}) {
        for (SceneObject* r : *list) FindInTree(*r, visit);
    }
}

// The graveyard keeps the objects alive, so the walk can go on to a buried node's children. Tree
// links are left as they are.
void ObjectGraph::Bury(SceneObject& root) {
    WalkTree(root, [this](SceneObject& o, int) {
        const std::size_t i = o.ownerIndex_;
        graveyard_.push_back(std::move(owned_[i]));
        // The last object fills the freed slot: with five owned and slot 1 buried, the one in slot
        // 4 moves to 1 and its index follows. If the buried object was last, its slot is already
        // empty and must not be read.
        if (i + 1 != owned_.size()) {
            owned_[i] = std::move(owned_.back());
            owned_[i]->ownerIndex_ = i;
        }
        owned_.pop_back();
        return WalkStep::Descend;
    });
}

}  // namespace deepreef

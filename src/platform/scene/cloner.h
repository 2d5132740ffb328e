// Copies object trees — a prefab's template or a live object — as staging trees: each object with
// its name, tag, layer, active flag and local pose, each component with every field value through
// the reflection tables. References that point inside the copied tree are remapped to the copy;
// references to anything outside it are kept. No callback runs: the copy comes alive only when
// the scene manager adopts it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/scene/object_graph.h"

namespace deepreef {

struct FieldType;

class Cloner {
public:
    explicit Cloner(ObjectGraph& graph) : graph_(graph) {}
    Cloner(const Cloner&) = delete;
    Cloner& operator=(const Cloner&) = delete;

    // A staging copy of `original` under `parent` (nullptr: a staging root).
    SceneObject* CloneToStaging(const SceneObject& original, SceneObject* parent);

private:
    // One object and its components, under `parent`; fields are copied once the tree is made.
    SceneObject* CloneObject(const SceneObject& src, SceneObject* parent);
    void CopyFields(const Component& src, Component& dst);
    void RemapValue(void* value, const FieldType& type);

    // Source handle (as a key) -> copy, while a copy is being made; sorted by key once the tree
    // is made, then searched. Kept between copies, so copying allocates nothing of its own.
    using Remap = std::vector<std::pair<std::uint64_t, Handle>>;
    static Handle Remapped(const Remap& remap, Handle h);

    ObjectGraph& graph_;
    Remap objectRemap_;
    Remap componentRemap_;
    std::vector<std::pair<const Component*, Component*>> clonedComponents_;
    std::vector<std::pair<const SceneObject*, int>> sources_;  // the source tree with depths
    std::vector<SceneObject*> copiesByDepth_;
};

}  // namespace deepreef

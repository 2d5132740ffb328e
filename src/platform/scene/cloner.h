// Copies object trees — a prefab's template or a live object — as staging trees: each object with
// its name, tag, layer, active flag and local pose, each component with every field value through
// the reflection tables. References that point inside the copied tree are remapped to the copy;
// references to anything outside it are kept. No callback runs: the copy comes alive only when
// the scene manager adopts it.
#pragma once

#include <cstdint>
#include <unordered_map>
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
    SceneObject* CloneTree(const SceneObject& src, SceneObject* parent);
    void CopyFields(const Component& src, Component& dst);
    void RemapValue(void* value, const FieldType& type);

    ObjectGraph& graph_;
    // Source handle -> copy, while a copy is being made.
    std::unordered_map<std::uint64_t, Handle> objectRemap_;
    std::unordered_map<std::uint64_t, Handle> componentRemap_;
    std::vector<std::pair<const Component*, Component*>> clonedComponents_;
};

}  // namespace deepreef

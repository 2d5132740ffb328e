/*
 * Walks the whole tree and keeps the largest depth seen, plus one: the root has depth 0, so a lone
 * root gives 1.
 */
#include "platform/scene/tree_walk.h"

#include <algorithm>

#include "platform/scene/scene_object.h"

namespace deepreef {

int TreeHeight(const SceneObject& root) {
    int height = 0;
    WalkTree(root, [&](const SceneObject&, int depth) {
        height = std::max(height, depth + 1);
        return WalkStep::Descend;
    });
    return height;
}

}  // namespace deepreef

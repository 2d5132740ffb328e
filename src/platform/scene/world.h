// The scene graph as game code sees it: find, create, copy, destroy, keep across loads, load a
// scene by name. Each call goes to the current runtime's SceneManager.
#pragma once

#include <string>
#include <string_view>

#include "platform/math/math.h"
#include "platform/scene/scene_object.h"

namespace deepreef {

struct World {
    // The first active object with this name (or at this path, "a/b/c").
    [[nodiscard]] static SceneObject* Find(std::string_view nameOrPath);
    [[nodiscard]] static SceneObject* FindWithTag(std::string_view tag);
    static SceneObject* CreateObject(std::string_view name, SceneObject* parent = nullptr);
    static SceneObject* Instantiate(const SceneObject& original, vec3 position, quat rotation,
                                    SceneObject* parent = nullptr);
    static void Destroy(SceneObject* object);
    static void DestroyImmediate(SceneObject* object);
    static void KeepAcrossLoads(SceneObject* object);
    // Loads the scene at the end of this frame.
    static void LoadScene(std::string_view name);
    static const std::string& ActiveSceneName();
};

}  // namespace deepreef

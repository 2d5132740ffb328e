/*
 * Forwards each static call to the SceneManager that Current returns, looked up afresh every time,
 * so nothing here holds state or remembers a manager. Arguments and results pass through
 * unchanged: what happens for a null object or an unknown name is decided by the manager.
 */
#include "platform/scene/world.h"

#include "platform/scene/scene_manager.h"

namespace deepreef {

SceneObject* World::Find(std::string_view nameOrPath) {
    return Current<SceneManager>().Find(nameOrPath);
}
SceneObject* World::FindWithTag(std::string_view tag) {
    return Current<SceneManager>().FindWithTag(tag);
}
SceneObject* World::CreateObject(std::string_view name, SceneObject* parent) {
    return Current<SceneManager>().CreateObject(name, parent);
}
SceneObject* World::Instantiate(const SceneObject& original, vec3 position, quat rotation,
                                SceneObject* parent) {
    return Current<SceneManager>().Instantiate(original, position, rotation, parent);
}
void World::Destroy(SceneObject* object) {
    Current<SceneManager>().Destroy(object);
}
void World::DestroyImmediate(SceneObject* object) {
    Current<SceneManager>().DestroyImmediate(object);
}
void World::KeepAcrossLoads(SceneObject* object) {
    Current<SceneManager>().KeepAcrossLoads(object);
}
void World::LoadScene(std::string_view name) {
    Current<SceneManager>().LoadScene(name);
}
// The reference is passed on without a copy, so a caller that needs the name later should take its
// own.
const std::string& World::ActiveSceneName() {
    return Current<SceneManager>().activeSceneName();
}

}  // namespace deepreef

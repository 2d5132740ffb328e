/*
 * Forwards game code's requests to find, create, copy, destroy, keep and load scene objects to the
 * current runtime's scene manager. Nothing is cached here: each call looks the runtime up again,
 * so it acts on whichever one is current at that moment. A runtime must therefore exist before the
 * first call, which Runtime::Current asserts.
 */
#include "platform/scene/world.h"

#include "platform/loop/runtime.h"

namespace deepreef {

SceneObject* World::Find(std::string_view nameOrPath) {
    return Runtime::Current().scenes().Find(nameOrPath);
}
SceneObject* World::FindWithTag(std::string_view tag) {
    return Runtime::Current().scenes().FindWithTag(tag);
}
SceneObject* World::CreateObject(std::string_view name, SceneObject* parent) {
    return Runtime::Current().scenes().CreateObject(name, parent);
}
SceneObject* World::Instantiate(const SceneObject& original, vec3 position, quat rotation,
                                SceneObject* parent) {
    return Runtime::Current().scenes().Instantiate(original, position, rotation, parent);
}
void World::Destroy(SceneObject* object) {
    Runtime::Current().scenes().Destroy(object);
}
void World::DestroyImmediate(SceneObject* object) {
    Runtime::Current().scenes().DestroyImmediate(object);
}
void World::KeepAcrossLoads(SceneObject* object) {
    Runtime::Current().scenes().KeepAcrossLoads(object);
}
void World::LoadScene(std::string_view name) {
    Runtime::Current().scenes().LoadScene(name);
}
const std::string& World::ActiveSceneName() {
    return Runtime::Current().scenes().activeSceneName();
}

}  // namespace deepreef

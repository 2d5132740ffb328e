/*
 * Schedules the removal when the body is created, then destroys the whole object, not just this
 * component.
 */
#include "hunting/fish_rag_dolls.h"

#include "platform/scene/world.h"

namespace deepreef {

void FishRagDolls::Reflect(TypeBuilder<FishRagDolls>& t) {
    t.op("MyDestoryFunction", &FishRagDolls::MyDestoryFunction);
}

void FishRagDolls::OnCreate() {
    Invoke("MyDestoryFunction", kLifetime);
}

void FishRagDolls::MyDestoryFunction() {
    World::Destroy(&object());
}

}  // namespace deepreef

/*
 * Keeps the current runtime's draw lists in step with its components: mesh renderers and lights
 * enter on enable and leave on disable, and the static getters read the lists. It also names the
 * fields and mesh kinds for reflection.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

#include "platform/scene/scene_object.h"

namespace deepreef {

const std::vector<std::pair<std::string, int>>* EnumNames<mesh::MeshKind>::Get() {
    // Built on the first call and kept for the program's life, so the returned pointer stays
    // valid.
    static const std::vector<std::pair<std::string, int>> names = [] {
        std::vector<std::pair<std::string, int>> n;
        for (mesh::MeshKind k : mesh::kAllMeshKinds) {
            n.emplace_back(std::string(mesh::MeshKindName(k)), static_cast<int>(k));
        }
        return n;
    }();
    return &names;
}

const std::vector<MeshRenderer*>& MeshRenderer::Running() {
    return Current<RenderLists>().renderers;
}

void MeshRenderer::OnEnable() {
    // A second enable must not add a second entry, as only one slot is remembered.
    if (lists_ != nullptr) return;
    lists_ = &context().Get<RenderLists>();
    runningSlot_ = static_cast<int>(lists_->renderers.size());
    lists_->renderers.push_back(this);
}

void MeshRenderer::OnDisable() {
    Leave();
}

void MeshRenderer::Leave() {
    if (lists_ == nullptr) return;
    // Swap with the last so removal is constant time: 500 creatures come and go.
    std::vector<MeshRenderer*>& list = lists_->renderers;
    // With five entries, removing slot 1 moves the one from slot 4 there. When this renderer is
    // itself the last, it is written onto itself, so its slot may be reset only afterwards.
    MeshRenderer* last = list.back();
    list[static_cast<std::size_t>(runningSlot_)] = last;
    last->runningSlot_ = runningSlot_;
    list.pop_back();
    lists_ = nullptr;
    runningSlot_ = -1;
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh);
    t.field("variant", &MeshRenderer::variant);
    t.field("color", &MeshRenderer::color);
    t.field("rim", &MeshRenderer::rim);
    t.field("visible", &MeshRenderer::visible);
}

Light* Light::Active() {
    const std::vector<Light*>& lights = Current<RenderLists>().lights;
    return lights.empty() ? nullptr : lights.back();
}
void Light::OnEnable() {
    context().Get<RenderLists>().lights.push_back(this);
}
void Light::OnDisable() {
    std::erase(context().Get<RenderLists>().lights, this);
}

void Light::Reflect(TypeBuilder<Light>& t) {
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("ambient", &Light::ambient);
}

}  // namespace deepreef

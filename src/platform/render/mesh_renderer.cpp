#include "platform/render/mesh_renderer.h"

#include <algorithm>

namespace deepreef {

const std::vector<std::pair<std::string, int>>* EnumNames<mesh::MeshKind>::Get() {
    static const std::vector<std::pair<std::string, int>> names = [] {
        std::vector<std::pair<std::string, int>> n;
        for (mesh::MeshKind k : mesh::kAllMeshKinds) {
            n.emplace_back(std::string(mesh::MeshKindName(k)), static_cast<int>(k));
        }
        return n;
    }();
    return &names;
}

std::vector<MeshRenderer*>& MeshRenderer::RunningList() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

const std::vector<MeshRenderer*>& MeshRenderer::Running() {
    return RunningList();
}

void MeshRenderer::OnEnable() {
    if (runningSlot_ >= 0) return;
    runningSlot_ = static_cast<int>(RunningList().size());
    RunningList().push_back(this);
}

void MeshRenderer::OnDisable() {
    Leave();
}

void MeshRenderer::Leave() {
    if (runningSlot_ < 0) return;
    // Swap with the last so removal is constant time: 500 creatures come and go.
    std::vector<MeshRenderer*>& list = RunningList();
    MeshRenderer* last = list.back();
    list[static_cast<std::size_t>(runningSlot_)] = last;
    last->runningSlot_ = runningSlot_;
    list.pop_back();
    runningSlot_ = -1;
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh);
    t.field("variant", &MeshRenderer::variant);
    t.field("color", &MeshRenderer::color);
    t.field("visible", &MeshRenderer::visible);
}

namespace {
std::vector<Light*>& EnabledLights() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

Light* Light::Active() {
    return EnabledLights().empty() ? nullptr : EnabledLights().back();
}
void Light::OnEnable() {
    EnabledLights().push_back(this);
}
void Light::OnDisable() {
    std::erase(EnabledLights(), this);
}

void Light::Reflect(TypeBuilder<Light>& t) {
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("ambient", &Light::ambient);
}

}  // namespace deepreef

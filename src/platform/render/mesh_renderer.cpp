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

Light* Light::Active() { return EnabledLights().empty() ? nullptr : EnabledLights().back(); }
void Light::OnEnable() { EnabledLights().push_back(this); }
void Light::OnDisable() { std::erase(EnabledLights(), this); }

void Light::Reflect(TypeBuilder<Light>& t) {
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("ambient", &Light::ambient);
}

}  // namespace deepreef

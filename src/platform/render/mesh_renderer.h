// What a renderer draws for an object: one procedural model (a kind and a variant, see
// render/mesh/mesh_kind.h) tinted by a colour, in the object's world transform.
#pragma once

#include "platform/math/math.h"
#include "platform/reflect/type_builder.h"
#include "platform/render/mesh/mesh_kind.h"
#include "platform/render/render_lists.h"
#include "platform/scene/component.h"

namespace deepreef {

template <>
struct EnumNames<mesh::MeshKind> {
    static const std::vector<std::pair<std::string, int>>* Get();
};

class MeshRenderer : public Component {
public:
    mesh::MeshKind mesh = mesh::MeshKind::Box;
    int variant = 0;
    Color color{1, 1, 1, 1};  // multiplies the model's own vertex colours
    // A light along the model's outline as the camera sees it, brightest where the surface turns
    // away: rgb its colour, alpha its strength (0, the default: none). Lets creatures stand out
    // from the water.
    Color rim{0, 0, 0, 0};
    bool visible = true;

    ~MeshRenderer() override { Leave(); }

    // The current runtime's running renderers (enabled, on objects active in the scene), in no
    // particular order.
    static const std::vector<MeshRenderer*>& Running();
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<MeshRenderer>& t);

private:
    void Leave();
    RenderLists* lists_ = nullptr;  // while running: the lists it is in, at `runningSlot_`
    int runningSlot_ = -1;
};

// The scene's light: one directional light and the ambient light.
class Light : public Component {
public:
    Color color{1, 0.97f, 0.9f, 1};
    float intensity = 1;
    Color ambient{0.35f, 0.4f, 0.45f, 1};
    // The light shines along the object's forward axis.

    // The current runtime's light: the one enabled last (nullptr when none is).
    static Light* Active();
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Light>& t);
};

}  // namespace deepreef

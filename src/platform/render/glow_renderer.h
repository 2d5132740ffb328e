// What a renderer adds to the picture as light: one procedural model (usually the Beacon column)
// unlit, its colour times its vertex alpha added to what lies behind it, and faded only a little
// by the fog, so that a goal's beacon shows far beyond where the fog hides the goal itself. It is
// hidden behind solid models in front of it, and fades out as the eye comes close to it so that
// a diver swimming into a beacon is not blinded. Drawn by render/gl/glow_pass.h.
#pragma once

#include <vector>

#include "platform/math/math.h"
#include "platform/reflect/type_builder.h"
#include "platform/render/mesh/mesh_kind.h"
#include "platform/render/mesh_renderer.h"  // the names of the mesh kinds
#include "platform/render/render_lists.h"
#include "platform/scene/component.h"

namespace deepreef {

class GlowRenderer : public Component {
public:
    mesh::MeshKind mesh = mesh::MeshKind::Beacon;
    int variant = 0;
    // The light's colour; its alpha scales the strength.
    Color color{1, 1, 1, 1};
    bool visible = true;

    ~GlowRenderer() override;

    // The current runtime's running glows (enabled, on objects active in the scene), in the
    // order they started running.
    static const std::vector<GlowRenderer*>& Running();
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<GlowRenderer>& t);

private:
    RenderLists* lists_ = nullptr;  // while running: the lists it is in
};

}  // namespace deepreef

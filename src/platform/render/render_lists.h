// What one runtime has to draw: its enabled cameras (in the order they were enabled), its
// running mesh renderers (in no particular order), its running glows and its enabled lights. The
// components enter and leave these lists as they start and stop running; the renderer reads them.
#pragma once

#include <vector>

namespace deepreef {

class Camera;
class MeshRenderer;
class GlowRenderer;
class Light;

struct RenderLists {
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> renderers;
    std::vector<GlowRenderer*> glows;
    std::vector<Light*> lights;
};

}  // namespace deepreef

// What one runtime has to draw: its enabled cameras (in the order they were enabled), its
// running mesh renderers (in no particular order), its running glows and its enabled lights. The
// components enter and leave these lists as they start and stop running; the renderer reads them.
// The lists are made with room for more than a level holds, so that a component starting in the
// middle of a running scene (a beacon shown thousands of frames in) does not grow them then.
#pragma once

#include <cstddef>
#include <vector>

namespace deepreef {

class Camera;
class MeshRenderer;
class GlowRenderer;
class Light;

struct RenderLists {
    static constexpr std::size_t kRoomForCameras = 16;
    static constexpr std::size_t kRoomForRenderers = 4096;
    static constexpr std::size_t kRoomForGlows = 256;
    static constexpr std::size_t kRoomForLights = 16;

    RenderLists() {
        cameras.reserve(kRoomForCameras);
        renderers.reserve(kRoomForRenderers);
        glows.reserve(kRoomForGlows);
        lights.reserve(kRoomForLights);
    }

    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> renderers;
    std::vector<GlowRenderer*> glows;
    std::vector<Light*> lights;
};

}  // namespace deepreef

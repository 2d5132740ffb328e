// A camera: what the renderer draws the world through. The active camera is the enabled camera
// of the highest depth whose object is active in the scene (ties: the one enabled first). Its
// fog settings carry the underwater look that the underwater view effect switches.
#pragma once

#include "platform/math/math.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    int depth = 0;
    Color clearColor{0.45f, 0.72f, 0.95f, 1};
    bool fogEnabled = true;
    Color fogColor{0.62f, 0.78f, 0.9f, 1};
    float fogDensity = 0.004f;  // exponential fog, per world unit
    // Set by the underwater view effect while this camera is below the water level.
    bool underwater = false;
    // An endless sea surface at this height: a sea seen from above, a bright rippled ceiling
    // seen from below.
    bool seaSurface = false;
    float waterLevel = 0;

    // The active camera of the current runtime (nullptr when none is enabled).
    static Camera* Active();
    // Projection for a viewport of this aspect ratio (width / height), left-handed, depth -1..1.
    glm::mat4 Projection(float aspect) const;
    // World-to-view: the camera looks along its own +z.
    glm::mat4 View() const;

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Camera>& t);
};

}  // namespace deepreef

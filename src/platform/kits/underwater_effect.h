// The underwater view effect on a camera. Each frame it compares its camera's height with the
// water level: passing below, it stores 1 under `storeKey` and switches the Camera to the
// underwater look (dense blue-green fog); passing back above, it stores 0 and restores the look
// the camera had. It starts above water without writing, and only these transitions and
// ResetToAboveWater write the key.
#pragma once

#include <string>

#include "platform/math/math.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class Camera;

class UnderwaterEffect : public Component {
public:
    float waterLevel = 0;
    std::string storeKey = "CheckWater";
    Color underwaterFogColor{0.04f, 0.3f, 0.34f, 1};
    float underwaterFogDensity = 0.045f;

    // Back to the above-water state and look; stores 0 whatever the state was.
    void ResetToAboveWater();
    void SetWaterLevel(float level) { waterLevel = level; }
    bool isUnderwater() const { return underwater_; }

    void OnCreate() override;
    void OnLateUpdate() override;
    static void Reflect(TypeBuilder<UnderwaterEffect>& t);

private:
    struct Look {
        Color fogColor;
        float fogDensity = 0;
        Color clearColor;
    };

    void SetState(bool underwater);
    void ApplyLook();

    bool underwater_ = false;
    Look aboveWater_;  // the camera's own look, taken at creation
};

}  // namespace deepreef

// BusRotation: a turntable. Each physics step it turns its own object about the object's own
// vertical axis by rotSpeed x 0.017453292 degrees (rotSpeed is scaled by pi/180 and then used as
// degrees: 0.17453292 degrees a step at the default of 10).
#pragma once

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class BusRotation : public Component {
public:
    float rotSpeed = 10;

    static constexpr float kStepFactor = 0.017453292f;

    void OnPhysicsStep() override;

    static void Reflect(TypeBuilder<BusRotation>& t);
};

}  // namespace deepreef

/*
 * Spins the component's object by the same angle on every physics step, independent of the frame
 * rate.
 */
#include "menu/bus_rotation.h"

#include "platform/scene/transform.h"

namespace deepreef {

void BusRotation::Reflect(TypeBuilder<BusRotation>& t) {
    t.field("rotSpeed", &BusRotation::rotSpeed);
}

void BusRotation::OnPhysicsStep() {
    transform().Rotate(vec3(0, rotSpeed * kStepFactor, 0));
}

}  // namespace deepreef

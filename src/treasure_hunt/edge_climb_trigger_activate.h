// EdgeClimbTriggerActivate: a trigger that, when any collider enters it (whatever its tag),
// enables another, box-shaped trigger volume.
#pragma once

#include "platform/physics/box_collider.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class EdgeClimbTriggerActivate : public Component {
public:
    Ref<BoxCollider> triggerToActivate;

    void OnTriggerEnter(Collider& other) override;

    static void Reflect(TypeBuilder<EdgeClimbTriggerActivate>& t);
};

}  // namespace deepreef

/*
 * Switches the referenced volume on at each entry and never off again; an empty reference makes
 * the entry do nothing.
 */
#include "treasure_hunt/edge_climb_trigger_activate.h"

namespace deepreef {

void EdgeClimbTriggerActivate::Reflect(TypeBuilder<EdgeClimbTriggerActivate>& t) {
    t.field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
}

void EdgeClimbTriggerActivate::OnTriggerEnter(Collider& other) {
    if (BoxCollider* volume = triggerToActivate.get()) volume->SetEnabled(true);
}

}  // namespace deepreef

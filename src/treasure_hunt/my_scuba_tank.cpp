/*
 * Both contact events run the same guarded pickup, so a diver already inside the trigger is still
 * noticed later.
 */
#include "treasure_hunt/my_scuba_tank.h"

#include "core/play_state.h"
#include "core/progress_store.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "treasure_hunt/route_tags.h"

namespace deepreef {

void MyScubaTank::OnTriggerEnter(Collider& other) {
    PickUp(other);
}

void MyScubaTank::OnTriggerStay(Collider& other) {
    PickUp(other);
}

void MyScubaTank::PickUp(const Collider& other) {
    if (!PlayState::GameStart || !other.object().CompareTag(treasure_hunt::kDiverTag)) return;
    // The flag is set, not counted, so two tanks taken before it clears leave 1.
    ProgressStore::SetInt(keys::TankFull, 1);
    object().SetActive(false);
}

}  // namespace deepreef

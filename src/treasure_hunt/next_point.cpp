/*
 * Entering and staying contacts share one guarded collection, which pays, reveals the next stop
 * and then retires this one.
 */
#include "treasure_hunt/next_point.h"

#include "core/play_state.h"
#include "core/progress_store.h"
#include "core/set_active.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "treasure_hunt/route_tags.h"

namespace deepreef {

void NextPoint::Reflect(TypeBuilder<NextPoint>& t) {
    t.field("NextEndPoint", &NextPoint::NextEndPoint);
}

void NextPoint::OnTriggerEnter(Collider& other) {
    Collect(other);
}

void NextPoint::OnTriggerStay(Collider& other) {
    Collect(other);
}

void NextPoint::Collect(const Collider& other) {
    if (!PlayState::GameStart || !other.object().CompareTag(treasure_hunt::kDiverTag)) return;
    // The coins are added to the stored total, so 120 becomes 170. Switching off below is what
    // ends the payments from repeated stay contacts.
    ProgressStore::AddInt(keys::TotalCoins, kCoins);
    SetActive(NextEndPoint, true);
    object().SetActive(false);
}

}  // namespace deepreef

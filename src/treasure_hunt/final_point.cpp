/*
 * Turns the diver's arrival at the chest into the end of a won run. The controller is looked up
 * before anything is stored, so an entry that cannot show the complete panel pays and unlocks
 * nothing.
 */
#include "treasure_hunt/final_point.h"

#include "core/play_state.h"
#include "core/progress_store.h"
#include "core/set_active.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "treasure_hunt/canvas_mannager.h"
#include "treasure_hunt/level_table.h"
#include "treasure_hunt/route_tags.h"

namespace deepreef {

void FinalPoint::Reflect(TypeBuilder<FinalPoint>& t) {
    t.field("MyAnim", &FinalPoint::MyAnim);
}

void FinalPoint::OnStart() {
    MyAnim = object().GetComponent<AnimationPlayer>();
}

void FinalPoint::OnTriggerEnter(Collider& other) {
    if (!PlayState::GameStart || !other.object().CompareTag(treasure_hunt::kDiverTag)) return;
    CanvasMannager* controller = CanvasMannager::Instance.get();
    if (controller == nullptr) {
        Log::Error(object().Path() +
                   ": FinalPoint reached with no live CanvasMannager; the chest "
                   "does nothing");
        return;
    }
    ProgressStore::AddInt(keys::TotalCoins, kCoins);
    const int level = ProgressStore::GetInt(keys::MyLevel);
    // After the last level this writes the key of the level after it, one past the 30.
    if (level <= treasure_hunt::kLastLevel) {
        // Finishing level 4 writes the key of level 5; MyLevel itself stays at 4 here.
        ProgressStore::SetInt(TreasureLevelKey(level + 1), kLevelUnlocked);
    }
    // Play stops before the delayed call is scheduled, so a collider entering during the 3.5
    // seconds cannot pay the coins twice.
    PlayState::GameStart = false;
    PlayState::Timmer = false;
    controller->EndRun();
    // The lid is optional: without an animation player the run still completes.
    if (AnimationPlayer* lid = MyAnim.get()) lid->Play();
    SetActive(controller->GamePlayPannel, false);
    controller->Invoke("GameClearFunction", kClearDelay);
}

}  // namespace deepreef

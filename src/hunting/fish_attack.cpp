/*
 * Turns trigger contacts into a chase and moves the fish while it lasts. The trigger callbacks
 * pass the other object to RangeStay and RangeExit, which set and clear Attack, and OnUpdate acts
 * on that flag together with MyPlayer.
 */
#include "hunting/fish_attack.h"

#include "core/play_state.h"
#include "hunting/hunting_hud.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace deepreef {
namespace {
constexpr std::string_view kPlayerTag = "Player";
}

void FishAttack::Reflect(TypeBuilder<FishAttack>& t) {
    t.field("Attack", &FishAttack::Attack);
    t.field("MyPlayer", &FishAttack::MyPlayer);
    t.field("speed", &FishAttack::speed);
}

void FishAttack::OnStart() {
    // Attack is a reflected field, so content could have set it; a fish starts out calm
    // regardless.
    Attack = false;
}

void FishAttack::OnUpdate() {
    if (!PlayState::GameStart || !Attack) return;
    const SceneObject* diver = MyPlayer.get();
    if (diver == nullptr) return;
    const vec3 target = diver->transform().position();
    Transform& t = transform();
    t.LookAt(target, kUp);
    t.SetPosition(MoveTowards(t.position(), target, speed));
}

void FishAttack::OnTriggerStay(Collider& other) {
    RangeStay(other.object());
}

void FishAttack::OnTriggerExit(Collider& other) {
    RangeExit(other.object());
}

void FishAttack::RangeStay(SceneObject& other) {
    if (!PlayState::GameStart || !other.CompareTag(kPlayerTag)) return;
    // Stay contacts repeat, so the HUD is told only while Attack is still false. This must come
    // before Attack is set, or no chase would be announced.
    if (HuntingHud* hud = HuntingHud::Instance.get(); hud != nullptr && !Attack) {
        hud->ChaseStarted(transform().position());
    }
    Attack = true;
    MyPlayer = &other;
}

void FishAttack::RangeExit(const SceneObject& other) {
    if (!PlayState::GameStart || !other.CompareTag(kPlayerTag)) return;
    Attack = false;
}

}  // namespace deepreef

/*
 * Turns weapon hits on a creature into damage, death and a step of the kill count, and turns its
 * contact with the diver into the end of the level. A hit runs through MyApplyDemage, which calls
 * Kill once health is used up; a contact runs through OnContactStart to TouchedBy, which picks the
 * ending by the stored LevelMode. PlayState::GameStart gates both paths. The hunting endings ask
 * MyShootingMannager::DecideLevel before scheduling a panel, so the first ending wins. The
 * remaining count is kept in ProgressStore, where the level controller sets it.
 */
#include "hunting/my_heath_demage.h"

#include <string_view>

#include "core/creature_touch.h"
#include "core/play_state.h"
#include "core/progress_store.h"
#include "core/set_active.h"
#include "hunting/fish_attack.h"
#include "hunting/hunting_hud.h"
#include "hunting/my_shooting_mannager.h"
#include "platform/kits/first_person_shooter.h"
#include "platform/log/log.h"
#include "platform/math/decimal_text.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace deepreef {
namespace {

constexpr std::string_view kPlayerTag = "Player";

// "hitdemage" and the value in its shortest decimal form (100 -> "hitdemage100").
void LogHit(float value) {
    constexpr std::string_view kPrefix = "hitdemage";
    // The prefix takes 9 of the 64 characters and leaves 55 for the number. No terminating zero is
    // needed, since the view's length comes from `end`.
    char line[64];
    kPrefix.copy(line, kPrefix.size());
    const char* end = WriteShortestDecimal(line + kPrefix.size(), line + sizeof line, value);
    Log::Info(std::string_view(line, static_cast<std::size_t>(end - line)));
}

}  // namespace

void MyHeathDemage::Reflect(TypeBuilder<MyHeathDemage>& t) {
    t.required("MyFish", &MyHeathDemage::MyFish);
    t.field("health", &MyHeathDemage::health);
    t.required("MyRagdoll", &MyHeathDemage::MyRagdoll);
}

void MyHeathDemage::MyApplyDemage(float HitDemage) {
    if (!PlayState::GameStart || killed_) return;
    LogHit(HitDemage);
    health -= HitDemage;
    // Exactly 0 is a death: a hit of 100 on full health kills, while one of 60 leaves 40 and only
    // notifies the HUD.
    if (health > 0) {
        HuntingHud* hud = HuntingHud::Instance.get();
        if (SceneObject* fish = MyFish.get(); hud != nullptr && fish != nullptr) {
            hud->CreatureHit(*fish);
        }
        return;
    }
    Kill();
}

void MyHeathDemage::Kill() {
    killed_ = true;
    SceneObject* fish = MyFish.get();
    // Without MyFish the body, the HUD notice and the removal are skipped, but the kill is still
    // counted and paid.
    if (fish != nullptr && MyRagdoll) {
        World::Instantiate(*MyRagdoll.get(), fish->transform().position(),
                           fish->transform().rotation());
    }
    const int left = ProgressStore::GetInt(keys::TotalFish);
    int bonus = kKillBonus;
    bool cleared = false;
    // With a target of 3, the first two kills store 2 and 1 and pay 10 coins each; the third finds
    // 1, takes the other branch and pays 100, 120 in all. The stored count therefore rests at 1
    // and does not reach 0.
    if (left > 1) {
        ProgressStore::SetInt(keys::TotalFish, left - 1);
    } else {
        MyShootingMannager* level = MyShootingMannager::Instance.get();
        cleared = level != nullptr && level->DecideLevel();
        if (cleared) level->Invoke("GameClearFunction", kClearDelay);
        bonus = kLastKillBonus;
    }
    ProgressStore::AddInt(keys::TotalCoins, bonus);
    if (HuntingHud* hud = HuntingHud::Instance.get(); hud != nullptr && fish != nullptr) {
        hud->CreatureKilled(fish->transform().position(), bonus, cleared);
    }
    // Comes last because the body and the HUD notice above still read the creature's transform.
    if (fish != nullptr) World::Destroy(fish);
}

void MyHeathDemage::OnContactStart(const Contact& contact) {
    if (contact.otherObject != nullptr) TouchedBy(*contact.otherObject);
}

void MyHeathDemage::TouchedBy(SceneObject& other) {
    if (!PlayState::GameStart || !other.CompareTag(kPlayerTag)) return;
    // Two fish touching the diver in one step: the first one took it away.
    if (!other.activeInHierarchy()) return;
    // A mode other than 0, 1 or 2 leaves the contact without effect.
    switch (ProgressStore::GetInt(keys::LevelMode)) {
        case 0:
        case 1:
            EndTreasureHunt(other);
            break;
        case 2:
            EndHunt(other);
            break;
        default:
            break;
    }
}

void MyHeathDemage::StopChase() const {
    const SceneObject* fish = MyFish.get();
    if (FishAttack* chase = fish != nullptr ? fish->GetComponent<FishAttack>() : nullptr) {
        chase->Attack = false;
    }
}

void MyHeathDemage::EndTreasureHunt(SceneObject& diver) const {
    StopChase();
    diver.SetActive(false);
    // The touch decides the hunt: the clock, the air and the pause key stop here, so that a
    // time-out behind the pain panel cannot fail it a second time.
    PlayState::GameStart = false;
    EndTreasureHuntByCreatureTouch(kTreasureFailDelay);
}

void MyHeathDemage::EndHunt(SceneObject& diver) const {
    StopChase();
    if (HuntingHud* hud = HuntingHud::Instance.get()) hud->DiverBitten();
    if (FirstPersonShooter* shooter = diver.GetComponent<FirstPersonShooter>()) {
        SetActive(shooter->painOverlay, true);
        shooter->hitPoints = 0;
    }
    diver.SetActive(false);
    MyShootingMannager* level = MyShootingMannager::Instance.get();
    // DecideLevel stops play at once, while the panel waits for the delay. The name has to match
    // the operation registered in MyShootingMannager::Reflect.
    if (level != nullptr && level->DecideLevel())
        level->Invoke("GameoverFunction", kHuntingFailDelay);
}

}  // namespace deepreef

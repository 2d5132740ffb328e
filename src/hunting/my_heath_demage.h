// MyHeathDemage: a fish's health, its death and the kill count, and the end of the level when the
// fish touches the diver. Both are ignored while the level is not played (PlayState::GameStart
// false: before Play, while paused, once the level is decided).
//
// Weapon hits (MyApplyDemage, 100 per hit from the diver's weapons): log "hitdemage" followed by
// the hit value (hitdemage100), take it off `health`, and at 0 or below kill the fish: its dead
// body (MyRagdoll) is copied at the top level of the scene at the pose of MyFish, the kill is
// counted ("TotalFish" above 1: one fewer and +10 coins; else the level is cleared, its
// controller's GameClearFunction following 3.0 s later, and +100 coins) and MyFish is removed.
// A fish counts once: hits that arrive after the killing one (more pellets of the same shot)
// change nothing.
//
// A contact with an object tagged "Player" (the diver) while the level is played:
//   "LevelMode" 0 or 1 (treasure hunt): the chase stops, the diver goes, play stops (the clock,
//       the air and the pause key with it), the treasure-hunt HUD hides, its pain panel shows,
//       and its GameoverFunction follows 3.0 s later;
//   "LevelMode" 2 (hunting): the chase stops, the shooter's pain overlay shows and its hit
//       points drop to 0, the diver goes, and the hunting GameoverFunction follows 2.5 s later.
// The fish takes no damage from it. A diver that is already gone cannot be touched again.
#pragma once

#include "platform/kits/weapon_target.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class MyHeathDemage : public Component, public WeaponTarget {
public:
    static constexpr float kClearDelay = 3.0f;
    static constexpr float kHuntingFailDelay = 2.5f;
    static constexpr float kTreasureFailDelay = 3.0f;
    static constexpr int kKillBonus = 10;
    static constexpr int kLastKillBonus = 100;

    ObjectRef MyFish;
    float health = 100;
    PrefabRef MyRagdoll;

    void MyApplyDemage(float HitDemage);
    // A weapon's hit: MyApplyDemage with the weapon's damage.
    void OnWeaponHit(float damage) override { MyApplyDemage(damage); }
    void OnContactStart(const Contact& contact) override;
    // The contact handler, given the other body's object.
    void TouchedBy(SceneObject& other);

    static void Reflect(TypeBuilder<MyHeathDemage>& t);

private:
    void Kill();
    void StopChase() const;
    void EndTreasureHunt(SceneObject& diver) const;
    void EndHunt(SceneObject& diver) const;

    bool killed_ = false;
};

}  // namespace deepreef

// The hunting diver's first-person layer. Each frame: the look delta turns the body (yaw) and
// tilts the view child holding the Camera (pitch); the stick moves the diver along its flattened
// forward and right and the ascend/descend keys up and down, kept out of solid colliders and
// never rising above `maxHeight` (the water surface); while the Fire key is held the selected
// weapon fires at its rate.
//
// A shot casts one ray per pellet from the view along its aim (spread by the shared Random)
// against the creature layer. Each pellet that hits an object carrying a WeaponTarget calls its
// OnWeaponHit(100) once, then lights the hit feedback: a short flash at the hit point that a
// renderer can draw, and the optional `hitMarker` object placed there while it lasts.
//
// At start it selects the slot stored under "GunNumber" (out of range: an error and slot 0).
// `hitPoints` and `painOverlay` are for the game: a creature's bite shows the overlay and sets
// the hit points to 0.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/kits/weapon_slot.h"
#include "platform/physics/physics.h"

namespace deepreef {

inline constexpr float kWeaponHitDamage = 100.0f;

class FirstPersonShooter : public Component {
public:
    float moveSpeed = 5;      // units per second at full stick
    float verticalSpeed = 3;  // ascend and descend, units per second
    float lookScale = 1;      // multiplies the look delta (degrees)
    float minPitch = -80;     // degrees; negative looks up
    float maxPitch = 80;
    // The water surface: the diver's origin does not rise above it (one placed higher may only
    // sink). The default sets no limit.
    float maxHeight = std::numeric_limits<float>::max();
    float radius = 0.5f;  // push-out sphere when the diver has no capsule or sphere
    int solidLayers = static_cast<int>(~LayerBit(kCreatureLayer));  // what the diver cannot enter
    float hitPoints = 100;
    ObjectRef painOverlay;
    ObjectRef view;       // the child holding the Camera; empty: the first child with one
    ObjectRef viewModel;  // shows the selected weapon: its MeshRenderer's mesh is set
    ObjectRef hitMarker;  // optional: placed at the hit point and shown while the flash lasts
    float hitFlashSeconds = 0.15f;
    std::string slotKey = "GunNumber";
    std::vector<WeaponSlot> weapons = DefaultWeaponSlots();

    // Selects a slot; one outside the list is an error and selects slot 0.
    void SelectSlot(int slot);
    int selectedSlot() const { return selected_; }
    // One shot of the selected weapon now, whatever its rate.
    void Fire();

    int shotsFired() const { return shotsFired_; }
    int pelletsLanded() const { return pelletsLanded_; }
    // Seconds left of the hit flash (0: none) and where the last pellet landed.
    float hitFlash() const { return hitFlash_; }
    vec3 lastHitPoint() const { return lastHitPoint_; }

    void OnStart() override;
    void OnUpdate() override;
    static void Reflect(TypeBuilder<FirstPersonShooter>& t);

private:
    Transform& ViewTransform() const;
    void Aim(vec2 look);
    void Move(float dt);
    void UpdateFiring(float dt);
    void FirePellet(const WeaponSlot& weapon, const Transform& aim);
    void ShowHit(vec3 point);
    void UpdateHitFeedback(float dt);

    int selected_ = 0;
    float yaw_ = 0;
    float pitch_ = 0;
    float cooldown_ = 0;  // seconds until the weapon may fire again
    int shotsFired_ = 0;
    int pelletsLanded_ = 0;
    float hitFlash_ = 0;
    vec3 lastHitPoint_{0};
};

}  // namespace deepreef

/*
 * Drives a first-person player: look and stick input turn and move the object, and the fire key
 * shoots rays at creatures. OnStart checks the weapons, finds the view, takes over the current
 * angles and selects the stored slot. Each update then aims, moves and fires in that order, so a
 * shot leaves from this frame's position and direction. After the start yaw_ and pitch_ alone
 * decide the rotation; they are written to the transforms and not read back. cooldown_ spaces the
 * shots.
 */
#include "platform/kits/first_person_shooter.h"

#include <cmath>

#include "platform/handles/runtime_context.h"
#include "platform/input/input_state.h"
#include "platform/kits/kit_motion.h"
#include "platform/kits/weapon_target.h"
#include "platform/log/log.h"
#include "platform/loop/random.h"
#include "platform/loop/time.h"
#include "platform/physics/physics_scene.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"

namespace deepreef {
namespace {

// Frame times add up with rounding; a cooldown this close to zero has run out.
constexpr float kCooldownSlack = 1e-4f;

float Climb() {
    return (Input::GetKey(VirtualKey::Ascend) ? 1.0f : 0.0f) -
           (Input::GetKey(VirtualKey::Descend) ? 1.0f : 0.0f);
}

// Keeps diagonals from being faster: (1, 1) has length 1.41 and becomes about (0.71, 0.71).
// Shorter inputs pass unchanged, so a half-pushed stick moves at half speed.
vec2 ClampedStick(vec2 stick) {
    const float length = glm::length(stick);
    return length > 1 ? stick / length : stick;
}

// A direction within `spread` degrees of +z, even over the cone's disc.
vec3 PelletDirection(float spread) {
    if (spread <= 0) return kForward;
    // The square root spreads the pellets evenly by area: a draw of 0.25 gives half the spread, so
    // a quarter of them fall in the inner half, which is a quarter of the disc.
    const float angle = glm::radians(spread * std::sqrt(Random::Range(0.0f, 1.0f)));
    const float around = glm::radians(Random::Range(0.0f, 360.0f));
    return {std::sin(angle) * std::cos(around), std::sin(angle) * std::sin(around),
            std::cos(angle)};
}

// A disabled target component is passed over, so a ray that meets its object does no damage
// through it.
WeaponTarget* TargetOn(const SceneObject& object) {
    for (const auto& c : object.components()) {
        auto* target = dynamic_cast<WeaponTarget*>(c.get());
        if (target != nullptr && c->isActiveAndEnabled()) return target;
    }
    return nullptr;
}

SceneObject* FirstChildWithCamera(const SceneObject& parent) {
    for (SceneObject* child : parent.children()) {
        if (child->GetComponent<Camera>() != nullptr) return child;
    }
    return nullptr;
}

}  // namespace

Transform& FirstPersonShooter::ViewTransform() const {
    SceneObject* v = view.get();
    return v != nullptr ? v->transform() : transform();
}

void FirstPersonShooter::OnStart() {
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        const std::string problem = weapons[i].Problem();
        if (!problem.empty()) {
            Log::Error(object().Path() + ": FirstPersonShooter.weapons[" + std::to_string(i) +
                       "]: " + problem + "; that slot does not fire");
        }
    }
    if (!view) view = FirstChildWithCamera(object());
    if (!view) {
        Log::Warning(object().Path() +
                     ": FirstPersonShooter has no view child with a Camera; aiming from the body");
    }
    yaw_ = transform().eulerAngles().y;
    // A signed angle is needed for Aim's clamp: a view tilted by 350 degrees has to start as -10,
    // or the first update would push it to maxPitch.
    pitch_ = view ? DeltaAngle(0, view->transform().localEulerAngles().x) : 0;
    SelectSlot(context().Get<PrefsStore>().GetInt(slotKey, 0));
}

void FirstPersonShooter::SelectSlot(int slot) {
    const int count = static_cast<int>(weapons.size());
    if (count == 0) {
        Log::Error(object().Path() + ": FirstPersonShooter has no weapons; it cannot fire");
        return;
    }
    if (slot < 0 || slot >= count) {
        Log::Error(object().Path() + ": FirstPersonShooter: weapon slot " + std::to_string(slot) +
                   " (" + slotKey + ") is outside 0-" + std::to_string(count - 1) +
                   "; using slot 0");
        slot = 0;
    }
    selected_ = slot;
    // The new weapon may fire at once, whatever wait the old one had left.
    cooldown_ = 0;
    if (SceneObject* model = viewModel.get()) {
        if (auto* renderer = model->GetComponent<MeshRenderer>()) {
            renderer->mesh = weapons[static_cast<std::size_t>(slot)].model;
        }
    }
}

void FirstPersonShooter::OnUpdate() {
    const float dt = Time::deltaTime();
    // Runs before firing, so a flash begun in this frame does not lose this frame's time.
    UpdateHitFeedback(dt);
    Aim(Input::Look() * lookScale);
    Move(dt);
    UpdateFiring(dt);
}

void FirstPersonShooter::Aim(vec2 look) {
    yaw_ += look.x;
    pitch_ = glm::clamp(pitch_ - look.y, minPitch, maxPitch);
    // The body takes only the yaw and stays upright while the view tilts. When the view is missing
    // or is this object itself, both angles have to go into one rotation, as a second write would
    // replace the first.
    if (SceneObject* v = view.get(); v != nullptr && v != &object()) {
        transform().SetRotation(EulerToQuat({0, yaw_, 0}));
        v->transform().SetLocalRotation(EulerToQuat({pitch_, 0, 0}));
    } else {
        transform().SetRotation(EulerToQuat({pitch_, yaw_, 0}));
    }
}

void FirstPersonShooter::Move(float dt) {
    if (dt <= 0) return;
    const vec2 stick = ClampedStick(Input::Stick());
    const float yaw = glm::radians(yaw_);
    // Built from the yaw alone, so looking up or down changes neither height nor speed. At yaw 90
    // forward is (1, 0, 0) and right is (0, 0, -1).
    const vec3 forward{std::sin(yaw), 0, std::cos(yaw)};
    const vec3 right{forward.z, 0, -forward.x};
    const vec3 velocity =
        (forward * stick.y + right * stick.x) * moveSpeed + kUp * (Climb() * verticalSpeed);
    const vec3 from = transform().position();
    // A player already above maxHeight is not pulled down but cannot rise further: at 12 with a
    // limit of 10 the ceiling is 12. It is applied again after the solids are resolved, since that
    // may change the height.
    const float ceiling = glm::max(from.y, maxHeight);
    vec3 wanted = from + velocity * dt;
    wanted.y = glm::min(wanted.y, ceiling);
    vec3 to =
        PositionOutsideSolids(object(), wanted, static_cast<std::uint32_t>(solidLayers), radius);
    to.y = glm::min(to.y, ceiling);
    transform().SetPosition(to);
    ReportVelocity(object(), (to - from) / dt);
}

void FirstPersonShooter::UpdateFiring(float dt) {
    if (!Input::GetKey(VirtualKey::Fire) || weapons.empty()) {
        cooldown_ = glm::max(0.0f, cooldown_ - dt);
        return;
    }
    // A weapon that was ready before the press fires now; one cooling down counts the frame.
    if (cooldown_ > 0) cooldown_ -= dt;
    // With an interval of 0.1 and frames of 0.04, shots fall in frames 0, 3 and 5: frame 3 reaches
    // -0.02, so the next wait is 0.08 instead of 0.1.
    if (cooldown_ > kCooldownSlack) return;
    // Read before Fire, so the wait is that of the weapon that shot, even if a hit leads to
    // another selection.
    const float interval = weapons[static_cast<std::size_t>(selected_)].fireInterval;
    Fire();
    cooldown_ += interval;  // what this frame overshot counts towards the next shot
}

void FirstPersonShooter::Fire() {
    if (weapons.empty()) return;
    const WeaponSlot& weapon = weapons[static_cast<std::size_t>(selected_)];
    if (!weapon.Problem().empty()) return;
    ++shotsFired_;
    // A hit may lead to the end of this component; the Ref then tests false and the loop stops
    // before using a member again.
    const Ref<FirstPersonShooter> self(this);
    for (int p = 0; p < weapon.pellets && self; ++p) FirePellet(weapon, ViewTransform());
}

void FirstPersonShooter::FirePellet(const WeaponSlot& weapon, const Transform& aim) {
    const vec3 direction = aim.rotation() * PelletDirection(weapon.spread);
    RaycastHit hit;
    // Only the creature layer is tested, so objects on other layers do not stop a pellet.
    if (!Physics::Raycast(aim.position(), direction, weapon.range, LayerBit(kCreatureLayer), hit)) {
        return;
    }
    WeaponTarget* target = TargetOn(*hit.object);
    if (target == nullptr) return;
    ++pelletsLanded_;
    target->OnWeaponHit(kWeaponHitDamage);
    ShowHit(hit.point);
}

void FirstPersonShooter::ShowHit(vec3 point) {
    // Each pellet that lands restarts the time and moves the marker, so the last one of a shot
    // decides where it stays.
    hitFlash_ = hitFlashSeconds;
    lastHitPoint_ = point;
    if (SceneObject* marker = hitMarker.get()) {
        marker->transform().SetPosition(point);
        marker->SetActive(true);
    }
}

void FirstPersonShooter::UpdateHitFeedback(float dt) {
    // At zero nothing is showing, so the marker is switched off once, in the frame the time runs
    // out.
    if (hitFlash_ <= 0) return;
    hitFlash_ -= dt;
    if (hitFlash_ > 0) return;
    hitFlash_ = 0;
    if (SceneObject* marker = hitMarker.get()) marker->SetActive(false);
}

void FirstPersonShooter::Reflect(TypeBuilder<FirstPersonShooter>& t) {
    t.field("moveSpeed", &FirstPersonShooter::moveSpeed, FieldBound::NonNegative);
    t.field("verticalSpeed", &FirstPersonShooter::verticalSpeed, FieldBound::NonNegative);
    t.field("lookScale", &FirstPersonShooter::lookScale);
    t.field("minPitch", &FirstPersonShooter::minPitch);
    t.field("maxPitch", &FirstPersonShooter::maxPitch);
    t.field("maxHeight", &FirstPersonShooter::maxHeight);
    t.field("radius", &FirstPersonShooter::radius, FieldBound::Positive);
    t.field("solidLayers", &FirstPersonShooter::solidLayers);
    t.field("hitPoints", &FirstPersonShooter::hitPoints);
    t.field("painOverlay", &FirstPersonShooter::painOverlay);
    t.field("view", &FirstPersonShooter::view);
    t.field("viewModel", &FirstPersonShooter::viewModel);
    t.field("hitMarker", &FirstPersonShooter::hitMarker);
    t.field("hitFlashSeconds", &FirstPersonShooter::hitFlashSeconds);
    t.field("slotKey", &FirstPersonShooter::slotKey);
    t.field("weapons", &FirstPersonShooter::weapons);
    // As a registered operation SelectSlot can get its slot from outside this class as well as
    // from the prefs, so it checks the range itself.
    t.op("SelectSlot", &FirstPersonShooter::SelectSlot);
}

}  // namespace deepreef

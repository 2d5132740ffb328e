#include "hunting/ai_move.h"

#include <cmath>

#include "hunting/fish_ai.h"
#include "platform/log/log.h"
#include "platform/loop/random.h"
#include "platform/loop/time.h"
#include "platform/scene/scene_object.h"

namespace deepreef {
namespace {
// Two points this close count as one (the platform's vector equality).
constexpr float kArrivalTolerance = 1e-5f;
// Unit quaternions whose dot product is this close to 1 are the same rotation in float terms.
constexpr float kSameRotation = 1.0f - 6e-8f;
}  // namespace

void AIMove::Reflect(TypeBuilder<AIMove>& t) {
    t.field("m_AIMannager", &AIMove::m_AIMannager);
    t.field("m_hasTarget", &AIMove::m_hasTarget);
    t.field("m_Turning", &AIMove::m_Turning);
    t.field("m_waypont", &AIMove::m_waypont);
    t.field("m_lastwaypoint", &AIMove::m_lastwaypoint);
    t.field("m_animator", &AIMove::m_animator);
    t.field("m_speed", &AIMove::m_speed);
    t.op("SetupNPC", &AIMove::SetupNPC);
}

void AIMove::OnStart() {
    m_AIMannager = object().GetComponentInAncestors<FishAI>();
    if (!m_AIMannager) {
        Log::Error("AIMove on " + object().Path() +
                   ": no FishAI on its parent or above it, so it has no way points and stays put");
    }
    m_animator = object().GetComponent<Animator>();
    SetupNPC();
}

void AIMove::SetupNPC() {
    const float r = Random::Range(0.0f, 4.0f);
    transform().SetLocalScale(transform().localScale() + vec3(1.5f * r, r, r));
}

// The fish's pose is worked on in its parent's space, where a straight leg is still straight and a
// slerp still a slerp: that spares rebuilding the fish's own world matrix and inverting its
// parent's on every frame. The parent's matrix is read as the scene keeps it.
vec3 AIMove::WorldPosition() const {
    const Transform& t = transform();
    const Transform* parent = t.parent();
    return parent != nullptr ? vec3(parent->localToWorld() * vec4(t.localPosition(), 1))
                             : t.localPosition();
}

void AIMove::OnUpdate() {
    const vec3 position = WorldPosition();
    bool arrived = false;
    if (m_hasTarget) {
        RotateMPC(m_waypont, m_speed);
        arrived = StepTowardsTarget(position);
    } else {
        m_hasTarget = CanFindTarget(kMinSpeed, kMaxSpeed);
        arrived = ApproximatelyEqual(position, m_waypont);
    }
    if (arrived) m_hasTarget = false;
}

bool AIMove::StepTowardsTarget(vec3 from) {
    Transform& t = transform();
    const float step = m_speed * Time::deltaTime();
    const float left = glm::distance(from, m_waypont);
    if (left <= step) {
        t.SetLocalPosition(localTarget_);
        return true;
    }
    const vec3 local = t.localPosition();
    t.SetLocalPosition(local + (localTarget_ - local) * (step / left));
    return left - step < kArrivalTolerance;
}

bool AIMove::CanFindTarget(float Start, float End) {
    const FishAI* spawner = m_AIMannager.get();
    if (spawner == nullptr) return false;
    m_waypont = spawner->RandomWayPoint();
    if (ApproximatelyEqual(m_waypont, m_lastwaypoint)) {
        m_waypont = spawner->RandomWayPoint();
        return false;
    }
    m_lastwaypoint = m_waypont;
    m_speed = Random::Range(Start, End);
    const Transform* parent = transform().parent();
    localTarget_ = parent != nullptr ? parent->InverseTransformPoint(m_waypont) : m_waypont;
    return true;
}

void AIMove::RotateMPC(vec3 waypoint, float CurrentSpeed) {
    const float f = Random::Range(1.0f, 3.0f);
    const vec3 direction = waypoint - WorldPosition();
    // Right on the point there is no direction to face: keep the heading.
    if (glm::dot(direction, direction) < 1e-12f) return;
    Transform& t = transform();
    const Transform* parent = t.parent();
    // Along a leg the direction to the target stays the same, and so does the rotation facing it.
    const vec3 heading = glm::normalize(direction);
    if (!ApproximatelyEqual(heading, facingHeading_)) {
        facingHeading_ = heading;
        facing_ = LookRotation(heading, kUp);
    }
    const quat localFacing =
        parent != nullptr ? glm::conjugate(parent->rotation()) * facing_ : facing_;
    const quat current = t.localRotation();
    // Already facing it (to the last bit of a float): the turn would change nothing.
    if (std::abs(glm::dot(current, localFacing)) >= kSameRotation) return;
    t.SetLocalRotation(SlerpClamped(current, localFacing, f * CurrentSpeed * Time::deltaTime()));
}

}  // namespace deepreef

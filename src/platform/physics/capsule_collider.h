// A capsule collider: `height` end to end (caps included) along the local `direction` axis,
// `radius` across it. The height scales with the object's scale along that axis, the radius with
// the larger of the other two.
#pragma once

#include "platform/physics/collider.h"
#include "platform/physics/shapes.h"

namespace deepreef {

enum class CapsuleAxis : int { X, Y, Z };

template <>
struct EnumNames<CapsuleAxis> {
    static const std::vector<std::pair<std::string, int>>* Get();
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleAxis direction = CapsuleAxis::Y;

    physics::Capsule WorldCapsule() const;

    void OnEnable() override;
    void PushShape(physics::CollisionWorld& world, physics::ColliderId id, bool force) override;
    static void Reflect(TypeBuilder<CapsuleCollider>& t);

protected:
    float LocalReach() const override;

private:
    physics::Capsule pushed_;
};

}  // namespace deepreef

// A sphere collider: `radius` in local units, scaled by the largest axis of the object's scale.
#pragma once

#include "platform/physics/collider.h"
#include "platform/physics/shapes.h"

namespace deepreef {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    physics::Sphere WorldSphere() const;

    void OnEnable() override;
    void PushShape(physics::CollisionWorld& world, physics::ColliderId id, bool force) override;
    static void Reflect(TypeBuilder<SphereCollider>& t);

protected:
    float LocalReach() const override;

private:
    physics::Sphere pushed_;
};

}  // namespace deepreef

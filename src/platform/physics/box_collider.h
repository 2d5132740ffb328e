// A box collider: `size` (edge lengths in local units) scaled by the object's scale, turned with
// the object.
#pragma once

#include "platform/physics/collider.h"
#include "platform/physics/shapes.h"

namespace deepreef {

class BoxCollider : public Collider {
public:
    vec3 size{1};

    physics::Box WorldBox() const;

    void OnEnable() override;
    void PushShape(physics::CollisionWorld& world, physics::ColliderId id, bool force) override;
    static void Reflect(TypeBuilder<BoxCollider>& t);

protected:
    float LocalReach() const override;

private:
    physics::Box pushed_;
};

}  // namespace deepreef

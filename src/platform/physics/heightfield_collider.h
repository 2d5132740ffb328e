// The seabed's collider: the height grid the seabed mesh is built from (terrain/seabed_heights.h,
// default parameters and this `seed`, as a MeshRenderer of kind Seabed with variant = seed draws
// it), moved and scaled by the object's transform, so that what stops a diver is what is drawn.
// A heightfield cannot turn: the object's rotation is ignored (with a warning).
#pragma once

#include "platform/physics/collider.h"
#include "platform/physics/heightfield.h"
#include "platform/terrain/seabed_heights.h"

namespace deepreef {

class HeightfieldCollider : public Collider {
public:
    int seed = 0;

    // The grid in world space under the object's current position and scale.
    physics::Heightfield WorldHeightfield() const;

    void OnEnable() override;
    void PushShape(physics::CollisionWorld& world, physics::ColliderId id, bool force) override;
    static void Reflect(TypeBuilder<HeightfieldCollider>& t);

private:
    // What the pushed grid was built from; the grid is rebuilt only when one of these changes.
    struct Pose {
        vec3 position{0};
        vec3 scale{0};
        vec3 center{0};
        int seed = -1;
        friend bool operator==(const Pose&, const Pose&) = default;
    };

    Pose CurrentPose() const;
    const terrain::SeabedHeights& LocalHeights() const;

    // The grid in the object's space, made once per seed.
    mutable terrain::SeabedHeights local_;
    mutable int localSeed_ = -1;
    Pose pushed_;
};

}  // namespace deepreef

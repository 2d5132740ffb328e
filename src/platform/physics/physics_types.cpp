/*
 * Registers the collider base type, four concrete collider types and the rigid body with the given
 * registry, each under a string equal to its class name, with Collider going in first.
 */
#include "platform/physics/physics_types.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/heightfield_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

namespace deepreef {

void RegisterPhysicsTypes(TypeRegistry& r) {
    r.Register<Collider>("Collider");
    r.Register<SphereCollider>("SphereCollider");
    r.Register<BoxCollider>("BoxCollider");
    r.Register<CapsuleCollider>("CapsuleCollider");
    r.Register<HeightfieldCollider>("HeightfieldCollider");
    r.Register<RigidBody>("RigidBody");
}

}  // namespace deepreef

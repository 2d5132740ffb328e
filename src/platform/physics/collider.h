// A collider: a shape on a scene object that takes part in the physics scene while the component
// runs (enabled, on an object active in the scene). Its layer is its object's layer and its shape
// follows the object's transform, scale included, at every physics step. It has a body when a
// RigidBody runs on its object or an ancestor; only pairs with a body report events.
//
// Triggers report overlaps (enter, stay, exit) and are never hit by rays nor pushed out of; solid
// colliders report the start of a contact. Events go to the running components of both objects.
#pragma once

#include "platform/math/math.h"
#include "platform/physics/collider_id.h"
#include "platform/physics/shapes.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

namespace physics {
class CollisionWorld;
}

class PhysicsScene;
class RigidBody;

class Collider : public Component {
public:
    bool isTrigger = false;
    vec3 center{0};  // the shape's offset in the object's local space

    // The running body this collider moves with (on its object or an ancestor), or null.
    RigidBody* attachedRigidBody() const;

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Collider>& t);

    // Gives the collision world this collider's world-space shape when it changed since the last
    // call, or in any case when `force` is set.
    virtual void PushShape(physics::CollisionWorld& world, physics::ColliderId id, bool force) = 0;

    // A sphere around the object's origin that holds the world shape whatever the object's pose:
    // what the physics step tests to leave alone the colliders no body can meet. Its radius is
    // infinite for a shape that is not bounded that way.
    physics::Sphere Reach() const;

protected:
    // How far the shape reaches from the object's origin in local units: a bound for every turn
    // of the object, scaled by its largest axis of scale to give the reach in the world.
    virtual float LocalReach() const;

    // The centre in world space and the size of one local unit along each axis (never negative).
    vec3 WorldCenter() const;
    vec3 WorldScale() const;
    // Logs a field value that cannot be used, naming the object and the field.
    void ReportBadField(const char* field, const char* problem) const;

private:
    friend class PhysicsScene;
    PhysicsScene* scene_ = nullptr;  // where it is registered while it runs
    int slot_ = -1;
};

}  // namespace deepreef

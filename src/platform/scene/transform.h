// Position, rotation and scale of a scene object: local values relative to the parent, world
// values through the parent chain (cached, recomputed when it or an ancestor moves).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/math/math.h"

namespace deepreef {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return owner_; }
    Transform* parent() const;

    vec3 localPosition() const { return localPosition_; }
    quat localRotation() const { return localRotation_; }
    vec3 localScale() const { return localScale_; }
    vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalPosition(vec3 p);
    void SetLocalRotation(quat r);
    void SetLocalScale(vec3 s);
    void SetLocalEulerAngles(vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    vec3 position() const;
    quat rotation() const;
    vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    vec3 lossyScale() const;
    void SetPosition(vec3 p);
    void SetRotation(quat r);
    void SetEulerAngles(vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
    void SetPositionAndRotation(vec3 p, quat r);

    vec3 forward() const { return rotation() * kForward; }
    vec3 right() const { return rotation() * kRight; }
    vec3 up() const { return rotation() * kUp; }

    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    vec3 TransformPoint(vec3 local) const { return vec3(localToWorld() * vec4(local, 1)); }
    vec3 InverseTransformPoint(vec3 world) const { return vec3(worldToLocal() * vec4(world, 1)); }
    vec3 TransformDirection(vec3 local) const { return rotation() * local; }

    // Turns the forward axis towards `target` with `up` as the up direction.
    void LookAt(vec3 target, vec3 up = kUp);
    // Rotates about the object's own axes by Euler angles in degrees.
    void Rotate(vec3 degrees) { SetLocalRotation(localRotation_ * EulerToQuat(degrees)); }

private:
    friend class SceneObject;
    friend class ObjectGraph;
    friend class Cloner;
    void MarkWorldDirty();
    void UpdateWorld() const;
    void UpdateFromCleanParent() const;

    SceneObject& owner_;
    vec3 localPosition_{0};
    quat localRotation_{1, 0, 0, 0};
    vec3 localScale_{1};
    mutable glm::mat4 world_{1};
    mutable quat worldRotation_{1, 0, 0, 0};
    mutable vec3 worldScale_{1};  // lossyScale
    mutable bool worldDirty_ = true;
};

}  // namespace deepreef

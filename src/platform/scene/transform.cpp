#include "platform/scene/transform.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/scene_object.h"
#include "platform/scene/tree_walk.h"

namespace deepreef {

Transform* Transform::parent() const {
    SceneObject* p = owner_.parent();
    return p != nullptr ? &p->transform() : nullptr;
}

void Transform::SetLocalPosition(vec3 p) {
    localPosition_ = p;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(quat r) {
    localRotation_ = glm::normalize(r);
    MarkWorldDirty();
}

void Transform::SetLocalScale(vec3 s) {
    localScale_ = s;
    MarkWorldDirty();
}

vec3 Transform::position() const {
    return vec3(localToWorld()[3]);
}

quat Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

vec3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void Transform::SetPosition(vec3 p) {
    const Transform* up = parent();
    SetLocalPosition(up != nullptr ? up->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(quat r) {
    const Transform* up = parent();
    SetLocalRotation(up != nullptr ? glm::inverse(up->rotation()) * r : r);
}

void Transform::SetPositionAndRotation(vec3 p, quat r) {
    SetPosition(p);
    SetRotation(r);
}

const glm::mat4& Transform::localToWorld() const {
    UpdateWorld();
    return world_;
}

void Transform::LookAt(vec3 target, vec3 up) {
    const vec3 dir = target - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(LookRotation(dir, up));
}

void Transform::MarkWorldDirty() {
    // A clean node has clean ancestors; a dirty one has dirty descendants. So marking can stop at
    // the first node that is already dirty.
    WalkTree(owner_, [](SceneObject& o, int) {
        if (o.transform().worldDirty_) return WalkStep::SkipChildren;
        o.transform().worldDirty_ = true;
        return WalkStep::Descend;
    });
}

void Transform::UpdateWorld() const {
    if (!worldDirty_) return;
    // The dirty ancestors (a clean node has clean ancestors) are updated from the top down,
    // without recursion: a tree made at run time may be deeper than the stack. Chains of ordinary
    // depth are listed in place; only deeper ones take heap memory.
    constexpr std::size_t kInline = 32;
    std::size_t count = 0;
    for (const Transform* t = this; t != nullptr && t->worldDirty_; t = t->parent()) ++count;
    std::array<const Transform*, kInline> inlineChain;
    std::vector<const Transform*> longChain;
    std::span<const Transform*> chain(inlineChain.data(), std::min(count, kInline));
    if (count > kInline) {
        longChain.resize(count);
        chain = longChain;
    }
    const Transform* t = this;
    for (std::size_t i = 0; i < count; ++i, t = t->parent()) chain[count - 1 - i] = t;
    for (const Transform* dirty : chain) dirty->UpdateFromCleanParent();
}

// The local matrix is translate * rotate * scale, built directly rather than as two matrix
// products (the same numbers: the products only add zeros and multiply by ones).
void Transform::UpdateFromCleanParent() const {
    const glm::mat3 rotation = glm::mat3_cast(localRotation_);
    glm::mat4 local;
    local[0] = vec4(rotation[0] * localScale_.x, 0);
    local[1] = vec4(rotation[1] * localScale_.y, 0);
    local[2] = vec4(rotation[2] * localScale_.z, 0);
    local[3] = vec4(localPosition_, 1);
    if (const Transform* p = parent()) {
        world_ = p->world_ * local;
        worldRotation_ = glm::normalize(p->worldRotation_ * localRotation_);
        worldScale_ = p->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
}

}  // namespace deepreef

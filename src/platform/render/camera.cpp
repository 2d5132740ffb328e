/*
 * Keeps the runtime's list of enabled cameras and turns a camera's transform and lens fields into
 * matrices. Enabling appends to the shared RenderLists and disabling removes, so the list stays in
 * the order of enabling, which Active relies on to settle ties.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/render_lists.h"
#include "platform/scene/scene_object.h"

namespace deepreef {

Camera* Camera::Active() {
    Camera* best = nullptr;
    for (Camera* c : Current<RenderLists>().cameras) {
        // The strict comparison keeps the earlier entry on a tie: depths 0, 2, 2 pick the second
        // camera.
        if (best == nullptr || c->depth > best->depth) best = c;
    }
    return best;
}

void Camera::OnEnable() {
    context().Get<RenderLists>().cameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(context().Get<RenderLists>().cameras, this);
}

glm::mat4 Camera::Projection(float aspect) const {
    // The NO variant gives depth -1..1, the range FrustumPlanes assumes for its near plane.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

glm::mat4 Camera::View() const {
    const vec3 eye = transform().position();
    const quat r = transform().rotation();
    return glm::lookAtLH(eye, eye + r * kForward, r * kUp);
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("nearClip", &Camera::nearClip);
    t.field("farClip", &Camera::farClip);
    t.field("depth", &Camera::depth);
    t.field("clearColor", &Camera::clearColor);
    t.field("fogEnabled", &Camera::fogEnabled);
    t.field("fogColor", &Camera::fogColor);
    t.field("fogDensity", &Camera::fogDensity);
    t.field("underwater", &Camera::underwater);
    t.field("seaSurface", &Camera::seaSurface);
    t.field("waterLevel", &Camera::waterLevel);
}

}  // namespace deepreef

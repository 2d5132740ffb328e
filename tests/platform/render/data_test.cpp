// The drawing data: which camera is active, and models named in content.
#include <gtest/gtest.h>

#include "platform/content/content_library.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

class RenderData : public RuntimeFixture {};

TEST_F(RenderData, ActiveCameraIsTheHighestDepthOnAnActiveObject) {
    // Off has the greatest depth, 5, but is inactive, so choosing by depth alone would return it
    // instead of Second.
    LoadSceneText(R"({"objects": [
        {"name": "Main", "components": [{"type": "Camera", "depth": 0}]},
        {"name": "Second", "components": [{"type": "Camera", "depth": 1}]},
        {"name": "Off", "active": false, "components": [{"type": "Camera", "depth": 5}]}]})");
    EXPECT_EQ(Camera::Active(), World::Find("Second")->GetComponent<Camera>());
    World::Find("Second")->SetActive(false);
    EXPECT_EQ(Camera::Active(), World::Find("Main")->GetComponent<Camera>());
    // With Main gone, the cameras left, on Second and Off, both sit on inactive objects, so the
    // result must be null rather than a fallback to either.
    World::DestroyImmediate(World::Find("Main"));
    EXPECT_EQ(Camera::Active(), nullptr);
}

TEST_F(RenderData, CameraLooksAlongItsForwardAxis) {
    LoadSceneText(R"({"objects": [{"name": "C", "position": [0, 2, 0], "rotation": [0, 90, 0],
                                   "components": [{"type": "Camera"}]}]})");
    const Camera* c = Camera::Active();
    // The yaw of 90 turns forward from +z to +x. Less the camera's position the point is (5, 0,
    // 0), which becomes (0, 0, 5): view space looks along +z, not -z.
    const glm::vec4 ahead = c->View() * glm::vec4(5, 2, 0, 1);  // 5 units along +x: straight ahead
    EXPECT_NEAR(ahead.x, 0, 1e-4);
    EXPECT_NEAR(ahead.y, 0, 1e-4);
    EXPECT_NEAR(ahead.z, 5, 1e-4);
    const glm::vec4 clip = c->Projection(16.0f / 9.0f) * ahead;
    EXPECT_GT(clip.w, 0) << "in front of the camera";
}

TEST_F(RenderData, MeshRendererNamesItsModelByKind) {
    LoadSceneText(R"({"objects": [{"name": "Fish", "components": [{"type": "MeshRenderer",
        "mesh": "HumpbackWhale", "color": "#80c0ffff"}]}]})");
    const auto* r = World::Find("Fish")->GetComponent<MeshRenderer>();
    EXPECT_EQ(r->mesh, mesh::MeshKind::HumpbackWhale);
    // Green is the byte c0, 192, so about 0.753: bytes are scaled linearly, with no sRGB
    // conversion.
    EXPECT_NEAR(r->color.g, 192 / 255.0f, 1e-6);
    std::vector<SceneObject*> roots;
    std::vector<std::string> errors;
    EXPECT_FALSE(rt().content().BuildFromText(
        "s.json",
        R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "mesh": "Kraken"}]}]})",
        roots, errors));
    // The message leads from the source name passed in, through object and component, to the
    // field. If no error was recorded, at() throws and the test fails.
    EXPECT_EQ(errors.at(0), R"(s.json:A:MeshRenderer.mesh: no value named "Kraken")");
}

}  // namespace
}  // namespace deepreef::testing

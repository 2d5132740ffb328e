// The 3D view through the real renderer, off screen: models show where they stand, light and
// fog shape them, the water changes the look, and the frame is batched per model and level.
#include <string>

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_test_fixture.h"
#include "platform/scene/world.h"

namespace deepreef::testing {
namespace {

// A camera 10 units behind the origin looking along +z, a light from above, no fog.
std::string SceneWith(const std::string& camera, const std::string& objects) {
    return R"({"objects": [
        {"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera", "fogEnabled": false)" +
           camera +
           R"(}]},
        {"name": "Sun", "rotation": [60, 20, 0], "components": [{"type": "Light"}]})" +
           (objects.empty() ? "" : ",\n" + objects) + "]}";
}

class RenderScene : public RenderFixture {};

TEST_F(RenderScene, ModelsShowWhereTheyStandLitAndTinted) {
    LoadSceneText(SceneWith("", R"(
        {"name": "Red", "position": [-2.5, 0, 0], "scale": [2, 2, 2],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#ff2020ff"}]},
        {"name": "Shark", "position": [2.5, 0, 0], "rotation": [0, 90, 0],
         "components": [{"type": "MeshRenderer", "mesh": "Shark"}]})"));
    Frames(1);
    const Picture p = Render("box-and-shark");
    // The box's left half of the screen is red where it stands, and the sky is elsewhere.
    const glm::vec3 box =
        p.Mean(kWidth / 2 - 100, kHeight / 2 - 10, kWidth / 2 - 60, kHeight / 2 + 10);
    EXPECT_GT(box.x, 2 * box.y) << "the tinted box faces the camera (culling keeps its outside)";
    const glm::vec3 sky = p.Mean(0, 0, 40, 20);
    EXPECT_GT(sky.z, sky.x) << "a blue sky behind";
    // A lit model is not one flat colour: faces turned to the light are brighter.
    int distinct = 0;
    glm::ivec4 previous(-1);
    for (int x = kWidth / 2 + 40; x < kWidth / 2 + 200; ++x) {
        const glm::ivec4 px = p.At(x, kHeight / 2);
        if (!NearColor(px, glm::ivec3(previous), 6)) ++distinct;
        previous = px;
    }
    EXPECT_GT(distinct, 3) << "the shark's body is shaded, not flat";
    EXPECT_EQ(renderer().lastFrame().instances, 2);
}

TEST_F(RenderScene, HiddenAndInactiveModelsAreNotDrawn) {
    LoadSceneText(SceneWith("", R"(
        {"name": "Hidden", "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#ff0000ff", "visible": false}]},
        {"name": "Off", "active": false, "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#00ff00ff"}]},
        {"name": "Shown", "active": false,
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#0000ffff"}]})"));
    Frames(1);
    const glm::ivec4 empty = Render("nothing").At(kWidth / 2, kHeight / 2);
    EXPECT_EQ(renderer().lastFrame().instances, 0);
    rt().scenes().scene().roots.back()->SetActive(true);
    Frames(1);
    const glm::ivec4 shown = Render("shown").At(kWidth / 2, kHeight / 2);
    EXPECT_EQ(renderer().lastFrame().instances, 1);
    EXPECT_GT(shown.z, shown.x + 40);
    EXPECT_FALSE(NearColor(shown, glm::ivec3(empty), 10));
}

TEST_F(RenderScene, FogFadesDistantModelsIntoTheFogColour) {
    LoadSceneText(R"({"objects": [
        {"name": "Cam", "components": [{"type": "Camera", "fogColor": [0.2, 0.6, 0.3], "fogDensity": 0.04, "farClip": 500}]},
        {"name": "Near", "position": [-3, 0, 8], "scale": [2, 2, 2], "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#ff2020ff"}]},
        {"name": "Far", "position": [60, 0, 160], "scale": [40, 40, 40], "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#ff2020ff"}]},
        {"name": "Lost", "position": [0, 0, 400], "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#ff2020ff"}]}]})");
    Frames(1);
    const Picture p = Render("fog");
    const glm::ivec4 nearPx = p.At(kWidth / 2 - 70, kHeight / 2);
    const glm::ivec4 farPx = p.At(kWidth / 2 + 70, kHeight / 2);
    EXPECT_GT(nearPx.x, nearPx.y) << "a near model keeps its colour";
    EXPECT_TRUE(NearColor(farPx, {51, 153, 77}, 12))
        << "a far one is lost in the fog: " << farPx.x << " " << farPx.y << " " << farPx.z;
    EXPECT_EQ(renderer().lastFrame().instances, 2);
    EXPECT_EQ(renderer().lastFrame().culled, 1)
        << "one so deep in the fog that nothing of it shows is not drawn";
}

TEST_F(RenderScene, UnderWaterTheDepthsReplaceTheSkyAndTheSurfaceShowsFromBelow) {
    const std::string seaCamera =
        R"(, "seaSurface": true, "waterLevel": 5, "fogColor": [0.05, 0.35, 0.42], "fogDensity": 0.05)";
    LoadSceneText(SceneWith(seaCamera + R"(, "underwater": true)", ""));
    Frames(1);
    const Picture below = Render("below");
    rt().scenes().Find("Cam")->GetComponent<Camera>()->underwater = false;
    rt().scenes().Find("Cam")->transform().SetPosition({0, 10, -10});
    Frames(1);
    const Picture above = Render("above");

    // Straight ahead under water: the fog's blue-green, dark; above: the pale horizon sky.
    const glm::vec3 ahead =
        below.Mean(kWidth / 2 - 20, kHeight / 2 - 5, kWidth / 2 + 20, kHeight / 2 + 5);
    EXPECT_GT(ahead.y, ahead.x + 30);
    EXPECT_GT(ahead.z, ahead.x + 30);
    EXPECT_LT(ahead.x + ahead.y + ahead.z, 3 * 140);
    const glm::vec3 skyTop = above.Mean(0, 0, kWidth, 10);
    EXPECT_GT(skyTop.z, 170) << "a clear sky at the top above water";
    // From below, the surface overhead is brighter than the depths ahead and ripples.
    const glm::vec3 overhead = below.Mean(0, 0, kWidth, 10);
    EXPECT_GT(overhead.y, ahead.y + 10);
    // From above, the lower half is the sea: darker and bluer than the sky.
    const glm::vec3 sea = above.Mean(0, kHeight - 20, kWidth, kHeight);
    EXPECT_LT(sea.x + sea.y + sea.z, skyTop.x + skyTop.y + skyTop.z);
    EXPECT_GT(sea.z, sea.x);
}

TEST_F(RenderScene, CreaturesOfAKindShareOneInstancedDrawAndUnseenOnesAreCulled) {
    std::string objects;
    for (int i = 0; i < 300; ++i) {
        const char* kind = i % 3 == 0 ? "Shark" : (i % 3 == 1 ? "Dolphin" : "Orca");
        const float x = static_cast<float>(i % 20) * 3 - 30,
                    y = static_cast<float>(i / 20) * 2 - 15;
        objects += std::string(objects.empty() ? "" : ",") + R"({"name": "F)" + std::to_string(i) +
                   R"(", "position": [)" + std::to_string(x) + "," + std::to_string(y) +
                   R"(, 80], "components": [{"type": "MeshRenderer", "mesh": ")" + kind + R"("}]})";
    }
    objects +=
        R"(, {"name": "Behind", "position": [0, 0, -30], "components": [{"type": "MeshRenderer", "mesh": "Shark"}]})";
    LoadSceneText(SceneWith("", objects));
    Frames(1);
    Render("school");
    const RenderStats& s = renderer().lastFrame();
    EXPECT_EQ(s.instances + s.culled, 301);
    EXPECT_GE(s.culled, 1) << "the shark behind the camera";
    // All far enough off for their kind's coarsest level (tiny for the sharks, far for the
    // others): the backdrop, one draw per creature kind, the UI (none here).
    EXPECT_EQ(mesh::CoarsestDetail(mesh::MeshKind::Shark), mesh::Detail::Tiny);
    EXPECT_EQ(s.instancesAtDetail[static_cast<std::size_t>(mesh::Detail::Tiny)], 100);
    EXPECT_EQ(s.instancesAtDetail[static_cast<std::size_t>(mesh::Detail::Far)], 200);
    EXPECT_EQ(s.drawCalls, 1 + 3);
}

// Pixels of the picture's upper and lower halves strongly red: where a red-tinted model shows.
glm::ivec2 RedPixelsAboveAndBelow(const Picture& p) {
    const auto red = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const glm::ivec4 px = p.At(x, y);
                n += px.x > px.y + 80 && px.x > px.z + 80 ? 1 : 0;
            }
        }
        return n;
    };
    return {red(0, p.height / 2), red(p.height / 2, p.height)};
}

TEST_F(RenderScene, RocksOfEverySeedAreOneDrawThatFollowsTheirObjects) {
    std::string objects;
    for (int i = 0; i < 10; ++i) {
        objects +=
            std::string(objects.empty() ? "" : ",") + R"({"name": "Rock)" + std::to_string(i) +
            R"(", "position": [)" + std::to_string(i * 2 - 9) +
            R"(, -1, 12], "components": [{"type": "MeshRenderer", "mesh": "Rock", "variant": )" +
            std::to_string(i * 7) + (i == 5 ? R"(, "color": "#ff2020ff")" : "") + "}]}";
    }
    LoadSceneText(SceneWith("", objects));
    SceneObject* redRock = rt().scenes().scene().roots.back();
    for (SceneObject* o : rt().scenes().scene().roots) {
        if (o->name() == "Rock5") redRock = o;
    }
    Frames(1);
    const glm::ivec2 low = RedPixelsAboveAndBelow(Render("row"));
    EXPECT_EQ(renderer().lastFrame().instances, 10);
    EXPECT_EQ(renderer().lastFrame().drawCalls, 1 + 1) << "the backdrop and one for the rocks";
    EXPECT_GT(low.y, 50) << "the red rock, tinted, below the eye";
    EXPECT_LT(low.x, low.y / 10);

    redRock->transform().SetPosition({1, 3, 12});
    Frames(1);
    const glm::ivec2 raised = RedPixelsAboveAndBelow(Render("raised"));
    EXPECT_GT(raised.x, raised.y) << "the red rock moved above the eye";

    // Hidden between rocks in view: no run of rocks in view draws it with them.
    redRock->GetComponent<MeshRenderer>()->visible = false;
    Frames(1);
    const glm::ivec2 hidden = RedPixelsAboveAndBelow(Render("hidden"));
    EXPECT_EQ(hidden.x + hidden.y, 0);
    EXPECT_EQ(renderer().lastFrame().instances, 9);
}

}  // namespace
}  // namespace deepreef::testing

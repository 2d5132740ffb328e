// The hunted creatures read against the water at the weapon's range: drawn from their shipped
// templates, side-on, through the hunting camera's fog and light, most of each one's pixels
// differ clearly from the water behind it, and its rim light is a good part of why.
#include <cmath>
#include <string>

#include "platform/render/mesh_renderer.h"
#include "platform/render/render_test_fixture.h"
#include "platform/scene/scene_object.h"

namespace deepreef::testing {
namespace {

// The weapon's reach, in units.
constexpr float kWeaponRange = 40;
constexpr int kCreaturesInRow = 5;
// A pixel differs from the water behind it at all, and clearly (summed over the channels).
constexpr int kTouched = 3;
constexpr int kClear = 45;

// The hunting level's camera and light: the look above the surface, the water's fog, a diver a
// little under the surface looking level into open water.
std::string HuntingView(const std::string& creatures) {
    return R"({"objects": [
        {"name": "Cam", "position": [0, -3, 0], "components": [{"type": "Camera", "fieldOfView": 62,
          "nearClip": 0.1, "farClip": 260, "clearColor": "#0d5b86", "fogEnabled": true,
          "fogColor": "#1b6f99", "fogDensity": 0.018, "underwater": false, "seaSurface": true,
          "waterLevel": 0}]},
        {"name": "Sun", "rotation": [62, -25, 0], "components": [{"type": "Light",
          "color": "#e8f6ff", "intensity": 0.9, "ambient": "#2f5d7a"}]})" +
           creatures + "]}";
}

// A row of one kind on an arc at the weapon's range, each turned side-on to the camera.
std::string RowOf(const std::string& kind) {
    std::string row;
    for (int i = 0; i < kCreaturesInRow; ++i) {
        const float degrees = -24.0f + 12.0f * static_cast<float>(i);
        const float a = glm::radians(degrees);
        row += R"(, {"name": "C)" + std::to_string(i) + R"(", "prefab": ")" + kind +
               R"(", "position": [)" + std::to_string(kWeaponRange * std::sin(a)) + ", -3, " +
               std::to_string(kWeaponRange * std::cos(a)) + R"(], "rotation": [0, )" +
               std::to_string(degrees + 90) + ", 0]}";
    }
    return row;
}

struct Contrast {
    int touched = 0;  // the creatures' pixels
    int clear = 0;    // those that stand out
    long total = 0;   // the differences summed over every pixel and channel
};

Contrast Compare(const Picture& water, const Picture& withCreatures) {
    Contrast c;
    for (int y = 0; y < water.height; ++y) {
        for (int x = 0; x < water.width; ++x) {
            const glm::ivec3 d =
                glm::abs(glm::ivec3(withCreatures.At(x, y)) - glm::ivec3(water.At(x, y)));
            const int sum = d.x + d.y + d.z;
            c.touched += sum >= kTouched ? 1 : 0;
            c.clear += sum >= kClear ? 1 : 0;
            c.total += sum;
        }
    }
    return c;
}

class CreatureLook : public RenderFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(CreatureLook, StandsOutFromTheWaterAtTheWeaponsRange) {
    const std::string kind = GetParam();
    LoadSceneText(HuntingView(RowOf(kind)));
    Frames(1);
    // All three pictures at one moment, so that only the creatures differ between them.
    for (MeshRenderer* r : MeshRenderer::Running()) r->visible = false;
    const Picture water = Render("water");
    for (MeshRenderer* r : MeshRenderer::Running()) r->visible = true;
    const Picture lit = Render(kind);
    for (MeshRenderer* r : MeshRenderer::Running()) r->rim.a = 0;
    const Picture unlit = Render(kind + "-no-rim");

    const Contrast withRim = Compare(water, lit);
    const Contrast withoutRim = Compare(water, unlit);
    // Each creature covers a few dozen pixels at this range.
    ASSERT_GT(withRim.touched, 12 * kCreaturesInRow) << "the row is in view";
    EXPECT_GE(withRim.clear, withRim.touched * 3 / 4)
        << withRim.clear << " of " << withRim.touched << " pixels stand out";
    EXPECT_GE(withRim.clear, withoutRim.clear);
    EXPECT_GT(withRim.total, withoutRim.total + withoutRim.total / 5)
        << "the rim adds to the contrast: " << withRim.total << " against " << withoutRim.total
        << " without it";
}

INSTANTIATE_TEST_SUITE_P(Hunted, CreatureLook, ::testing::Values("Shark", "Dolphin", "Orca"));

}  // namespace
}  // namespace deepreef::testing

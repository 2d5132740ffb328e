// Levels of detail through the real renderer, off screen: creatures far off are drawn with their
// coarse builds and near ones in full, each showing its colour where it stands; at the size
// where a model changes level the picture barely changes; fog brings the change nearer; a seabed
// round the camera draws only the pieces in view.
#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/frame_view.h"
#include "platform/render/mesh/mesh_kind.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_test_fixture.h"

namespace deepreef::testing {
namespace {

using mesh::Detail;
using mesh::MeshKind;

// The fixture's camera: at the origin looking along +z, 60 degrees high.
constexpr float kPixelsPerUnit = 0.5f * 360 / 0.57735027f;  // half the height over tan(30)

// What the renderer measures a model by: the sphere round its bounds' centre holding it all.
struct Sphere {
    glm::vec3 centre;
    float radius;
};

Sphere BoundingSphere(MeshKind kind) {
    const mesh::MeshData data = mesh::BuildMesh(kind, 0);
    const glm::vec3 centre = mesh::ComputeBounds(data).Center();
    float radius = 0;
    for (const glm::vec3& p : data.positions) radius = std::max(radius, glm::length(p - centre));
    return {centre, radius};
}

// The distance at which the renderer sees the model's bounding sphere `pixels` in radius, fog
// included: found by halving, as the visible size only shrinks with distance.
float DistanceForVisibleRadius(const Sphere& sphere, float pixels, float fogDensity) {
    FrameView view;
    view.pixelsPerUnit = kPixelsPerUnit;
    view.fogDensity = fogDensity;
    float near = sphere.radius, far = 1e4f;
    for (int i = 0; i < 100; ++i) {
        const float middle = 0.5f * (near + far);
        (VisibleScreenRadius(view, sphere.radius, middle) > pixels ? near : far) = middle;
    }
    return near;
}

std::string Vec(glm::vec3 v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           "]";
}

// One model of `kind`, turned to show its side and a little of its back, with its bounding
// sphere's centre at `at`.
std::string ModelAt(const std::string& name, MeshKind kind, glm::vec3 at) {
    constexpr glm::vec3 kTurn{20, 70, 0};
    const glm::vec3 offset = glm::mat3_cast(EulerToQuat(kTurn)) * BoundingSphere(kind).centre;
    return R"({"name": ")" + name + R"(", "position": )" + Vec(at - offset) + R"(, "rotation": )" +
           Vec(kTurn) + R"(, "components": [{"type": "MeshRenderer", "mesh": ")" +
           std::string(mesh::MeshKindName(kind)) + R"("}]})";
}

std::string SceneWith(const std::string& objects, float fogDensity = 0) {
    const std::string fog = fogDensity > 0 ? R"("fogDensity": )" + std::to_string(fogDensity)
                                           : R"("fogEnabled": false)";
    return R"({"objects": [
        {"name": "Cam", "components": [{"type": "Camera", )" +
           fog + R"(}]},
        {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light"}]})" +
           (objects.empty() ? "" : ",\n" + objects) + "]}";
}

// Where a point ahead of the fixture's camera lands on screen, rows from the top.
glm::ivec2 OnScreen(glm::vec3 p) {
    return {static_cast<int>(std::lround(320 + kPixelsPerUnit * p.x / p.z)),
            static_cast<int>(std::lround(180 - kPixelsPerUnit * p.y / p.z))};
}

class RenderDetail : public RenderFixture {
protected:
    const std::array<int, mesh::kDetailCount>& DrawnAtEachLevel() {
        return renderer().lastFrame().instancesAtDetail;
    }
};

TEST_F(RenderDetail, FarCreaturesAreDrawnCoarseAndNearOnesInFullBothInTheirColour) {
    const Sphere shark = BoundingSphere(MeshKind::Shark);
    const float nearDistance = DistanceForVisibleRadius(shark, 120, 0);
    const float farDistance = DistanceForVisibleRadius(shark, 12, 0);
    const glm::vec3 nearAt(-0.3f * nearDistance, 0, nearDistance);
    const glm::vec3 farAt(0.5f * farDistance, 0, farDistance);
    LoadSceneText(SceneWith(ModelAt("Near", MeshKind::Shark, nearAt) + ",\n" +
                            ModelAt("Far", MeshKind::Shark, farAt)));
    Frames(1);
    const Picture p = Render("near-and-far");
    EXPECT_EQ(DrawnAtEachLevel(), (std::array<int, mesh::kDetailCount>{1, 0, 1}));
    // A grey shark where each stands, against a sky far bluer than red.
    for (const glm::vec3 at : {nearAt, farAt}) {
        const glm::ivec2 centre = OnScreen(at);
        const glm::vec3 body = p.Mean(centre.x - 1, centre.y - 1, centre.x + 2, centre.y + 2);
        EXPECT_LT(body.z - body.x, 50) << "at " << centre.x << "," << centre.y << ": " << body.x
                                       << " " << body.y << " " << body.z;
    }
    const glm::ivec4 sky = p.At(620, 20);
    EXPECT_GT(sky.z - sky.x, 80);
}

TEST_F(RenderDetail, FogBringsTheCoarseLevelsNearer) {
    const Sphere whale = BoundingSphere(MeshKind::HumpbackWhale);
    // Big enough on screen for its full build in clear water, but half lost in the fog.
    const float distance =
        DistanceForVisibleRadius(whale, 1.5f * mesh::kMiddleDetailBelowPixels, 0);
    LoadSceneText(SceneWith(ModelAt("Whale", MeshKind::HumpbackWhale, {0, 0, distance})));
    Frames(1);
    Render("clear");
    EXPECT_EQ(DrawnAtEachLevel()[0], 1);
    LoadSceneText(SceneWith(ModelAt("Whale", MeshKind::HumpbackWhale, {0, 0, distance}),
                            std::log(2.0f) / (distance - whale.radius)));
    Frames(1);
    Render("fog");
    EXPECT_EQ(DrawnAtEachLevel()[1], 1) << "in fog it shows as if half its size";
}

// A change of level as a model moves off: from `nearer` to `farther` at `screenRadius`, in
// clear water or in fog.
struct Switch {
    MeshKind kind;
    Detail nearer, farther;
    float screenRadius;
    float fogDensity;
    // Over the pixels the model covers: the share that may change by more than 40 of 255 in a
    // channel, and the most the pixels may change on average.
    double maxChangedShare;
    double maxMeanChange;
};

void PrintTo(const Switch& s, std::ostream* out) {
    *out << mesh::MeshKindName(s.kind) << " " << mesh::DetailName(s.nearer) << " to "
         << mesh::DetailName(s.farther) << (s.fogDensity > 0 ? " in fog" : "");
}

std::string SwitchName(const ::testing::TestParamInfo<Switch>& info) {
    return std::string(mesh::MeshKindName(info.param.kind)) + "To" +
           std::string(mesh::DetailName(info.param.farther)) +
           (info.param.fogDensity > 0 ? "InFog" : "");
}

class RenderDetailSwitch : public RenderFixture, public ::testing::WithParamInterface<Switch> {};

// Just nearer and just farther than where the level changes the model hardly moves, so what
// differs is the change of level: the step a player would see as it swims past that distance.
TEST_P(RenderDetailSwitch, BarelyChangesThePicture) {
    const Switch& s = GetParam();
    const Sphere sphere = BoundingSphere(s.kind);
    const float distance = DistanceForVisibleRadius(sphere, s.screenRadius, s.fogDensity);
    std::vector<Picture> pictures;
    for (const float scale : {0.999f, 1.001f}) {
        LoadSceneText(SceneWith(ModelAt("Model", s.kind, {0, 0, scale * distance}), s.fogDensity));
        Frames(1);
        pictures.push_back(Render(scale < 1 ? "nearer" : "farther"));
        const Detail expected = scale < 1 ? s.nearer : s.farther;
        EXPECT_EQ(renderer().lastFrame().instancesAtDetail[static_cast<std::size_t>(expected)], 1)
            << "drawn at " << mesh::DetailName(expected);
    }
    LoadSceneText(SceneWith("", s.fogDensity));
    Frames(1);
    const Picture empty = Render("empty");

    const int reach = static_cast<int>(std::ceil(sphere.radius * kPixelsPerUnit / distance)) + 1;
    int covered = 0, changed = 0;
    double change = 0;
    for (int y = std::max(0, 180 - reach); y < std::min(360, 180 + reach); ++y) {
        for (int x = std::max(0, 320 - reach); x < std::min(640, 320 + reach); ++x) {
            const glm::ivec4 background = empty.At(x, y);
            const glm::ivec4 a = pictures[0].At(x, y);
            const glm::ivec4 b = pictures[1].At(x, y);
            if (NearColor(a, glm::ivec3(background), 6) && NearColor(b, glm::ivec3(background), 6))
                continue;
            ++covered;
            const glm::ivec3 d = glm::abs(glm::ivec3(a) - glm::ivec3(b));
            const int most = std::max({d.x, d.y, d.z});
            changed += most > 40 ? 1 : 0;
            change += most;
        }
    }
    ASSERT_GT(covered, 20) << "the model shows";
    EXPECT_LE(changed, s.maxChangedShare * covered)
        << changed << " of " << covered << " pixels change visibly";
    EXPECT_LE(change / covered, s.maxMeanChange);
}

std::vector<Switch> Switches() {
    std::vector<Switch> all;
    for (const MeshKind kind : mesh::kAllMeshKinds) {
        if (!mesh::HasLowDetail(kind)) continue;
        all.push_back(
            {kind, Detail::Full, Detail::Middle, mesh::kMiddleDetailBelowPixels, 0, 0.04, 14});
        all.push_back(
            {kind, Detail::Middle, Detail::Far, mesh::kFarDetailBelowPixels, 0, 0.09, 17});
    }
    // In fog the change comes nearer, where the model is bigger, but only as visible. (Clear
    // water shows a tiny creature in too few of this picture's pixels to measure.)
    for (const MeshKind kind : {MeshKind::Shark, MeshKind::HumpbackWhale}) {
        all.push_back(
            {kind, Detail::Full, Detail::Middle, mesh::kMiddleDetailBelowPixels, 0.03, 0.04, 14});
        all.push_back(
            {kind, Detail::Middle, Detail::Far, mesh::kFarDetailBelowPixels, 0.03, 0.09, 17});
        all.push_back(
            {kind, Detail::Far, Detail::Tiny, mesh::kTinyDetailBelowPixels, 0.03, 0.09, 17});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, RenderDetailSwitch, ::testing::ValuesIn(Switches()),
                         SwitchName);

TEST_F(RenderDetail, ASeabedRoundTheCameraDrawsOnlyThePiecesInViewAndNoHoles) {
    LoadSceneText(R"({"objects": [
        {"name": "Cam", "position": [0, 12, 0], "rotation": [60, 0, 0],
         "components": [{"type": "Camera", "fogEnabled": false}]},
        {"name": "Sun", "rotation": [60, 20, 0], "components": [{"type": "Light"}]},
        {"name": "Seabed", "components": [{"type": "MeshRenderer", "mesh": "Seabed"}]}]})");
    Frames(1);
    const Picture p = Render("seabed");
    const RenderStats& s = renderer().lastFrame();
    EXPECT_EQ(s.instances, 1);
    EXPECT_LT(s.triangles, mesh::TriangleCount(mesh::BuildMesh(MeshKind::Seabed, 0)) / 4)
        << "most of the seabed is out of view";
    // Looking down, the ground fills the view: sand, nowhere the blue of the sky.
    for (int y = 0; y < kHeight; y += 8) {
        for (int x = 0; x < kWidth; x += 8) {
            const glm::ivec4 px = p.At(x, y);
            ASSERT_LT(px.z, px.x + 20) << "sky shows through at " << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace deepreef::testing

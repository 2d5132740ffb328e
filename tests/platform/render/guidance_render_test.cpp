// The guidance arrow and the beacons through the real renderer, off screen: the arrow reads as an
// arrow with a dark rim from every side and, seen end-on, is an open cross through which its goal
// shows; a beacon shows through fog that hides a solid model at the same spot, stays behind
// solid models in front of it, and all beacons share one draw.
#include <cmath>
#include <string>

#include "platform/render/glow_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_test_fixture.h"

namespace deepreef::testing {
namespace {

std::string Vec(vec3 v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           "]";
}

// Pitch and yaw (degrees) that turn a camera at `from` to look at `to`.
vec3 LookAngles(vec3 from, vec3 to) {
    const vec3 d = to - from;
    return {glm::degrees(std::atan2(-d.y, std::hypot(d.x, d.z))),
            glm::degrees(std::atan2(d.x, d.z)), 0};
}

std::string CameraAt(vec3 position, vec3 lookAt, const std::string& settings) {
    return R"({"name": "Cam", "position": )" + Vec(position) + R"(, "rotation": )" +
           Vec(LookAngles(position, lookAt)) + R"(, "components": [{"type": "Camera")" + settings +
           "}]}";
}

// The pixels two pictures disagree on (by more than a faint shading difference), and what they
// make up.
struct Silhouette {
    int area = 0;
    glm::vec2 centre{0};
    float reach = 0;  // farthest covered pixel from the centre
    int dark = 0;     // covered pixels that are dark: the rim
    int gold = 0;     // covered pixels of the arrow's own gold

    bool Covers(const Picture& with, const Picture& without, int x, int y) const {
        return !NearColor(with.At(x, y), glm::ivec3(without.At(x, y)), 24);
    }

    static Silhouette Of(const Picture& with, const Picture& without) {
        Silhouette s;
        glm::dvec2 sum(0);
        for (int y = 0; y < with.height; ++y) {
            for (int x = 0; x < with.width; ++x) {
                if (!s.Covers(with, without, x, y)) continue;
                ++s.area;
                sum += glm::dvec2(x, y);
                const glm::ivec4 c = with.At(x, y);
                if (c.x + c.y + c.z < 150) ++s.dark;
                if (c.x > c.z + 60 && c.y > c.z + 40) ++s.gold;
            }
        }
        if (s.area == 0) return s;
        s.centre = glm::vec2(sum / static_cast<double>(s.area));
        for (int y = 0; y < with.height; ++y) {
            for (int x = 0; x < with.width; ++x) {
                if (s.Covers(with, without, x, y))
                    s.reach = std::max(s.reach, glm::distance(glm::vec2(x, y), s.centre));
            }
        }
        return s;
    }

    // The share of the disc round the centre out to the farthest pixel that is covered: 1 for a
    // disc seen face-on.
    float DiscShare() const { return static_cast<float>(area) / (3.14159f * reach * reach); }
};

class GuidanceRender : public RenderFixture {
protected:
    // The arrow at the origin pointing along +z, seen from `eye`, with a small red goal on its
    // axis far ahead; a picture with the arrow and one without.
    std::pair<Picture, Picture> ArrowFrom(vec3 eye, const std::string& name) {
        LoadSceneText(R"({"objects": [)" + CameraAt(eye, {0, 0, 0}, R"(, "fogEnabled": false)") +
                      R"(,
            {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light"}]},
            {"name": "Goal", "position": [0, 0, 14], "scale": [0.4, 0.4, 0.4],
             "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#ff2020ff"}]},
            {"name": "Arrow", "components": [{"type": "MeshRenderer", "mesh": "GuidanceArrow"}]}]})");
        Frames(1);
        const Picture with = Render(name);
        rt().scenes().Find("Arrow")->GetComponent<MeshRenderer>()->visible = false;
        return {with, Render(name + "-without")};
    }
};

struct ArrowView {
    const char* name;
    vec3 eye;
};

void PrintTo(const ArrowView& v, std::ostream* out) {
    *out << v.name;
}

class ArrowSeenFrom : public GuidanceRender, public ::testing::WithParamInterface<ArrowView> {};

TEST_P(ArrowSeenFrom, ShowsItsGoldWithADarkRim) {
    const auto [with, without] = ArrowFrom(GetParam().eye, GetParam().name);
    const Silhouette s = Silhouette::Of(with, without);
    EXPECT_GT(s.area, 400) << "the arrow is in the picture";
    EXPECT_GT(s.gold, s.area / 5) << "mostly its bright gold";
    EXPECT_GT(s.dark, s.area / 30) << "with a dark rim that sets it off from any water";
}

INSTANTIATE_TEST_SUITE_P(
    Views, ArrowSeenFrom,
    ::testing::Values(ArrowView{"behind", {0, 0, -3}}, ArrowView{"side", {-3, 0, 0}},
                      ArrowView{"above", {0, 3, 0.01f}}, ArrowView{"oblique", {-1.8f, 1.4f, -1.8f}},
                      ArrowView{"ahead", {0, 0.6f, 3}}),
    [](const ::testing::TestParamInfo<ArrowView>& info) { return std::string(info.param.name); });

TEST_F(GuidanceRender, ArrowSeenEndOnIsAnOpenCrossThatShowsItsGoal) {
    const auto [with, without] = ArrowFrom({0, 0, -3}, "end-on");
    const Silhouette s = Silhouette::Of(with, without);
    ASSERT_GT(s.area, 400);
    EXPECT_LT(s.DiscShare(), 0.55f)
        << "a cross, not a disc: it fills " << s.DiscShare() << " of its round outline";
    EXPECT_LT(glm::distance(s.centre, glm::vec2(kWidth / 2, kHeight / 2)), 3.0f)
        << "centred on its axis";
    // The goal lies on the axis, so it shows in the middle of the cross.
    const glm::ivec4 middle = with.At(kWidth / 2, kHeight / 2);
    EXPECT_GT(middle.x, middle.y + 80) << "the red goal shows through the arrow's open middle";
    EXPECT_TRUE(NearColor(middle, glm::ivec3(without.At(kWidth / 2, kHeight / 2)), 24));
}

TEST_F(GuidanceRender, ArrowSeenFromTheSideIsASolidShaftWithAWiderHead) {
    const auto [with, without] = ArrowFrom({-3, 0, 0}, "side");
    // The silhouette's extent along the middle row, then its height near either end.
    const int row = kHeight / 2;
    int left = kWidth, right = -1;
    for (int x = 0; x < kWidth; ++x) {
        if (!NearColor(with.At(x, row), glm::ivec3(without.At(x, row)), 24)) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    ASSERT_GT(right - left, 100) << "the arrow lies across the picture";
    const auto covered = [&](int x, int y) {
        return !NearColor(with.At(x, y), glm::ivec3(without.At(x, y)), 24);
    };
    for (int x = left + 2; x <= right - 2; ++x) {
        EXPECT_TRUE(covered(x, row) || covered(x, row - 1) || covered(x, row + 1))
            << "no gap along the axis at x = " << x;
    }
    const auto heightAt = [&](int x) {
        int top = kHeight, bottom = -1;
        for (int y = 0; y < kHeight; ++y) {
            if (covered(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        return bottom - top;
    };
    const int length = right - left;
    // The head takes the front 42 % of the length.
    const int nearLeft = heightAt(left + length * 38 / 100);
    const int nearRight = heightAt(right - length * 38 / 100);
    EXPECT_GT(2 * std::max(nearLeft, nearRight), 3 * std::min(nearLeft, nearRight))
        << "a head wider than the shaft, " << nearLeft << " vs " << nearRight << " pixels";
}

// A camera under water looking along +z at two spots 60 units off, a solid box at one and a
// beacon at the other, in fog that leaves little of a solid model's colour there.
class BeaconRender : public RenderFixture {
protected:
    void LoadFoggyScene(const std::string& extra = "") {
        LoadSceneText(
            R"({"objects": [)" +
            CameraAt({0, 0, 0}, {0, 0, 60},
                     R"(, "fogColor": [0.04, 0.3, 0.34], "fogDensity": 0.045, "farClip": 260)") +
            R"(,
            {"name": "Sun", "rotation": [60, 20, 0], "components": [{"type": "Light"}]},
            {"name": "Box", "position": [-8, 0, 60], "scale": [2, 2, 2],
             "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#ffd166ff"}]},
            {"name": "Beacon", "position": [8, -6, 60], "scale": [3, 24, 3],
             "components": [{"type": "GlowRenderer", "color": "#ffd166ff"}]})" +
            extra + "]}");
        Frames(1);
    }
    GlowRenderer& Beacon() { return *rt().scenes().Find("Beacon")->GetComponent<GlowRenderer>(); }

    // Where the beacon and the box show: 60 units ahead, 8 to either side, at eye height.
    static glm::ivec4 BeaconPixel(const Picture& p) { return p.At(kWidth / 2 + 42, kHeight / 2); }
    static glm::ivec4 BoxPixel(const Picture& p) { return p.At(kWidth / 2 - 42, kHeight / 2); }
};

int Brightness(glm::ivec4 c) {
    return c.x + c.y + c.z;
}

TEST_F(BeaconRender, ShowsThroughFogThatHidesASolidModelAtTheSameDistance) {
    LoadFoggyScene();
    const Picture with = Render("beacon");
    Beacon().visible = false;
    const Picture without = Render("no-beacon");
    const glm::ivec4 fog = without.At(kWidth / 2 + 42, kHeight / 2);
    EXPECT_GT(Brightness(BeaconPixel(with)), Brightness(fog) + 120)
        << "the beacon 60 units off stands out of the fog";
    EXPECT_GT(BeaconPixel(with).x, fog.x + 60) << "in its own warm colour";
    EXPECT_LT(std::abs(Brightness(BoxPixel(with)) - Brightness(fog)), 60)
        << "while the fog all but hides a solid box there";
}

TEST_F(BeaconRender, SolidModelsInFrontHideIt) {
    LoadFoggyScene(R"(,
        {"name": "Rock", "position": [4, 0, 30], "scale": [4, 4, 4],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#404040ff"}]})");
    const Picture with = Render("behind-rock");
    Beacon().visible = false;
    const Picture without = Render("behind-rock-no-beacon");
    EXPECT_TRUE(NearColor(BeaconPixel(with), glm::ivec3(BeaconPixel(without)), 4))
        << "the rock in front hides the beacon";
}

TEST_F(BeaconRender, BeaconsShareOneDrawAndFadeCloseToTheEye) {
    LoadFoggyScene(R"(,
        {"name": "Tank1", "position": [-20, -6, 80], "scale": [3, 24, 3], "components": [{"type": "GlowRenderer", "color": "#5ff2e0ff"}]},
        {"name": "Tank2", "position": [20, -6, 90], "scale": [3, 24, 3], "components": [{"type": "GlowRenderer", "color": "#5ff2e0ff"}]},
        {"name": "Behind", "position": [0, -6, -40], "scale": [3, 24, 3], "components": [{"type": "GlowRenderer"}]})");
    Render("three-beacons");
    const RenderStats all = renderer().lastFrame();
    for (const char* name : {"Beacon", "Tank1", "Tank2", "Behind"})
        rt().scenes().Find(name)->GetComponent<GlowRenderer>()->visible = false;
    const Picture none = Render("no-beacons");
    const RenderStats without = renderer().lastFrame();
    EXPECT_EQ(all.drawCalls, without.drawCalls + 1) << "one draw for all the beacons";
    EXPECT_EQ(all.instances, without.instances + 3);
    EXPECT_EQ(all.culled, without.culled + 1) << "the one behind the eye is not drawn";

    // The eye inside a beacon's foot: the picture stays as it is without it.
    Beacon().visible = true;
    Beacon().transform().SetPosition({0, -1, 1});
    const Picture inside = Render("inside");
    const glm::vec3 a = inside.Mean(0, 0, kWidth, kHeight);
    const glm::vec3 b = none.Mean(0, 0, kWidth, kHeight);
    EXPECT_LT(glm::length(a - b), 6.0f) << "a diver in a beacon is not blinded";
}

}  // namespace
}  // namespace deepreef::testing

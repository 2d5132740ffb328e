// Every hunting level can be cleared by playing it: a scripted diver turns its view to the
// nearest creature each frame (by look deltas, as a touch would), closes in when it is out of the
// weapon's reach, and holds fire, until the cleared panel shows. Each level is played with
// another of the six shop weapons, the scatter gun included.
#include <limits>

#include "hunting/hunting_fixture.h"
#include "hunting/hunting_levels.h"

namespace deepreef::testing {
namespace {

constexpr int kShopSlots[] = {2, 3, 4, 5, 6, 7};

// Degrees in (-180, 180].
float Signed(float degrees) {
    return DeltaAngle(0, degrees);
}

SceneObject* Nearest(const std::vector<SceneObject*>& fish, vec3 from) {
    SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (SceneObject* f : fish) {
        const float d = glm::distance(f->transform().position(), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = f;
        }
    }
    return best;
}

// One frame of the scripted hunter: aim at the nearest fish, step in if it is out of reach.
void HuntOneFrame(HuntingRun& run, float reach) {
    SceneObject* diver = run.Diver();
    const std::vector<SceneObject*> fish = run.LiveFish();
    if (diver == nullptr || fish.empty()) {
        run.h.Frames(1);
        return;
    }
    const FirstPersonShooter& shooter = run.Shooter();
    const Transform& view = shooter.view->transform();
    const vec3 target = Nearest(fish, view.position())->transform().position();
    if (glm::distance(target, view.position()) > reach) {
        const vec3 back = glm::normalize(view.position() - target);
        diver->transform().SetPosition(diver->transform().position() +
                                       (target + back * reach - view.position()));
    }
    const vec3 aim = glm::normalize(target - view.position());
    const float yaw = glm::degrees(std::atan2(aim.x, aim.z));
    const float pitch = glm::degrees(std::asin(-aim.y));
    const float yawNow = diver->transform().eulerAngles().y;
    const float pitchNow = Signed(view.localEulerAngles().x);
    run.h.rt().input().AddLook({DeltaAngle(yawNow, yaw), pitchNow - pitch});
    run.h.Frames(1);
}

class HuntingClearFlow : public ::testing::TestWithParam<int> {};

TEST_P(HuntingClearFlow, AScriptedHunterClearsTheLevel) {
    const int level = GetParam();
    const int slot = kShopSlots[level % 6];
    HuntingRun run(level, {{"GunNumber", slot}, {"BikeNumber", level}});
    ASSERT_EQ(run.Shooter().selectedSlot(), slot);
    run.Play();
    run.h.session().HoldKey(VirtualKey::Fire, 1e9);
    const float reach = 0.6f * run.Shooter().weapons.at(static_cast<std::size_t>(slot)).range;
    MyShootingMannager& controller = run.level();
    for (int frame = 0; frame < 60 * 180 && !run.Shown(controller.CompletePanel); ++frame) {
        ASSERT_FALSE(run.Shown(controller.GameFailPanel)) << "failed at frame " << frame;
        HuntOneFrame(run, reach);
    }
    EXPECT_TRUE(run.Shown(controller.CompletePanel));
    EXPECT_FALSE(run.Shown(controller.GameFailPanel));
    EXPECT_EQ(run.h.Store("TotalFish"), 1);
    EXPECT_GE(run.Shooter().pelletsLanded(),
              hunting::kLevels[static_cast<std::size_t>(level)].killTarget);
    if (level <= 10) {
        EXPECT_EQ(run.h.Store("Shootinglocked" + std::to_string(level + 1)), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, HuntingClearFlow, ::testing::Range(0, 12));

// Double coins on the cleared panel with no video loaded says so instead of doing nothing.
TEST(HuntingClearFlowVideo, DoubleCoinsWithNoVideoSaysThereIsNone) {
    HuntingRun run(0, {{"GunNumber", 2}});
    run.h.Do("ads fill off");
    run.Play();
    run.h.session().HoldKey(VirtualKey::Fire, 1e9);
    const float reach = 0.6f * run.Shooter().weapons.at(2).range;
    MyShootingMannager& controller = run.level();
    for (int frame = 0; frame < 60 * 180 && !run.Shown(controller.CompletePanel); ++frame) {
        HuntOneFrame(run, reach);
    }
    ASSERT_TRUE(run.Shown(controller.CompletePanel));
    run.h.Seconds(1);
    if (run.h.rt().services().screen().current() != nullptr) run.h.Do("advert close");
    ASSERT_EQ(run.h.rt().services().screen().current(), nullptr) << "the clear's advert closed";
    ASSERT_FALSE(controller.NoVideoNotice->showing());
    run.h.Press("op:MyShootingMannager.DoubleYourCoinsBtnFunction");
    EXPECT_TRUE(controller.NoVideoNotice->showing());
    EXPECT_EQ(run.h.TextOf("Canvas/NoVideo/Label"), "No video right now - try again in a moment");
    EXPECT_EQ(run.h.rt().services().screen().current(), nullptr) << "no advert came up";
}

}  // namespace
}  // namespace deepreef::testing

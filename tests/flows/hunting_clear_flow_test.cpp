// Every hunting level can be cleared by playing it: a scripted diver turns its view to the
// nearest creature each frame (by look deltas, as a touch would), closes in when it is out of the
// weapon's reach, and holds fire, until the cleared panel shows. Each level is played with
// another of the six shop weapons, the scatter gun included.
#include <functional>
#include <limits>

#include "hunting/hunting_fixture.h"
#include "hunting/hunting_hud.h"
#include "hunting/hunting_levels.h"
#include "platform/audio/audio_backend.h"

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

std::size_t Heard(HuntingRun& run, std::string_view clip) {
    std::size_t n = 0;
    for (const PlayRecord& r : run.h.rt().audio().Plays()) n += r.clip == clip;
    return n;
}

// What the player sees and hears while clearing a level: the counter ticks once a kill from
// "0 / N" to "N / N", each kill's coins rise from where the creature was, every shot, hit and
// kill sounds, and the clear plays its fanfare once.
TEST(HuntingHudFlow, TheCounterCoinsAndSoundsFollowEveryShotHitAndKill) {
    const int level = 3;
    HuntingRun run(level, {{"GunNumber", 2}});
    const int target = hunting::kLevels[level].killTarget;
    HuntingHud& hud = *HuntingHud::Instance;
    const auto counter = [&] { return run.h.TextOf("Canvas/PlayHud/Kills/Amount"); };
    run.Play();
    run.h.Frames(1);
    EXPECT_EQ(counter(), "0 / " + std::to_string(target));
    run.h.rt().audio().ClearPlays();
    run.h.session().HoldKey(VirtualKey::Fire, 1e9);
    const float reach = 0.6f * run.Shooter().weapons.at(2).range;
    MyShootingMannager& controller = run.level();
    int kills = 0;
    std::vector<std::string> popups;
    for (int frame = 0; frame < 60 * 180 && !run.Shown(controller.CompletePanel); ++frame) {
        HuntOneFrame(run, reach);
        if (hud.kills() == kills) continue;
        ASSERT_EQ(hud.kills(), kills + 1) << "one tick a kill";
        kills = hud.kills();
        EXPECT_EQ(counter(), std::to_string(kills) + " / " + std::to_string(target));
        for (const Ref<Text>& p : hud.CoinPopups) {
            if (p->object().activeSelf() && p->color.a > 0.99f) popups.push_back(p->text);
        }
    }
    ASSERT_TRUE(run.Shown(controller.CompletePanel));
    EXPECT_EQ(kills, target);
    std::vector<std::string> expected(static_cast<std::size_t>(target - 1), "+10");
    expected.push_back("+100");
    EXPECT_EQ(popups, expected) << "each kill's coins, the last kill's bonus last";
    EXPECT_EQ(Heard(run, "shot"), static_cast<std::size_t>(run.Shooter().shotsFired()));
    EXPECT_EQ(Heard(run, "kill"), static_cast<std::size_t>(target - 1));
    EXPECT_EQ(Heard(run, "fanfare"), 1u) << "the clear";
}

// A creature that starts a chase shows a red edge on its side of the view and sounds a warning;
// its bite sounds too.
TEST(HuntingHudFlow, AChaseShowsTheRedEdgeOnItsSideAndABiteIsHeard) {
    for (const float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side < 0 ? "from the left" : "from the right");
        HuntingRun run(0);
        run.Play();
        HuntingHud& hud = *HuntingHud::Instance;
        SceneObject* fish = run.AwaitFish().at(0);
        run.h.rt().audio().ClearPlays();
        const Transform& diver = run.Diver()->transform();
        const vec3 right = diver.rotation() * vec3(1, 0, 0);
        const vec3 at = fish->transform().position() - right * side * 3.0f;
        run.h.Do("place tag:Player " + std::to_string(at.x) + " " + std::to_string(at.y) + " " +
                 std::to_string(at.z));
        for (int i = 0; i < 10 && !hud.DangerLeft->activeSelf() && !hud.DangerRight->activeSelf();
             ++i) {
            run.h.Frames(1);
        }
        EXPECT_EQ(hud.DangerLeft->activeSelf(), side < 0);
        EXPECT_EQ(hud.DangerRight->activeSelf(), side > 0);
        EXPECT_EQ(Heard(run, "danger"), 1u);
        run.h.Seconds(2);
        EXPECT_FALSE(hud.DangerLeft->activeSelf() || hud.DangerRight->activeSelf())
            << "the edge goes after a moment";
        // The chaser closes in until it bites.
        for (int i = 0; i < 60 * 30 && run.Diver()->activeSelf(); ++i) run.h.Frames(1);
        EXPECT_FALSE(run.Diver()->activeSelf());
        EXPECT_EQ(Heard(run, "bite"), 1u);
    }
}

// A hit that does not kill flashes the creature for a moment and thuds.
TEST(HuntingHudFlow, AHitCreatureFlashesAndGoesBackToItsColour) {
    HuntingRun run(0);
    run.Play();
    SceneObject* fish = run.AwaitFish().at(0);
    std::vector<std::pair<MeshRenderer*, Color>> before;
    const std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
        if (MeshRenderer* r = o.GetComponent<MeshRenderer>()) before.emplace_back(r, r->color);
        for (SceneObject* child : o.children()) collect(*child);
    };
    collect(*fish);
    ASSERT_FALSE(before.empty());
    run.h.rt().audio().ClearPlays();
    fish->GetComponent<MyHeathDemage>()->MyApplyDemage(1);
    EXPECT_EQ(Heard(run, "hit"), 1u);
    const HuntingHud& hud = *HuntingHud::Instance;
    for (const auto& [renderer, color] : before) EXPECT_EQ(renderer->color, hud.hitFlashColor);
    run.h.Seconds(0.3);
    for (const auto& [renderer, color] : before) EXPECT_EQ(renderer->color, color);
}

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

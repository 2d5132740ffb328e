// The shipped "GamePlay" scene as content: every level's route (its pickups match the objective
// text, it is one chain to a chest that opens, it lies in open water and can be swum in a
// fraction of the time limit; from level 10 on rock walls a third of its legs and sharks patrol
// across it, and later levels keep spare tanks off the straight line), the twelve divers, the
// cameras, the panels and controls, the service fronts.
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "analytics/my_analaytic.h"
#include "hunting/fish_ai.h"
#include "platform/animation/animation_player.h"
#include "platform/animation/animator.h"
#include "platform/kits/swimmer_controller.h"
#include "platform/kits/underwater_effect.h"
#include "platform/physics/collider.h"
#include "platform/physics/heightfield_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/touch_key_button.h"
#include "platform/ui/touch_look_area.h"
#include "platform/ui/touch_stick.h"
#include "treasure_hunt/camera_manager.h"
#include "treasure_hunt/final_point.h"
#include "treasure_hunt/my_arrow.h"
#include "treasure_hunt/my_scuba_tank.h"
#include "treasure_hunt/next_point.h"
#include "treasure_hunt/treasure_fixture.h"
#include "treasure_hunt/vehicle_camera.h"

namespace deepreef::testing {
namespace {

// One level's expected content. `level` counts from 0 and indexes MyLevels, whereas the tests'
// thresholds and the tank names use level + 1. The time limit is `minutes` plus 30 seconds.
// `stoneChest` selects variant 1 of the chest's body mesh instead of 0.
struct RouteRow {
    int level;
    int minutes;
    std::vector<std::pair<const char*, int>> finds;  // model kind and count, as the text lists them
    bool stoneChest;
};

// What each objective text asks the diver to find before the chest.
const std::vector<RouteRow> kRoutes = {
    {0, 5, {}, false},
    {1, 8, {{"Map", 1}}, false},
    {2, 12, {{"Gem", 3}}, false},
    {3, 17, {{"Book", 5}}, true},
    {4, 22, {{"Necklace", 8}}, true},
    {5, 22, {{"Potion", 4}}, true},
    {6, 20, {{"Ingot", 4}}, true},
    {7, 12, {{"JewelleryBox", 2}}, false},
    {8, 16, {{"Bag", 3}}, false},
    {9, 16, {{"Sack", 3}}, false},
    {10, 16, {{"Necklace", 3}}, false},
    {11, 17, {{"Book", 2}}, false},
    {12, 17, {{"Sack", 3}}, false},
    {13, 27, {{"Gem", 3}}, false},
    {14, 27, {{"Potion", 4}}, false},
    {15, 27, {{"Potion", 2}, {"Gem", 2}, {"Sack", 2}}, false},
    {16, 27, {{"Bag", 2}, {"Book", 2}, {"Necklace", 1}}, false},
    {17, 17, {{"Gem", 3}, {"Necklace", 2}}, false},
    {18, 17, {{"Ingot", 2}}, false},
    {19, 17, {{"Book", 2}, {"Map", 1}}, false},
    {20, 17, {{"Ingot", 2}, {"Potion", 2}, {"Gem", 2}}, false},
    {21, 17, {{"Ingot", 4}, {"Potion", 1}, {"Sack", 2}}, false},
    {22, 25, {{"Ingot", 3}, {"Bag", 1}, {"Book", 2}}, false},
    {23, 25, {{"Ingot", 1}, {"Bag", 1}, {"Book", 1}, {"Necklace", 2}}, false},
    {24, 27, {{"Ingot", 1}, {"Potion", 1}, {"Book", 1}, {"Map", 1}, {"Necklace", 2}}, false},
    {25, 27, {{"Sack", 3}, {"Potion", 1}, {"Book", 1}, {"Gem", 1}, {"Necklace", 1}}, false},
    {26, 27, {{"Sack", 1}, {"Potion", 1}, {"Book", 1}, {"Gem", 1}, {"Ingot", 1}}, false},
    {27,
     28,
     {{"Sack", 1}, {"Potion", 3}, {"Ingot", 1}, {"Gem", 1}, {"Bag", 1}, {"Book", 2}},
     false},
    {28,
     29,
     {{"Sack", 2}, {"Book", 1}, {"Map", 1}, {"Necklace", 1}, {"Gem", 1}, {"Potion", 1}},
     false},
    {29, 15, {{"Sack", 3}, {"Book", 2}, {"Map", 1}, {"Necklace", 1}}, false},
};

// Height of the water plane. The cameras' water level and the swimmer's maxHeight are checked
// against the same value.
constexpr float kSurface = 0;
constexpr float kSeabedClearance = 3;  // pickups hover at least this far above the seabed
constexpr float kSurfaceClearance = 1;
constexpr float kTimeShareAtMost = 0.5f;  // of the limit, swimming straight at cruising speed
// 1 / 0.00005 is 20000 frames, which at 60 a second lasts about 333 seconds.
constexpr float kOneTankSeconds = 1.0f / 0.00005f / 60.0f;  // full air at 60 frames a second
// Layer 9 alone, which is also the mask the follow camera is expected to use for its line of
// sight.
constexpr std::uint32_t kSceneryMask = 1u << 9;

// Projects p onto the line through a and b and clamps the result to the segment's ends. With a at
// 0, b at 10 and p at (13, 4) in the same plane, t is 1.3, clamped to 1, and the distance is 5,
// measured from b.
float DistanceToSegment(vec3 p, vec3 a, vec3 b) {
    const vec3 ab = b - a;
    // The lower bound on the divisor covers a segment of no length: t becomes 0 and the result is
    // the distance to a.
    const float t = glm::clamp(glm::dot(p - a, ab) / glm::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::distance(p, a + t * ab);
}

// A pickup's kind is read from the mesh on its direct child named "Model". Without such a child,
// or without a renderer on it, the result is empty and the caller reports the pickup's path.
std::optional<mesh::MeshKind> ModelKind(const SceneObject& pickup) {
    for (const SceneObject* child : pickup.children()) {
        const MeshRenderer* r = child->GetComponent<MeshRenderer>();
        if (child->name() == "Model" && r != nullptr) return r->mesh;
    }
    return std::nullopt;
}

// Opens the level of one table row without calling Play, so the tests see the route in its
// starting state. Chain finds the targets, Legs turns them into straight swims, and the tests
// measure against those.
class TreasureRouteContent : public ::testing::TestWithParam<RouteRow> {
protected:
    TreasureRouteContent() : run({.level = GetParam().level}) {}

    // The route from its first target to the chest, following NextEndPoint.
    std::vector<const SceneObject*> Chain() {
        const SceneObject& route = *run.controller().MyLevels[GetParam().level];
        std::vector<const SceneObject*> active;
        for (const SceneObject* child : route.children()) {
            // Later targets are inactive until their turn, so the active one is the head of the
            // chain.
            if (child->activeSelf() && child->CompareTag("EndPoint")) active.push_back(child);
        }
        // An EXPECT because gtest's ASSERT macros can't be used in a function that returns a
        // value. With no active target the chain comes back empty and the callers' own checks go
        // on from there.
        EXPECT_EQ(active.size(), 1u) << "exactly one target is out at the start";
        std::vector<const SceneObject*> chain;
        // The cap of 64 ends the walk if NextEndPoint ever leads back into the chain; otherwise it
        // ends at a target with no NextPoint or no successor, normally the chest.
        for (const SceneObject* at = active.empty() ? nullptr : active[0];
             at != nullptr && chain.size() < 64;) {
            chain.push_back(at);
            const NextPoint* next = at->GetComponent<NextPoint>();
            at = next != nullptr ? next->NextEndPoint.get() : nullptr;
        }
        return chain;
    }
    // The straight legs of the swim: from the start pose to each target in turn.
    std::vector<std::pair<vec3, vec3>> Legs() {
        // There are as many legs as targets, the first one beginning at the divers' start pose. A
        // level with one find and a chest has two legs.
        vec3 from = run.controller().MyPlayerIntailPos->transform().position();
        std::vector<std::pair<vec3, vec3>> legs;
        for (const SceneObject* target : Chain()) {
            // Aims at the world position of the trigger's centre, the spot the diver has to reach,
            // which may lie away from the object's origin.
            const vec3 to =
                target->transform().TransformPoint(target->GetComponent<Collider>()->center);
            legs.emplace_back(from, to);
            from = to;
        }
        return legs;
    }
    float SeabedBelow(vec3 p) {
        const auto* seabed = run.h.Find("Reef/Seabed")->GetComponent<HeightfieldCollider>();
        const std::optional<float> y = seabed->WorldHeightfield().SurfaceY(p.x, p.z);
        EXPECT_TRUE(y.has_value()) << "no seabed under " << p.x << ", " << p.z;
        // Where there is no seabed the clearance comes out as 0, so the caller's depth check fails
        // too instead of passing on a made-up height.
        return y.value_or(p.y);
    }

    TreasureRun run;
};

TEST_P(TreasureRouteContent, PickupsMatchTheObjectiveInOneChainEndingInAnOpeningChest) {
    const RouteRow& row = GetParam();
    const std::vector<const SceneObject*> chain = Chain();
    std::vector<std::string> expected;
    // Expands the counts into a flat list in table order, so {Potion 2, Gem 2} becomes Potion,
    // Potion, Gem, Gem. The chain must match in sequence, not just in totals.
    for (const auto& [kind, count] : row.finds) expected.insert(expected.end(), count, kind);
    // The extra one is the chest. This stops the test before the loop below could index past a
    // short chain.
    ASSERT_EQ(chain.size(), expected.size() + 1);
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const std::optional<mesh::MeshKind> kind = ModelKind(*chain[k]);
        ASSERT_TRUE(kind.has_value()) << chain[k]->Path();
        EXPECT_EQ(mesh::MeshKindName(*kind), expected[k]) << chain[k]->Path();
        EXPECT_NE(chain[k]->GetComponent<NextPoint>(), nullptr);
    }
    const SceneObject& chest = *chain.back();
    ASSERT_NE(chest.GetComponent<FinalPoint>(), nullptr) << chest.Path();
    const AnimationPlayer* opening = chest.GetComponent<AnimationPlayer>();
    ASSERT_NE(opening, nullptr);
    // The chest's clip moves a single thing, its lid, and has to have some length for the opening
    // to be seen.
    ASSERT_EQ(opening->clip.tracks.size(), 1u);
    EXPECT_EQ(opening->clip.tracks[0].target->name(), "Lid");
    EXPECT_GT(opening->clip.length(), 0.0f);
    for (const SceneObject* part : chest.children()) {
        if (part->name() != "Body") continue;
        EXPECT_EQ(part->GetComponent<MeshRenderer>()->variant, row.stoneChest ? 1 : 0);
    }
    for (std::size_t k = 0; k < chain.size(); ++k) {
        EXPECT_TRUE(chain[k]->CompareTag("EndPoint")) << chain[k]->Path();
        // Checks the hidden targets one by one: a second target already out would let the diver
        // skip part of the route.
        EXPECT_EQ(chain[k]->activeSelf(), k == 0) << chain[k]->Path();
        const Collider* trigger = chain[k]->GetComponent<Collider>();
        ASSERT_NE(trigger, nullptr) << chain[k]->Path();
        EXPECT_TRUE(trigger->isTrigger) << chain[k]->Path();
    }
}

TEST_P(TreasureRouteContent, EveryTargetLiesInOpenWater) {
    // The overlap query works on the physics world's copy of the positions, so that copy is
    // brought up to date first.
    Physics::SyncTransforms();
    std::vector<Collider*> inside;
    for (const SceneObject* target : Chain()) {
        const Collider& trigger = *target->GetComponent<Collider>();
        const vec3 p = target->transform().TransformPoint(trigger.center);
        EXPECT_LT(p.y, kSurface - kSurfaceClearance) << target->Path();
        EXPECT_GT(p.y - SeabedBelow(p), kSeabedClearance) << target->Path();
        // Half a unit around the centre is enough to catch a target buried in scenery. The mask
        // leaves out other colliders, such as the target's own trigger if it is on a different
        // layer.
        Physics::OverlapSphere(p, 0.5f, kSceneryMask, inside);
        // gtest evaluates the streamed message on failure alone, when `inside` has at least one
        // entry, so inside[0] is valid.
        EXPECT_TRUE(inside.empty())
            << target->Path() << " is inside " << inside[0]->object().Path();
    }
}

TEST_P(TreasureRouteContent, CanBeSwumInAFractionOfItsTimeOnOneTankOfAir) {
    const RouteRow& row = GetParam();
    // Diver 0 stands for all twelve; the other divers' speeds are not compared here.
    const float speed = run.controller().MyPlayer[0]->GetComponent<SwimmerController>()->speed;
    float length = 0;
    for (const auto& [from, to] : Legs()) length += glm::distance(from, to);
    const float seconds = length / speed;
    // Level 0 allows 5 * 60 + 30 = 330 seconds, so the straight swim may take 165. The other half
    // is left for detours and searching.
    EXPECT_LE(seconds, kTimeShareAtMost * (row.minutes * 60 + 30)) << length << " units";
    // From 11 minutes upward half the limit exceeds the 333 seconds of one tank, so for those
    // levels this is the tighter bound.
    EXPECT_LE(seconds, kOneTankSeconds) << length << " units";
}

TEST_P(TreasureRouteContent, RockStandsAcrossAThirdOfTheLegsFromLevelTen) {
    Physics::SyncTransforms();
    const std::vector<std::pair<vec3, vec3>> legs = Legs();
    int blocked = 0;
    for (const auto& [from, to] : legs) {
        RaycastHit hit;
        // The ray is as long as the leg, so rock behind the target doesn't count. A hit adds 1 and
        // a miss adds 0.
        blocked += Physics::Raycast(from, glm::normalize(to - from), glm::distance(from, to),
                                    kSceneryMask, hit);
    }
    if (GetParam().level + 1 >= 10) {
        // A third without division, which rounds the demand up: with seven legs two blocked ones
        // are too few (6 < 7) and three are enough.
        EXPECT_GE(3 * blocked, static_cast<int>(legs.size())) << blocked << " of " << legs.size();
    }
    // Rows 0 to 2 must be clear; rows 3 to 8 may have blocked legs or none.
    if (GetParam().level + 1 <= 3) {
        EXPECT_EQ(blocked, 0) << "the first levels are open water";
    }
}

TEST_P(TreasureRouteContent, SharksPatrolAcrossALegFromLevelTenClearOfTheTargets) {
    const SceneObject& route = *run.controller().MyLevels[GetParam().level];
    const std::vector<std::pair<vec3, vec3>> legs = Legs();
    int patrols = 0;
    for (const SceneObject* child : route.children()) {
        if (child->GetComponent<FishAI>() == nullptr) continue;
        ++patrols;
        // Starts at the largest float, so a patrol without way points fails the distance check
        // below instead of passing unnoticed.
        float nearestLeg = std::numeric_limits<float>::max();
        for (const SceneObject* wayPoint : child->children()) {
            const vec3 p = wayPoint->transform().position();
            for (const auto& [from, to] : legs) {
                // The smallest distance over all way points and legs: a patrol is near enough if
                // one of its points comes within 15 units of one leg.
                nearestLeg = std::min(nearestLeg, DistanceToSegment(p, from, to));
                // This one is stricter and holds for each way point against each target, so sharks
                // cross the path but don't wait where the diver must stop.
                EXPECT_GT(glm::distance(p, to), 20.0f) << wayPoint->Path() << " sits on a target";
            }
        }
        EXPECT_LT(nearestLeg, 15.0f) << child->Path() << " patrols far from the route";
    }
    // Tests both directions at once: patrols must exist from the tenth level on and must be absent
    // before it.
    EXPECT_EQ(patrols > 0, GetParam().level + 1 >= 10) << patrols << " patrols";
}

TEST_P(TreasureRouteContent, SpareTanksLieOffTheStraightLineFromLevelTwelve) {
    // Tank names count levels from 1 with two digits, so row 0 looks for "Level01Tank" and row 11
    // for "Level12Tank".
    const std::string prefix = "Level" + std::string(GetParam().level + 1 < 10 ? "0" : "") +
                               std::to_string(GetParam().level + 1) + "Tank";
    const std::vector<std::pair<vec3, vec3>> legs = Legs();
    int spares = 0;
    for (const SceneObject* tank : run.controller().PumpFuelObjects->children()) {
        // A find at position 0 alone means the name begins with the prefix; whatever follows tells
        // apart the spares of one level.
        if (tank->name().rfind(prefix, 0) != 0) continue;
        ++spares;
        for (const auto& [from, to] : legs) {
            // Measured against all the legs, since a tank well off one leg may still lie on
            // another. The rule applies to spares on earlier levels as well, though those levels
            // need not have any.
            EXPECT_GT(DistanceToSegment(tank->transform().position(), from, to), 8.0f)
                << tank->Path() << " lies on the way";
        }
    }
    if (GetParam().level + 1 >= 12) {
        EXPECT_GE(spares, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, TreasureRouteContent, ::testing::ValuesIn(kRoutes),
                         [](const auto& info) {
                             // Replaces gtest's running index in the test names. It uses the row's
                             // 0-based level, one lower than the number in the tank names, and the
                             // names stay unique because no level appears twice in the table.
                             return "Level" + std::to_string(info.param.level);
                         });

// Level 0 before play begins, so panels, arrows and tanks are seen in the state the scene opens
// with.
class TreasureSceneContent : public ::testing::Test {
protected:
    TreasureRun run{{.level = 0}};
};

TEST_F(TreasureSceneContent, TwelveDiversEachWithTheirKitAndArrow) {
    CanvasMannager& c = run.controller();
    // The size checks are ASSERTs because the loop below indexes all three lists up to 11.
    ASSERT_EQ(c.MyPlayer.size(), 12u);
    ASSERT_EQ(c.MyPlayerArrow.size(), 12u);
    const auto& follow = run.h.Find("MyMianCamera")->GetComponent<VehicleCamera>()->MyPlayer;
    ASSERT_EQ(follow.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        const SceneObject& diver = *c.MyPlayer[i];
        EXPECT_TRUE(diver.CompareTag("Player")) << i;
        EXPECT_NE(diver.GetComponent<SwimmerController>(), nullptr) << i;
        EXPECT_NE(diver.GetComponent<RigidBody>(), nullptr) << i;
        const Collider* body = diver.GetComponent<Collider>();
        ASSERT_NE(body, nullptr) << i;
        // The diver's body has to be solid; the triggers belong to the targets.
        EXPECT_FALSE(body->isTrigger) << i;
        bool model = false;
        for (const SceneObject* part : diver.children()) {
            const MeshRenderer* r = part->GetComponent<MeshRenderer>();
            // Needs both the diver mesh and the variant equal to the index, so two divers sharing
            // a look would fail.
            model |= r != nullptr && r->mesh == mesh::MeshKind::Diver && r->variant == i;
        }
        EXPECT_TRUE(model) << "diver " << i << " wears look " << i;
        const SceneObject& arrow = *c.MyPlayerArrow[i];
        EXPECT_EQ(arrow.parent(), &diver) << i;
        EXPECT_NE(arrow.GetComponent<MyArrow>(), nullptr) << i;
        EXPECT_FALSE(arrow.activeSelf()) << i;
        // The controller and the follow camera keep separate lists that are indexed by the same
        // diver number. A different order in one of them would make the camera follow the wrong
        // diver.
        EXPECT_EQ(follow[i].get(), &diver) << i;
    }
}

TEST_F(TreasureSceneContent, CamerasViewpointsAndTheSwitch) {
    for (const char* view : {"Cam1", "Cam2", "Cam3", "Cam4"}) {
        EXPECT_NE(run.h.Find(view), nullptr) << view;
    }
    const CameraManager& m = *run.h.Find("CameraSwitch")->GetComponent<CameraManager>();
    for (const Ref<Camera>& camera : {m.primaryCamera, m.secondaryCamera}) {
        ASSERT_TRUE(camera);
        // Both cameras hang below the main camera object, so moving that rig carries whichever one
        // is shown.
        EXPECT_TRUE(camera->object().IsDescendantOf(*run.controller().MyMianCamera));
        const UnderwaterEffect* effect = camera->object().GetComponent<UnderwaterEffect>();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->waterLevel, kSurface);
    }
    const SwimmerController& swimmer =
        *run.controller().MyPlayer[0]->GetComponent<SwimmerController>();
    // The divers steer by the object that holds the camera switch, which is how a change of camera
    // reaches the steering.
    EXPECT_EQ(swimmer.steeringSource.get(), &m.object());
    // The swimmer's ceiling and the cameras' water level are the same height; if one moved without
    // the other, the view and the diver would disagree about where the surface is.
    EXPECT_EQ(swimmer.maxHeight, kSurface);
    EXPECT_EQ(run.h.Find("MyMianCamera")->GetComponent<VehicleCamera>()->lineOfSightMask,
              static_cast<int>(kSceneryMask));
}

TEST_F(TreasureSceneContent, TheStartPoseFloatsAtTheSurface) {
    const vec3 start = run.controller().MyPlayerIntailPos->transform().position();
    EXPECT_NEAR(start.y, kSurface, 0.5f);
    EXPECT_EQ(run.h.Store("CheckWater"), 0) << "the view starts above water";
}

TEST_F(TreasureSceneContent, AirTanksWaitHiddenInOpenWater) {
    const SceneObject& tanks = *run.controller().PumpFuelObjects;
    // Hidden through the parent, so the tanks below it are checked for kind and depth while none
    // of them is out yet.
    EXPECT_FALSE(tanks.activeSelf());
    int count = 0;
    for (const SceneObject* tank : tanks.children()) {
        EXPECT_NE(tank->GetComponent<MyScubaTank>(), nullptr) << tank->Path();
        EXPECT_LT(tank->transform().position().y, kSurface - kSurfaceClearance) << tank->Path();
        ++count;
    }
    EXPECT_GE(count, 6);
}

TEST_F(TreasureSceneContent, PanelsParametersAndTheAirBarWarning) {
    CanvasMannager& c = run.controller();
    for (const char* p : {"InformationPannel", "GamePlayPannel", "GameFailPannel",
                          "GameCompletePannel", "PausePannel"}) {
        const auto& params = c.MyCanvasAnimator->parameters;
        // Looks for the name anywhere in the list, so the order of the parameters and further ones
        // don't matter. The air bar below is held to exactly one.
        EXPECT_TRUE(std::any_of(params.begin(), params.end(), [&](const AnimatorParameter& a) {
            return a.name == p;
        })) << p;
    }
    const auto& air = c.MainFuelBar->parameters;
    ASSERT_EQ(air.size(), 1u);
    EXPECT_EQ(air[0].name, "Low");
    for (const ObjectRef* panel : {&c.GamePlayPannel, &c.PausePanel, &c.CompletePanel,
                                   &c.GameFailPanel, &c.PainFadePannel, &c.LoadingPannel}) {
        EXPECT_FALSE((*panel)->activeSelf()) << (*panel)->Path();
    }
    EXPECT_TRUE(c.InformationPannel->activeSelf());
    EXPECT_FALSE(c.ExteraTimmerBtn->activeSelf());
    // activeSelf reads the button's own flag and ignores its parents, so this holds even while the
    // panel around it is hidden.
    EXPECT_TRUE(c.SkipLevelBtn->activeSelf());
    EXPECT_TRUE(c.DoubleYourCoinBtn->activeSelf());
    EXPECT_EQ(c.FuelValues, 1.0f);
}

TEST_F(TreasureSceneContent, ThePlayHudCarriesTheTouchControls) {
    const SceneObject& hud = *run.controller().GamePlayPannel;
    // Counts rather than flags, so a control placed twice on the HUD is caught as well as a
    // missing one.
    std::map<VirtualKey, int> keys;
    int sticks = 0;
    int looks = 0;
    // A std::function, because the lambda has to call itself by name. It walks inactive objects
    // too, which matters since the HUD is still hidden at this point.
    const std::function<void(const SceneObject&)> visit = [&](const SceneObject& o) {
        if (const TouchKeyButton* k = o.GetComponent<TouchKeyButton>()) ++keys[k->key];
        sticks += o.GetComponent<TouchStick>() != nullptr;
        looks += o.GetComponent<TouchLookArea>() != nullptr;
        for (const SceneObject* child : o.children()) visit(*child);
    };
    visit(hud);
    EXPECT_EQ(sticks, 1);
    EXPECT_EQ(looks, 1);
    for (const VirtualKey key : {VirtualKey::Pause, VirtualKey::NextView, VirtualKey::SwitchCamera,
                                 VirtualKey::Ascend, VirtualKey::Descend}) {
        // A key that was not found reads as 0 from the map and fails here with its name.
        EXPECT_EQ(keys[key], 1) << VirtualKeyName(key);
    }
}

TEST_F(TreasureSceneContent, RoamingSharksPatrolOpenWaterOffTheRoutes) {
    const SceneObject* creatures = run.h.Find("Creatures");
    ASSERT_NE(creatures, nullptr);
    ASSERT_EQ(creatures->children().size(), 1u);
    const SceneObject& spawner = *creatures->children()[0];
    ASSERT_NE(spawner.GetComponent<FishAI>(), nullptr);
    int wayPoints = 0;
    for (const SceneObject* child : spawner.children()) {
        // The spawner may have other children, so way points are told apart by their tag.
        if (!child->CompareTag("WayPoint")) continue;
        ++wayPoints;
        const vec3 p = child->transform().position();
        EXPECT_LT(p.y, -5.0f) << child->Path() << " is too near the surface";
        RaycastHit ground;
        // Casts straight down through all layers, so rock under the point counts as ground too. It
        // is an ASSERT because ground.distance has a meaning only after a hit.
        ASSERT_TRUE(Physics::Raycast(p, -kUp, 100, kAllLayersMask, ground)) << child->Path();
        EXPECT_GT(ground.distance, 3.0f) << child->Path() << " is too near the seabed";
    }
    // A patrol needs at least two points to swim between.
    EXPECT_GE(wayPoints, 2);
}

// Coming from the menu, the fronts it created stay the live ones; the scene's copies go.
TEST(TreasureSceneFronts, FrontsAliveFromTheMenuKeepTheirPlace) {
    HarnessOptions o;
    o.scene = "MainMenu";
    o.store = {{"LevelMode", 1}, {"MyLevel", 0}};
    Harness h(o);
    // The menu's objects need a frame to start and register themselves before their addresses are
    // noted.
    h.Frames(1);
    // Raw addresses, kept for comparing identity after the scene change; nothing is read through
    // them.
    const Ads_Manager* video = Ads_Manager::Instance.get();
    const MyAnalaytic* analytics = MyAnalaytic::instance.get();
    ASSERT_NE(video, nullptr);
    h.rt().scenes().LoadScene("GamePlay");
    h.Frames(2);
    ASSERT_EQ(h.scene(), "GamePlay");
    // The same address means that the menu's object was kept rather than replaced by the one in
    // the new scene.
    EXPECT_EQ(Ads_Manager::Instance.get(), video);
    EXPECT_EQ(MyAnalaytic::instance.get(), analytics);
    // An unchanged Instance would not reveal a second copy lying about in the scene, so the active
    // ones are counted as well.
    int videoFronts = 0;
    h.rt().scenes().ForEachActive(
        [&](SceneObject& object) { videoFronts += object.GetComponent<Ads_Manager>() != nullptr; });
    EXPECT_EQ(videoFronts, 1);
    // Shows that the level scene's own controller came up beside the fronts that were carried
    // over.
    ASSERT_NE(CanvasMannager::Instance.get(), nullptr);
}

}  // namespace
}  // namespace deepreef::testing

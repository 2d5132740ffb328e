// The first-person shooter layer: the stored weapon slot, firing at the weapon's rate, one hit call
// per pellet that lands on a creature-layer target, aiming and moving, and the water volume.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/kits/first_person_shooter.h"
#include "platform/kits/water_volume.h"
#include "platform/kits/weapon_target.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/world.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

// Stands in for a creature's health.
class TestWeaponTarget : public Component, public WeaponTarget {
public:
    // Counts calls, so a shot of several pellets can add more than one.
    int hits = 0;
    float damage = 0;
    void OnWeaponHit(float amount) override {
        ++hits;
        damage += amount;
    }
};

constexpr float kDt = 1.0f / 60.0f;

// A creature-layer box `ahead` units in front of the diver's view, at height 0.6 like the view.
std::string Target(const std::string& name, float ahead, int layer = kCreatureLayer,
                   bool hurtable = true, vec2 offset = {0, 0}, vec3 size = {6, 6, 0.2f}) {
    // std::to_string writes plain decimals such as 0.600000, which are valid JSON numbers.
    auto number = [](float v) { return std::to_string(v); };
    // The text starts with a comma because Load appends it to a list that already has objects,
    // which also lets several targets be joined with +. `ahead` is the centre of the box, so its
    // near face is half of size.z closer.
    return R"(, {"name": ")" + name + R"(", "layer": )" + std::to_string(layer) +
           R"(, "position": [)" + number(offset.x) + ", " + number(0.6f + offset.y) + ", " +
           number(ahead) + R"(], "components": [{"type": "BoxCollider", "size": [)" +
           number(size.x) + ", " + number(size.y) + ", " + number(size.z) + "]}" +
           (hurtable ? R"(, {"type": "TestWeaponTarget"})" : "") + "]}";
}

class Shooter : public RuntimeFixture {
protected:
    // The type is registered through the runtime's setup, so that scene text can name
    // "TestWeaponTarget" as a component.
    Shooter()
        : RuntimeFixture(
              {[](TypeRegistry& types) { types.Register<TestWeaponTarget>("TestWeaponTarget"); }}) {
    }

    // The diver (tagged "Player") with its view child and camera, a pain overlay, a hit marker,
    // and `extra` objects; "GunNumber" holds `slot` (by default the long-reaching rifle).
    void Load(const std::string& extra = "", std::optional<int> slot = 7) {
        // Stored before the scene loads, because the weapon picks its slot from this value when it
        // starts. Without a slot the key is left unset.
        if (slot) rt().prefs().SetInt("GunNumber", *slot);
        // The diver stands at the origin with the view 0.6 above it, which the targets' height and
        // the water test count on. The order of the roots matters too: the hit feedback test takes
        // the marker as the third.
        LoadSceneText(R"({"objects": [
            {"name": "Diver", "tag": "Player", "components": [
                {"type": "RigidBody"}, {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8},
                {"type": "FirstPersonShooter", "painOverlay": "Pain", "hitMarker": "Marker"}],
             "children": [{"name": "View", "position": [0, 0.6, 0],
                           "components": [{"type": "Camera"}]}]},
            {"name": "Pain", "active": false},
            {"name": "Marker", "active": false})" +
                      extra + "]}");
    }

    // Needs a loaded scene: the object and its component are used without a null check, as in
    // TargetNamed.
    FirstPersonShooter& Gun() { return *World::Find("Diver")->GetComponent<FirstPersonShooter>(); }
    TestWeaponTarget& TargetNamed(std::string_view name) {
        return *World::Find(name)->GetComponent<TestWeaponTarget>();
    }

    // Fire is let go after the last frame, and no frame runs afterwards, so the release is first
    // seen by the next frame the caller runs.
    void HoldFire(int frames) {
        rt().input().SetHeld(VirtualKey::Fire, InputSourceKind::Script, true);
        Frames(frames, kDt);
        rt().input().SetHeld(VirtualKey::Fire, InputSourceKind::Script, false);
    }
};

TEST_F(Shooter, HasEightSlotsWithTheSixShopWeaponsFromSlotTwo) {
    Load();
    ASSERT_EQ(Gun().weapons.size(), 8u);
    int multiPellet = 0;
    for (const WeaponSlot& slot : Gun().weapons) {
        // An empty text means the slot's settings have no problem.
        EXPECT_EQ(slot.Problem(), "") << slot.name;
        multiPellet += slot.pellets > 1 ? 1 : 0;
    }
    EXPECT_GE(multiPellet, 1);
    // Two pairs are checked because shop numbers aren't simply shifted by two: that would put shop
    // weapon 3 in slot 5.
    EXPECT_EQ(Gun().weapons[2].model, mesh::MeshKind::Speargun) << "shop weapon 0 -> slot 2";
    EXPECT_EQ(Gun().weapons[7].model, mesh::MeshKind::Rifle) << "shop weapon 3 -> slot 7";
}

// An empty `stored` means that nothing was saved under the key; `error` tells whether loading must
// log the message.
struct SlotCase {
    std::optional<int> stored;
    int selected;
    bool error;
};

void PrintTo(const SlotCase& c, std::ostream* os) {
    *os << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing");
}

class StoredSlot : public Shooter, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(StoredSlot, StartsOnTheSlotStoredUnderGunNumber) {
    // Created before Load, because a bad slot is reported while the scene starts.
    LogCapture log;
    Load("", GetParam().stored);
    EXPECT_EQ(Gun().selectedSlot(), GetParam().selected);
    // With nothing stored the text names slot 0, and the test then checks that this message was
    // not logged.
    const std::string error = "Diver: FirstPersonShooter: weapon slot " +
                              std::to_string(GetParam().stored.value_or(0)) +
                              " (GunNumber) is outside 0-7; using slot 0";
    EXPECT_EQ(log.Contains(LogLevel::Error, error), GetParam().error);
}

// 7 and 8 lie on either side of the upper limit, and -1 is just below the lower one. Both bad
// values must fall back to slot 0 with an error, while a missing value gives slot 0 silently.
INSTANTIATE_TEST_SUITE_P(Values, StoredSlot,
                         ::testing::Values(SlotCase{std::nullopt, 0, false}, SlotCase{2, 2, false},
                                           SlotCase{6, 6, false}, SlotCase{7, 7, false},
                                           SlotCase{8, 0, true}, SlotCase{-1, 0, true}));

class FireRate : public Shooter, public ::testing::WithParamInterface<int> {};

TEST_P(FireRate, FiresAtTheSlotsRateWhileHeld) {
    const int slot = GetParam();
    Load(Target("Wall", 10), slot);
    const float interval = Gun().weapons[static_cast<std::size_t>(slot)].fireInterval;
    // The 120 frames span 119 steps, about 1.983 s from the first to the last. With an interval of
    // 0.1 s, for example, that makes floor(19.83) + 1 = 20 shots. The small 1e-4 in the sum below
    // keeps a quotient that should be whole, such as 19, from being rounded down to 18.
    HoldFire(120);
    // A shot on the first frame held, then one each time another interval has gone by.
    const int expected = static_cast<int>(std::floor(119 * kDt / interval + 1e-4f)) + 1;
    EXPECT_EQ(Gun().shotsFired(), expected);
    EXPECT_EQ(TargetNamed("Wall").hits, expected);
    // Each hit passes 100 as its damage.
    EXPECT_FLOAT_EQ(TargetNamed("Wall").damage, 100.0f * expected);
    Frames(60, kDt);
    EXPECT_EQ(Gun().shotsFired(), expected) << "nothing while fire is up";
}

// The test expects as many hits as shots, so a slot listed here must fire a single pellet per
// shot.
INSTANTIATE_TEST_SUITE_P(Slots, FireRate, ::testing::Values(2, 5, 7));

TEST_F(Shooter, EachPelletThatLandsCallsTheTargetOnce) {
    // Four targets tiling a square a metre wide, 4 units ahead: the pellets' cone fits inside.
    std::string wall;
    const char* names[] = {"LowLeft", "LowRight", "HighLeft", "HighRight"};
    for (int k = 0; k < 4; ++k) {
        // The lowest bit of k picks left or right, and k < 2 picks the lower row. Boxes half a
        // unit wide with centres at 0.25 to either side meet in the middle, so no pellet can slip
        // between them.
        const vec2 offset{k % 2 == 0 ? -0.25f : 0.25f, k < 2 ? -0.25f : 0.25f};
        wall += Target(names[k], 4, kCreatureLayer, true, offset, {0.5f, 0.5f, 0.2f});
    }
    Load(wall, 6);
    const WeaponSlot& scatter = Gun().weapons[6];
    // With a single pellet the check for spread at the end would mean nothing.
    ASSERT_GT(scatter.pellets, 1);
    // Calling Fire directly skips the wait between shots: both calls shoot although no frame runs
    // between them. A slot with 8 pellets would have to give 16 hits.
    Gun().Fire();
    Gun().Fire();
    int hits = 0;
    int targetsHit = 0;
    float damage = 0;
    for (const char* name : names) {
        hits += TargetNamed(name).hits;
        damage += TargetNamed(name).damage;
        targetsHit += TargetNamed(name).hits > 0 ? 1 : 0;
    }
    EXPECT_EQ(hits, 2 * scatter.pellets);
    EXPECT_EQ(Gun().pelletsLanded(), 2 * scatter.pellets);
    EXPECT_FLOAT_EQ(damage, 100.0f * hits);
    // If all pellets followed the same line, one box would take every hit.
    EXPECT_GE(targetsHit, 2) << "the pellets spread";
}

// `scene` is a std::string because Target builds the text at run time.
struct TargetCase {
    const char* name;
    std::string scene;
    int hits;  // on "Hurt", if there is one
};

void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.name;
}

class WhatCounts : public Shooter, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(WhatCounts, OnlyCreatureLayerObjectsWithATargetAreHurt) {
    Load(GetParam().scene);
    Gun().Fire();
    // Some cases have no object of this name. The weapon's own count is checked in all of them.
    const SceneObject* hurt = World::Find("Hurt");
    if (hurt != nullptr) {
        EXPECT_EQ(TargetNamed("Hurt").hits, GetParam().hits);
    }
    EXPECT_EQ(Gun().pelletsLanded(), GetParam().hits);
    EXPECT_EQ(Gun().hitFlash() > 0, GetParam().hits > 0) << "feedback only for a hit";
}

// Only the creature layer stops a shot. A creature box at 4 without a target takes the shot meant
// for the one at 6, whereas a box of another layer at 4 lets it through. The rifle fires one
// pellet, so the counts are 0 or 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, WhatCounts,
    ::testing::Values(
        TargetCase{"CreatureWithTarget", Target("Hurt", 5), 1},
        TargetCase{"OtherLayer", Target("Hurt", 5, 0), 0},
        TargetCase{"CreatureWithoutTarget", Target("Plain", 5, kCreatureLayer, false), 0},
        TargetCase{"ShieldedByACreatureWithoutTarget",
                   Target("Plain", 4, kCreatureLayer, false) + Target("Hurt", 6), 0},
        TargetCase{"OtherLayerDoesNotShield", Target("Rock", 4, 0) + Target("Hurt", 6), 1},
        TargetCase{"OutOfRange", Target("Hurt", 90), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shooter, HitFeedbackFlashesAtTheHitPointThenFades) {
    Load(Target("Hurt", 5));
    Gun().Fire();
    EXPECT_GT(Gun().hitFlash(), 0);
    // The box is centred at 5 and 0.2 deep, so its near face is at 4.9.
    EXPECT_NEAR(Gun().lastHitPoint().z, 4.9f, 1e-3f) << "on the target's near face";
    // Taken by its place in Load's scene; the name check below fails if that order changes.
    const SceneObject* marker = scenes().scene().roots[2];
    ASSERT_EQ(marker->name(), "Marker");
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_NEAR(marker->transform().position().z, 4.9f, 1e-3f);
    // Two extra frames make up for the cast, which drops a part of a frame, and for the frame in
    // which the flash reaches zero.
    Frames(static_cast<int>(Gun().hitFlashSeconds / kDt) + 2, kDt);
    EXPECT_EQ(Gun().hitFlash(), 0);
    EXPECT_FALSE(marker->activeSelf());
}

TEST_F(Shooter, LookTurnsTheBodyAndTiltsTheViewAndShotsFollowTheAim) {
    // The target stands 8 units to the right and is thin along x, so a shot from the starting
    // heading would miss it.
    Load(Target("Hurt", 0, kCreatureLayer, true, {8, 0}, {0.2f, 2, 2}));
    rt().input().AddLook({90, 0});
    // A look delta only reaches the game when a frame begins, so each one needs a frame before its
    // result can be read.
    Frames(1, kDt);
    // DeltaAngle compares angles across the jump at 360 degrees. Here a look of 90 turns the body
    // by 90 degrees.
    EXPECT_NEAR(DeltaAngle(World::Find("Diver")->transform().eulerAngles().y, 90), 0, 1e-3f);
    Gun().Fire();
    EXPECT_EQ(TargetNamed("Hurt").hits, 1) << "the target to the right is now ahead";

    rt().input().AddLook({0, 10});
    Frames(1, kDt);
    const SceneObject* view = scenes().Find("Diver/View");
    // Upward look is a negative pitch: +10 on the input gives -10 on the view.
    EXPECT_NEAR(DeltaAngle(0, view->transform().localEulerAngles().x), -10, 1e-3f) << "up";
    // Far more than the view can tilt, so the pitch has to stop at minPitch, the upward limit.
    rt().input().AddLook({0, 500});
    Frames(1, kDt);
    EXPECT_NEAR(DeltaAngle(0, view->transform().localEulerAngles().x), Gun().minPitch, 1e-3f);
}

TEST_F(Shooter, MovesByTheStickAlongItsHeadingAndClimbs) {
    Load();
    // Given together with the stick, so both arrive in the first frame. If the diver moved before
    // turning, that frame would carry it along z, and the checks on x and z would fail.
    rt().input().AddLook({90, 0});
    rt().input().SetStick(InputSourceKind::Script, {0, 1});
    rt().input().SetHeld(VirtualKey::Ascend, InputSourceKind::Script, true);
    Frames(60, kDt);
    const vec3 p = World::Find("Diver")->transform().position();
    // 60 frames of 1/60 s make one second, so the distance equals the speed.
    EXPECT_NEAR(p.x, Gun().moveSpeed * 60 * kDt, 1e-3f) << "it turns before it moves";
    EXPECT_NEAR(p.y, Gun().verticalSpeed * 60 * kDt, 1e-3f);
    EXPECT_NEAR(p.z, 0, 1e-3f);
}

TEST_F(Shooter, WaterVolumeWritesAsTheViewEntersAndLeaves) {
    // The box is 20 high and centred at -10, so the water's surface is at y = 0. The volume
    // follows the view, which is 0.6 above the diver.
    Load(R"(, {"name": "Water", "position": [0, -10, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [50, 20, 50]},
        {"type": "WaterVolume", "viewer": "Diver/View"}]})");
    SceneObject* diver = World::Find("Diver");
    // The view is at 5.6 now and was at 0.6 when loaded, above the surface both times, so there is
    // no crossing to write.
    diver->transform().SetPosition({0, 5, 0});
    Frames(2, kDt);
    EXPECT_FALSE(rt().prefs().HasKey("CheckWater")) << "it starts outside without writing";
    diver->transform().SetPosition({0, -1, 0});  // the view at -0.4: inside
    Frames(1, kDt);
    EXPECT_EQ(rt().prefs().GetInt("CheckWater"), 1);
    // 5 is neither of the values written on entering (1) and leaving (0), so any write while the
    // view stays inside would show.
    rt().prefs().SetInt("CheckWater", 5);
    Frames(3, kDt);
    EXPECT_EQ(rt().prefs().GetInt("CheckWater"), 5) << "no writes while it stays in";
    diver->transform().SetPosition({0, -0.7f, 0});  // the view at -0.1: still in
    Frames(1, kDt);
    EXPECT_EQ(rt().prefs().GetInt("CheckWater"), 5);
    // Puts the view at 1.1, above the surface, and leaving writes 0.
    diver->transform().SetPosition({0, 0.5f, 0});
    Frames(1, kDt);
    EXPECT_EQ(rt().prefs().GetInt("CheckWater"), 0);
}

}  // namespace
}  // namespace deepreef::testing

// A damaged or edited store: each stored value outside its range plays exactly as the nearest
// sound value (the same key holding 0: no coins, the first level, diver or weapon) does, logs one
// error, and stays in the store as it was until the player does something that writes the key.
// Each case runs the real scene twice, once with the sound value and once with the damaged one,
// and compares what the player sees.
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "hunting/hunting_fixture.h"
#include "menu/main_menu_mannager.h"
#include "treasure_hunt/treasure_fixture.h"

namespace deepreef::testing {
namespace {

using Store = std::vector<std::pair<std::string, int>>;

std::string ActiveEntries(const std::vector<ObjectRef>& list) {
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] && list[i]->activeInHierarchy())
            out += (out.empty() ? "" : " ") + std::to_string(i);
    }
    return out;
}

// Live creatures (objects carrying MyHeathDemage) among the active descendants of `root`.
std::size_t LiveFishUnder(const SceneObject& root) {
    std::size_t n = 0;
    for (const SceneObject* child : root.children()) {
        if (!child->activeInHierarchy() || child->pendingDestroy()) continue;
        n += (child->GetComponent<MyHeathDemage>() != nullptr ? 1 : 0) + LiveFishUnder(*child);
    }
    return n;
}

bool On(const ObjectRef& object) {
    return object && object->activeInHierarchy();
}

// The treasure-hunt briefing, then five seconds of play.
std::string TreasureLevelSeen(Harness& h) {
    CanvasMannager& level = *CanvasMannager::Instance;
    std::ostringstream seen;
    seen << "objective [" << level.MyInfOText->text << "] route " << ActiveEntries(level.MyLevels);
    h.Press("op:CanvasMannager.PlayBtnFunction");
    h.Seconds(5);
    seen << " clock " << level.object().GetComponent<Timer>()->timertext->text << " failed "
         << On(level.GameFailPanel);
    return seen.str();
}

// The hunting briefing, then ten seconds of play: the sea must fill with fish to hunt.
std::string HuntingLevelSeen(Harness& h) {
    MyShootingMannager& level = *MyShootingMannager::Instance;
    std::ostringstream seen;
    seen << "caption [" << level.MyLeveltxt->text << "] objective [" << level.MyInfOText->text
         << "] to kill " << h.Store("TotalFish") << " level " << ActiveEntries(level.MyLevels);
    h.Press("op:MyShootingMannager.PlayBtnFunction");
    h.Seconds(10);
    std::size_t fish = 0;
    for (const ObjectRef& entry : level.MyLevels) fish += entry ? LiveFishUnder(*entry) : 0;
    seen << " fish " << (fish > 0 ? "some" : "none");
    return seen.str();
}

std::string HuntingDiverSeen(Harness&) {
    const SceneObject* diver = MyShootingMannager::Instance->MyCurrentPlayer.get();
    return diver == nullptr ? "no diver" : "diver " + diver->name();
}

// The coin label, then a doubling watched to the end.
std::string HuntingCoinsSeen(Harness& h) {
    MyShootingMannager& level = *MyShootingMannager::Instance;
    std::ostringstream seen;
    seen << "label " << level.TotalCoins->text;
    h.Seconds(3);  // the video service gets ready
    level.DoubleYourCoinsBtnFunction();
    h.Do("video finish");
    h.Frames(2);
    seen << " doubled " << level.TotalCoins->text << " stored " << h.Store("TotalCoins");
    return seen.str();
}

std::string MenuCoinsSeen(Harness& h) {
    h.Frames(1);
    const MainMenuMannager& menu = *MainMenuMannager::Instance;
    return "labels " + menu.TotalCoins[0]->text + " " + menu.TotalCoins[1]->text;
}

// Home -> character shop -> select -> hunting: the weapon shop opens on the stored weapon.
std::string WeaponShopSeen(Harness& h) {
    h.Press("op:MainMenuMannager.PlayBtnFunction");
    h.Press("op:MainMenuMannager.SelectPlayerBtnFunction");
    h.Press("op:MainMenuMannager.LevelModeBtn=2");
    const MainMenuMannager& menu = *MainMenuMannager::Instance;
    std::ostringstream seen;
    seen << "stand " << ActiveEntries(menu.MyGuns) << " select " << On(menu.SelectGunBtn) << " buy "
         << On(menu.BuyGunBtn);
    return seen.str();
}

struct RangeCase {
    const char* name;
    std::string scene;
    Store store;  // besides the key
    std::string key;
    int damaged;
    std::function<std::string(Harness&)> seen;
};

class StoredRanges : public ::testing::TestWithParam<RangeCase> {};

// What the player sees with `value` under the case's key, checking on the way that the store
// still holds it after the scene has run a while.
struct Outcome {
    std::string seen;
    std::size_t errors;  // error lines naming the key and the value
};

Outcome Play(const RangeCase& c, int value) {
    HarnessOptions options;
    options.scene = c.scene;
    options.store = c.store;
    options.store.emplace_back(c.key, value);
    Harness h(options);
    h.Frames(30);
    EXPECT_EQ(h.Store(c.key), value) << "rewritten before the player did anything";
    Outcome out{c.seen(h), 0};
    out.errors =
        CountContaining(h.log(), LogLevel::Error, "\"" + c.key + "\" is " + std::to_string(value));
    return out;
}

TEST_P(StoredRanges, PlaysAsTheNearestSoundValueAndSaysSoOnce) {
    const RangeCase& c = GetParam();
    const Outcome sound = Play(c, 0);
    const Outcome damaged = Play(c, c.damaged);
    EXPECT_EQ(damaged.seen, sound.seen);
    EXPECT_EQ(sound.errors, 0u);
    EXPECT_EQ(damaged.errors, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    DamagedStore, StoredRanges,
    ::testing::Values(
        RangeCase{"TreasureLevelAfterTheLast",
                  "GamePlay",
                  {{"LevelMode", 1}},
                  "MyLevel",
                  30,
                  TreasureLevelSeen},
        RangeCase{"TreasureLevelBelowTheFirst",
                  "GamePlay",
                  {{"LevelMode", 1}},
                  "MyLevel",
                  -1,
                  TreasureLevelSeen},
        RangeCase{"HuntingLevelAfterTheLast",
                  "GamePlayShooter",
                  {{"LevelMode", 2}},
                  "ShootingMyLevel",
                  40,
                  HuntingLevelSeen},
        RangeCase{"HuntingDiverAfterTheLast",
                  "GamePlayShooter",
                  {{"LevelMode", 2}},
                  "BikeNumber",
                  12,
                  HuntingDiverSeen},
        RangeCase{"NegativeCoinsInAHunt",
                  "GamePlayShooter",
                  {{"LevelMode", 2}},
                  "TotalCoins",
                  -50,
                  HuntingCoinsSeen},
        RangeCase{"NegativeCoinsInTheMenu", "MainMenu", {}, "TotalCoins", -50, MenuCoinsSeen},
        RangeCase{"ShopWeaponAfterTheLast", "MainMenu", {}, "GunValue", 9, WeaponShopSeen}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace deepreef::testing

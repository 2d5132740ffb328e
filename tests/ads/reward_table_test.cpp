// The video front's reward table: the handler of a code runs after the grant's store writes and
// only for that code, a clear removes only its owner's handlers, and a grant whose handler has no
// live owner (or was set while no front was live) makes the store writes alone.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ads_fixture.h"
#include "core/reward_codes.h"
#include "core/service_fronts.h"

namespace deepreef::testing {
namespace {

using Store = std::map<std::string, int, std::less<>>;

// The video front and two stand-ins for controllers that set handlers.
constexpr std::string_view kScene = R"({"objects": [
    {"name": "Video", "components": [{"type": "Ads_Manager"}]},
    {"name": "OwnerA", "components": [{"type": "Probe", "label": "a"}]},
    {"name": "OwnerB", "components": [{"type": "Probe", "label": "b"}]}]})";

constexpr std::string_view kNoFrontScene = R"({"objects": [
    {"name": "OwnerA", "components": [{"type": "Probe", "label": "a"}]},
    {"name": "Host"}]})";

class RewardTable : public AdsFixture {
public:
    Component& Owner(std::string_view name) {
        SceneObject* o = World::Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<Probe>();
    }
    Store StoreValues() {
        return Store(rt().prefs().Values().begin(), rt().prefs().Values().end());
    }
    // Lets the rewarded placement load, then watches its video to the end: the code stored
    // under "RewardedVideoType" has been granted when this returns.
    void WatchToTheEnd() {
        Seconds(3);
        ASSERT_TRUE(Ads_Manager::Instance) << "no live video front";
        Ads_Manager::Instance->ShowRewardedVideoAd();
        ASSERT_TRUE(screen().Shows(AdvertSource::RewardedVideo));
        video().EndAdvert(static_cast<int>(ShowResult::Finished));
        Frames(1);
    }
    void Grant(int code) {
        ProgressStore::SetInt(keys::RewardedVideoType, code);
        WatchToTheEnd();
    }
};

TEST_F(RewardTable, AHandlerRunsAfterTheStoreWritesOfItsOwnCodeOnly) {
    LoadSceneText(kScene);
    const Store before{{"TotalCoins", 750},
                       {"MyLevel", 3},
                       {"ShootingMyLevel", 4},
                       {"UnlockLevelNumber", 6},
                       {"UnlockLevelNumberShooting", 9}};
    const std::map<int, Store> writes{{0, {{"TotalCoins", 1250}}},
                                      {1, {{"locked4", 2}}},
                                      {2, {{"TotalCoins", 1500}}},
                                      {3, {{"TotalCoins", 1250}}},
                                      {4, {}},
                                      {5, {{"locked6", 2}}},
                                      {6, {{"Shootinglocked5", 2}}},
                                      {7, {{"Shootinglocked9", 2}}}};
    std::vector<int> ran;
    Store seen;
    for (int code = 0; code < reward_code::Count; ++code) {
        fronts::SetRewardHandler(code, Owner("OwnerA"), [&, code] {
            ran.push_back(code);
            seen = StoreValues();
        });
    }
    for (const auto& [code, written] : writes) {
        SCOPED_TRACE("code " + std::to_string(code));
        for (const auto& [key, value] : before) ProgressStore::SetInt(key, value);
        ProgressStore::SetInt(keys::RewardedVideoType, code);
        Store expected = StoreValues();
        for (const auto& [key, value] : written) expected[key] = value;
        ran.clear();
        WatchToTheEnd();
        EXPECT_EQ(ran, std::vector<int>{code});
        EXPECT_EQ(seen, expected) << "the handler saw the store before the grant's writes";
    }
}

TEST_F(RewardTable, AClearRemovesOnlyTheHandlersItsOwnerSet) {
    LoadSceneText(kScene);
    std::vector<std::string> ran;
    auto note = [&ran](std::string what) { return [&ran, what] { ran.push_back(what); }; };
    Component& a = Owner("OwnerA");
    Component& b = Owner("OwnerB");
    fronts::SetRewardHandler(reward_code::SkipTreasureLevel, a, note("a1"));
    fronts::SetRewardHandler(reward_code::CoinsThenPlay, a, note("a3"));
    fronts::SetRewardHandler(reward_code::UnlockTreasureLevel, b, note("b5"));
    fronts::SetRewardHandler(reward_code::UnlockHuntingLevel, b, note("b7"));
    fronts::SetRewardHandler(reward_code::UnlockHuntingLevel, a, note("a7"));  // taken over
    fronts::ClearRewardHandlers(a);
    for (const int code : {1, 3, 5, 7}) Grant(code);
    EXPECT_EQ(ran, std::vector<std::string>{"b5"});
    // Every grant made its store writes all the same.
    EXPECT_EQ(ProgressStore::GetInt("locked1"), 2);
    EXPECT_EQ(ProgressStore::GetInt(keys::TotalCoins), 500);
    EXPECT_EQ(ProgressStore::GetInt("locked0"), 2);
    EXPECT_EQ(ProgressStore::GetInt("Shootinglocked0"), 2);

    fronts::ClearRewardHandlers(b);
    Grant(reward_code::UnlockTreasureLevel);
    EXPECT_EQ(ran, std::vector<std::string>{"b5"});
}

// The owner went without clearing (as a controller's scene that is torn down might): the handler
// must not be reached, and the grant still pays.
TEST_F(RewardTable, WithItsOwnerGoneAGrantMakesOnlyTheStoreWrites) {
    LoadSceneText(kScene);
    bool ran = false;
    fronts::SetRewardHandler(reward_code::CoinsThenPlay, Owner("OwnerA"), [&ran] { ran = true; });
    World::DestroyImmediate(World::Find("OwnerA"));
    Grant(reward_code::CoinsThenPlay);
    EXPECT_FALSE(ran);
    EXPECT_EQ(ProgressStore::GetInt(keys::TotalCoins), 500);
}

TEST_F(RewardTable, AHandlerSetWhileNoVideoFrontIsLiveIsNotKept) {
    LoadSceneText(kNoFrontScene);
    ASSERT_FALSE(Ads_Manager::Instance);
    bool ran = false;
    fronts::SetRewardHandler(reward_code::CoinsThenPlay, Owner("OwnerA"), [&ran] { ran = true; });
    fronts::ClearRewardHandlers(Owner("OwnerA"));
    World::Find("Host")->AddComponent<Ads_Manager>();
    Frames(1);
    Grant(reward_code::CoinsThenPlay);
    EXPECT_FALSE(ran);
    EXPECT_EQ(ProgressStore::GetInt(keys::TotalCoins), 500);
}

}  // namespace
}  // namespace deepreef::testing

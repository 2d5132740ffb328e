// The single-instance rule of the four service fronts: the first instance is kept across scene
// loads, a duplicate in a later scene removes itself when it is created (and never starts), and
// calls through an empty class-wide instance do nothing.
#include <functional>

#include <gtest/gtest.h>

#include "ads/ads_fixture.h"
#include "core/service_fronts.h"

namespace deepreef::testing {
namespace {

struct FrontCase {
    const char* type;
    std::function<Component*()> instance;
    bool keepsScreenOn;
};

std::string OneFront(const std::string& type, const std::string& name) {
    return R"({"objects": [{"name": ")" + name + R"(", "components": [{"type": ")" + type +
           R"("}]}]})";
}

class FrontLifecycle : public AdsFixture, public ::testing::WithParamInterface<FrontCase> {};

TEST_P(FrontLifecycle, FirstInstanceIsKeptAcrossLoadsAndADuplicateRemovesItself) {
    const FrontCase& c = GetParam();
    LoadSceneText(OneFront(c.type, "First"), "One");
    Component* first = c.instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&first->object(), World::Find("First"));
    EXPECT_EQ(Screen::sleepTimeout() == kNeverSleep, c.keepsScreenOn);

    AddSceneText(OneFront(c.type, "Second"), "Two");
    World::LoadScene("Two");
    Frames(2);
    EXPECT_EQ(World::ActiveSceneName(), "Two");
    EXPECT_EQ(c.instance(), first) << "the class-wide instance still refers to the first";
    EXPECT_NE(World::Find("First"), nullptr) << "kept across the load";
    EXPECT_EQ(World::Find("Second"), nullptr) << "the duplicate removed itself";

    World::LoadScene("One");
    Frames(2);
    EXPECT_EQ(c.instance(), first);
}

INSTANTIATE_TEST_SUITE_P(
    Fronts, FrontLifecycle,
    ::testing::Values(FrontCase{"Ads_Manager", [] { return Ads_Manager::Instance.get(); }, true},
                      FrontCase{"MyAdmobAds_Manager",
                                [] { return MyAdmobAds_Manager::Instance.get(); }, true},
                      FrontCase{"MyFaceBookAdMannager",
                                [] { return MyFaceBookAdMannager::Instance.get(); }, true},
                      FrontCase{"MyAnalaytic", [] { return MyAnalaytic::instance.get(); }, false}),
    [](const auto& info) { return std::string(info.param.type); });

TEST_F(AdsFixture, DuplicatesNeverStart) {
    LoadSceneText(FrontsScene(true, true, true, true), "One");
    Seconds(1);
    AddSceneText(FrontsScene(true, true, true, true, " copy"), "Two");
    ClearCalls();
    LogCapture log;
    World::LoadScene("Two");
    Frames(3);
    // A duplicate's start would initialise the video service again (an information line) and
    // request a second interstitial; the analytics duplicate would send its start event again.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(CallsStartingWith("netA.CreateInterstitial").empty());
    EXPECT_TRUE(CallsStartingWith("video.Initialize").empty());
    EXPECT_EQ(CountCalls("analytics.Send(VC_1.0)"), 0u);
    EXPECT_EQ(video().initializedGameId(), RewardedVideo::ConfiguredGameId());
    // Network B is initialised again by the duplicate, which is harmless.
    EXPECT_EQ(CountCalls("netB.Initialize"), 1u);
    ASSERT_EQ(services().simulatedAnalytics().events().size(), 1u);
    EXPECT_EQ(services().simulatedAnalytics().events()[0].name, "VC_1.0");
}

// The shipped scenes each hold all four fronts: travelling between them keeps the menu's.
TEST(ShippedFronts, TheMenusFrontsServeEveryLevelSceneAndTheStartEventIsSentOnce) {
    Harness h;
    h.Frames(2);
    const std::vector<Component*> first{
        Ads_Manager::Instance.get(), MyAdmobAds_Manager::Instance.get(),
        MyFaceBookAdMannager::Instance.get(), MyAnalaytic::instance.get()};
    for (const Component* front : first) ASSERT_NE(front, nullptr);
    for (const char* scene : {"GamePlay", "GamePlayShooter", "MainMenu"}) {
        SCOPED_TRACE(scene);
        World::LoadScene(scene);
        h.Frames(3);
        ASSERT_EQ(h.scene(), scene);
        EXPECT_EQ(first, (std::vector<Component*>{
                             Ads_Manager::Instance.get(), MyAdmobAds_Manager::Instance.get(),
                             MyFaceBookAdMannager::Instance.get(), MyAnalaytic::instance.get()}));
        std::vector<std::string> names;
        h.rt().scenes().ForEachActive([&](SceneObject& o) {
            if (o.GetComponent<Ads_Manager>() || o.GetComponent<MyAdmobAds_Manager>() ||
                o.GetComponent<MyFaceBookAdMannager>() || o.GetComponent<MyAnalaytic>()) {
                names.push_back(o.name());
            }
        });
        EXPECT_EQ(names.size(), 4u) << "the scene's own fronts removed themselves";
    }
    std::size_t startEvents = 0;
    for (const auto& e : h.rt().services().simulatedAnalytics().events())
        startEvents += e.name == "VC_1.0";
    EXPECT_EQ(startEvents, 1u);
    const auto calls = h.rt().services().calls().Texts();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "video.Initialize(deepreef-video-4471)"), 1);
}

TEST_F(AdsFixture, CallsThroughAnEmptyInstanceDoNothing) {
    // Network B alone: a show with nothing loaded hands over to the absent video front.
    LoadSceneText(FrontsScene(false, false, true, false));
    ASSERT_FALSE(Ads_Manager::Instance);
    MyFaceBookAdMannager::Instance->ShowFacebookInterstitial();
    // The video front alone: no video is ready, and the absent network A front is skipped.
    LoadSceneText(FrontsScene(true, false, false, false), "VideoOnly");
    ASSERT_FALSE(MyAdmobAds_Manager::Instance);
    Ads_Manager::Instance->Show_Video_Admob();
    Frames(2);
    EXPECT_FALSE(screen().showing());
    EXPECT_TRUE(CallsStartingWith("netA.").empty());
    EXPECT_TRUE(CallsStartingWith("video.Show").empty());
}

// The screens' calls (core/service_fronts.h): each reaches its own front's operation, and does
// nothing at all while that front is not live.
struct ScreenCall {
    const char* name;
    std::function<void()> call;
    const char* reaches;
};

class ScreenCalls : public AdsFixture, public ::testing::WithParamInterface<ScreenCall> {};

TEST_P(ScreenCalls, ReachTheirFrontOrNothing) {
    const ScreenCall& c = GetParam();
    LoadSceneText(R"({"objects": []})", "NoFronts");
    c.call();
    Seconds(1);
    EXPECT_TRUE(Calls().empty()) << "no front is live";
    EXPECT_FALSE(screen().showing());

    LoadSceneText(FrontsScene(true, true, true, true), "Fronts");
    Seconds(3);  // the fronts have started and their first adverts have loaded
    ClearCalls();
    c.call();
    Seconds(1);
    const auto calls = Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], c.reaches);
}

INSTANTIATE_TEST_SUITE_P(
    Fronts, ScreenCalls,
    ::testing::Values(
        ScreenCall{"ShowBanner", fronts::ShowBanner,
                   "MyFaceBookAdMannager.ShowFacebookBannerFunction"},
        ScreenCall{"HideBanner", fronts::HideBanner,
                   "MyFaceBookAdMannager.HideFaceBookBannerFunction"},
        ScreenCall{"RequestInterstitial", fronts::RequestInterstitial,
                   "MyFaceBookAdMannager.RequestFacebookInterstitial"},
        ScreenCall{"ShowInterstitial", [] { fronts::ShowInterstitial(); },
                   "MyFaceBookAdMannager.ShowFacebookInterstitial"},
        ScreenCall{"ShowInterstitialLater", [] { fronts::ShowInterstitialLater(0.5f); },
                   "MyFaceBookAdMannager.ShowFacebookInterstitial"},
        ScreenCall{"ShowNetworkAInterstitial", fronts::ShowNetworkAInterstitial,
                   "MyAdmobAds_Manager.ShowInterstitial"},
        ScreenCall{"ShowVideoAdvert", fronts::ShowVideoAdvert, "Ads_Manager.Show_Video_Admob"},
        ScreenCall{"ShowRewardedVideo", fronts::ShowRewardedVideo,
                   "Ads_Manager.ShowRewardedVideoAd"},
        ScreenCall{"SendBareEvent", [] { fronts::SendEvent("FreeMode"); },
                   "MyAnalaytic.CustomEvent(FreeMode)"},
        ScreenCall{"SendEventWithNumber", [] { fronts::SendEvent("ModeSelect", 2); },
                   "MyAnalaytic.CustomEvent(ModeSelect, 2)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsFixture, AVideoFinishedAfterItsFrontIsGoneGrantsNothing) {
    video().settings().loadDelay = 0;
    LoadSceneText(FrontsScene(true, false, false, false));
    Frames(2);
    Ads_Manager::Instance->ShowRewardedVideoAd();
    ASSERT_TRUE(screen().Shows(AdvertSource::RewardedVideo));
    World::DestroyImmediate(&Ads_Manager::Instance->object());
    video().EndAdvert(static_cast<int>(ShowResult::Finished));
    Frames(1);
    EXPECT_EQ(ProgressStore::GetInt(keys::TotalCoins), 0);
}

}  // namespace
}  // namespace deepreef::testing

// MyAdmobAds_Manager: test units, the interstitial cycle, the end of the cycle after the player
// leaves the game through an advert, and the banner slots. Network A raises its events on its own
// thread; these tests also run under the thread sanitizer.
#include <gtest/gtest.h>

#include "ads/ads_fixture.h"

namespace deepreef::testing {
namespace {

// Runs the front against the simulated network, with helpers for starting it, waiting out a load
// and counting visible banners.
class NetworkAFront : public AdsFixture {
protected:
    // Every handler's work reached the network from the main loop, never from its thread.
    void TearDown() override { EXPECT_EQ(networkA().offMainLoopCalls(), 0); }

    // Connectivity is set before the scene loads because the front decides at its start whether to
    // initialise. The scene states enableTestMode explicitly, so this value replaces the
    // configured default. A failed assertion here leaves only this helper, not the calling test.
    void Start(bool online = true, bool testMode = false) {
        rt().device().SetOnline(online);
        LoadSceneText(std::string(R"({"objects": [{"name": "NetworkA", "components": [
            {"type": "MyAdmobAds_Manager", "enableTestMode": )") +
                      (testMode ? "true" : "false") + "}]}]}");
        front = MyAdmobAds_Manager::Instance.get();
        ASSERT_NE(front, nullptr);
    }
    // Two seconds are 120 frames against the 90 a load takes, which leaves half a second to spare.
    void WaitForLoads() { Seconds(2); }  // network A loads in 1.5 s
    std::size_t Visible(AdvertSource network = AdvertSource::NetworkA) {
        std::vector<BannerOnScreen> banners;
        services().VisibleBanners(banners);
        return static_cast<std::size_t>(std::count_if(
            banners.begin(), banners.end(), [&](const auto& b) { return b.network == network; }));
    }
    // Set by Start; it stays null in a test that loads its own scene.
    MyAdmobAds_Manager* front = nullptr;
};

// The front requests its interstitial at start, so that unit comes first; the two banner requests
// then share one test unit.
TEST_F(NetworkAFront, TestModeReplacesBothUnitsBeforeTheFirstRequest) {
    Start(true, true);
    EXPECT_EQ(front->bannerID, "neta-test-banner");
    EXPECT_EQ(front->interstitialID, "neta-test-interstitial");
    front->RequestBanner();
    front->RequestLargeBanner();
    EXPECT_EQ(networkA().CreatedUnits(),
              (std::vector<std::string>{"neta-test-interstitial", "neta-test-banner",
                                        "neta-test-banner"}));
}

// This scene leaves enableTestMode out, so the value has to come from the network's settings,
// which are changed before the load.
TEST_F(NetworkAFront, TheConfiguredTestModeIsTheFrontsDefault) {
    networkA().settings().testMode = true;
    LoadSceneText(FrontsScene(false, true, false, false));
    EXPECT_TRUE(MyAdmobAds_Manager::Instance->enableTestMode);
    EXPECT_EQ(networkA().CreatedUnits(), std::vector<std::string>{"neta-test-interstitial"});
}

TEST_F(NetworkAFront, WithoutTestModeTheConfiguredUnitsAreUsed) {
    Start();
    EXPECT_EQ(front->bannerSmallPosition, NetworkAPosition::Top);
    EXPECT_EQ(front->bannerLargePosition, NetworkAPosition::BottomLeft);
    // One unit is expected because banners are created on request, while the interstitial is
    // requested at start.
    EXPECT_EQ(networkA().CreatedUnits(),
              std::vector<std::string>{"neta-interstitial-deepreef-0002"});
}

// Five rounds show that each successor is itself wired to request another after its close.
TEST_F(NetworkAFront, TheInterstitialCycleRequestsTheNextOneAfterEachClose) {
    Start();
    EXPECT_TRUE(front->isAdInitialized);
    front->ShowInterstitial();
    EXPECT_FALSE(screen().showing()) << "still loading";
    WaitForLoads();
    EXPECT_FALSE(screen().showing()) << "a show while loading is not queued";
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        front->ShowInterstitial();
        ASSERT_TRUE(screen().Shows(AdvertSource::NetworkA));
        ASSERT_TRUE(networkA().CloseInterstitial());
        // The event comes from the network's thread and is handled on the main loop, so a frame
        // must pass before its effect can be checked.
        Frames(1);  // the close is raised; its handler requests the next interstitial
        // The start made one unit and each close adds one: 2 after round 0, 6 after round 4.
        EXPECT_EQ(networkA().CreatedUnits().size(), static_cast<std::size_t>(round + 2));
        front->ShowInterstitial();
        EXPECT_FALSE(screen().showing()) << "right after the close the next one is loading";
        WaitForLoads();
    }
}

// The advert's handlers are removed on leaving, so its later close finds nobody to request a
// successor and the cycle stops.
TEST_F(NetworkAFront, LeavingTheGameThroughTheAdvertEndsTheCycleForTheRun) {
    Start();
    WaitForLoads();
    front->ShowInterstitial();
    ASSERT_TRUE(networkA().LeaveThroughInterstitial());
    Frames(1);
    // Number 1 is the interstitial requested at start, the first object created on this network.
    EXPECT_EQ(CallsStartingWith("netA#1.Unsubscribe"),
              (std::vector<std::string>{"netA#1.Unsubscribe(loaded, HandleInterstitialLoaded)",
                                        "netA#1.Unsubscribe(closed, HandleInterstitialClosed)",
                                        "netA#1.Unsubscribe(left-application, "
                                        "HandleInterstitialLeftApplication)"}));
    EXPECT_LT(IndexOfCall("netA#1.Unsubscribe(closed, HandleInterstitialClosed)"),
              IndexOfCall("netA#1 raises closed (0 handlers)"))
        << "the handlers are gone before the close arrives";
    // Ten seconds is far longer than a load, so a late successor would have been counted.
    Seconds(10);
    EXPECT_EQ(networkA().CreatedUnits().size(), 1u) << "no successor was requested";
    front->ShowInterstitial();
    EXPECT_FALSE(screen().showing());
}

// The first online show initialises the front and starts a load, but has nothing ready to display;
// a second show after the load succeeds.
TEST_F(NetworkAFront, OfflineShowsNothingAndTheFirstOnlineShowOnlyRequests) {
    Start(false);
    EXPECT_FALSE(front->isAdInitialized);
    front->ShowInterstitial();
    EXPECT_TRUE(networkA().CreatedUnits().empty());
    rt().device().SetOnline(true);
    front->ShowInterstitial();
    EXPECT_TRUE(front->isAdInitialized);
    EXPECT_EQ(networkA().CreatedUnits().size(), 1u);
    EXPECT_FALSE(screen().showing());
    WaitForLoads();
    front->ShowInterstitial();
    EXPECT_TRUE(screen().Shows(AdvertSource::NetworkA));
}

// The error is set before the start so that it meets the very first request, and the capture opens
// early enough to see any line that start would log.
TEST_F(NetworkAFront, ARefusedFirstRequestIsSwallowed) {
    networkA().settings().requestError = "network busy";
    LogCapture log;
    Start();
    EXPECT_TRUE(front->isAdInitialized);
    EXPECT_TRUE(log.lines().empty());
    front->ShowInterstitial();  // nothing to show, no crash
    EXPECT_FALSE(screen().showing());
}

TEST_F(NetworkAFront, RequestsRefusedLaterAreLoggedAndTheGameGoesOn) {
    Start();
    WaitForLoads();
    front->ShowInterstitial();
    ASSERT_TRUE(screen().Shows(AdvertSource::NetworkA));
    // Refusals begin after the first interstitial has loaded and shown, so they hit its successor
    // and both banners but not the start.
    networkA().settings().requestError = "network busy";
    LogCapture log;
    ASSERT_TRUE(networkA().CloseInterstitial());
    Frames(1);  // the close's handler asks for the next interstitial
    front->RequestBanner();
    front->RequestLargeBanner();
    std::vector<std::string> lines;
    for (const LogLine& l : log.lines()) {
        EXPECT_EQ(l.level, LogLevel::Error) << l.text;
        lines.push_back(l.text);
    }
    // The order follows the calls: the close's handler ran during the frame above, before the
    // banners were requested.
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "MyAdmobAds_Manager: ad network A refused the next interstitial: network busy",
                  "MyAdmobAds_Manager: ad network A refused the small banner: network busy",
                  "MyAdmobAds_Manager: ad network A refused the large banner: network busy"}));
    EXPECT_EQ(front->smallbannerView, nullptr) << "a refused request leaves the slot free";

    // Clearing the error does not repeat the refused requests. The banner loads because it is
    // asked for again; the interstitial is not, so its show has nothing new.
    networkA().settings().requestError.clear();
    front->RequestBanner();
    WaitForLoads();
    EXPECT_EQ(Visible(), 1u);
    front->ShowInterstitial();
    EXPECT_FALSE(screen().showing()) << "the spent interstitial stays; nothing shows";
}

// The hides run offline and the shows online, so both paths are tried on slots for which no banner
// was requested.
TEST_F(NetworkAFront, BannerSlotsThatNeverLoadedDoNothing) {
    Start(false);
    front->HideLargeAdmobBanner();
    front->HideSmallAdmobBanner();
    EXPECT_FALSE(front->isAdInitialized) << "a hide before any load does not initialise";
    rt().device().SetOnline(true);
    front->ShowSmallAdmobBanner();  // initialises, nothing loaded
    front->ShowLargeAdmobBanner();
    WaitForLoads();
    EXPECT_EQ(Visible(), 0u);
    EXPECT_TRUE(CallsStartingWith("netA.CreateBanner").empty());
}

TEST_F(NetworkAFront, TheSmallBannerShowsWhenLoadedAndTheLargeOneWaitsForItsShow) {
    Start();
    front->RequestBanner();
    front->RequestLargeBanner();
    // Objects are numbered in creation order: 1 the interstitial, 2 the small banner, 3 the large
    // one.
    EXPECT_EQ(CallsStartingWith("netA#3.Hide"), std::vector<std::string>{"netA#3.Hide"})
        << "the large banner is hidden at once";
    WaitForLoads();
    EXPECT_TRUE(front->SmallBannerOnceLoaded);
    EXPECT_TRUE(front->LargeBannerOnceLoaded);
    // Both have loaded, but the large one was hidden on request. The visible count then goes 1, 2,
    // 0, 1 through the shows and hides below.
    EXPECT_EQ(Visible(), 1u) << "only the small one";
    front->ShowLargeAdmobBanner();
    EXPECT_EQ(Visible(), 2u);
    front->HideSmallAdmobBanner();
    front->HideLargeAdmobBanner();
    EXPECT_EQ(Visible(), 0u);
    front->ShowSmallAdmobBanner();
    EXPECT_EQ(Visible(), 1u);
}

// Destroying a banner takes it off the screen but does not free its slot, so later requests and
// shows have no effect.
TEST_F(NetworkAFront, ADestroyedSlotStaysSpent) {
    Start();
    front->RequestBanner();
    WaitForLoads();
    front->DestroySmallBanner();
    EXPECT_EQ(Visible(), 0u);
    EXPECT_TRUE(front->smallbannerView != nullptr) << "the field keeps the destroyed view";
    EXPECT_TRUE(front->SmallBannerOnceLoaded);
    front->RequestBanner();
    front->ShowSmallAdmobBanner();
    WaitForLoads();
    // The single creation is the request made before the destroy.
    EXPECT_EQ(CallsStartingWith("netA.CreateBanner").size(), 1u) << "no new view for a spent slot";
    EXPECT_EQ(Visible(), 0u);
    front->DestroyLargeBanner();  // no view: nothing to destroy
}

TEST_F(NetworkAFront, LeavingThroughABannerRemovesItsHandlers) {
    Start();
    front->RequestBanner();
    WaitForLoads();
    // The size picks out which banner is left through; the small one is a SmartBanner.
    ASSERT_TRUE(networkA().LeaveThroughBanner(NetworkABannerSize::SmartBanner));
    Frames(1);
    // Number 2 is the small banner, created after the interstitial. Its two handlers are removed
    // in this order; unlike the interstitial, it has no closed handler to remove.
    EXPECT_EQ(CallsStartingWith("netA#2.Unsubscribe"),
              (std::vector<std::string>{"netA#2.Unsubscribe(loaded, HandleAdLoaded)",
                                        "netA#2.Unsubscribe(left-application, "
                                        "HandleAdLeftApplication)"}));
}

}  // namespace
}  // namespace deepreef::testing

// MyFaceBookAdMannager: the bottom banner, the interstitial with its fallback to the video front,
// the reaction to rotation, and the network's log texts.
#include <gtest/gtest.h>

#include "ads/ads_fixture.h"

namespace deepreef::testing {
namespace {

// The tests call the front directly and judge it from outside: by its public fields, by the
// recorded calls of the simulated networks, and by what the screen shows. The members are public
// because the lambdas of the log cases below reach them through a reference to the fixture.
class NetworkBFront : public AdsFixture {
public:
    // Network B's front with the video and network A fronts behind its fallback. Network B loads
    // in 1 s.
    void SetUp() override {
        LoadSceneText(FrontsScene(true, true, true, false));
        front = MyFaceBookAdMannager::Instance.get();
        ASSERT_NE(front, nullptr);
    }
    // Half a second more than the load takes, so the loaded callback has run when this returns.
    void WaitForLoad() { Seconds(1.5); }
    // Each call fills a new vector, so the result holds only the banners visible at that moment.
    std::vector<BannerOnScreen> Banners() {
        std::vector<BannerOnScreen> banners;
        services().VisibleBanners(banners);
        return banners;
    }
    // Drops the level of each line, so a comparison covers the texts and their order only.
    std::vector<std::string> Lines(const LogCapture& log) {
        std::vector<std::string> lines;
        for (const LogLine& l : log.lines()) lines.push_back(l.text);
        return lines;
    }
    // Not owned. SetUp takes it from Instance again for each test, after the scene with the front
    // has been loaded.
    MyFaceBookAdMannager* front = nullptr;
};

TEST_F(NetworkBFront, CreationInitialisesTheNetworkAndKeepsTheScreenOn) {
    EXPECT_TRUE(networkB().initialized());
    EXPECT_EQ(Screen::sleepTimeout(), kNeverSleep);
    EXPECT_EQ(front->MyFaceBookBannerId, "netb-banner-deepreef-3301");
    EXPECT_EQ(front->MyFaceBookIntitialsId, "netb-interstitial-deepreef-3302");
}

TEST_F(NetworkBFront, TheBannerAppearsAtTheBottomOnceLoaded) {
    front->ShowFacebookBannerFunction();
    // The position is set by the show call itself, before the load has finished.
    EXPECT_EQ(front->currentAdViewPosition, NetworkBPosition::Bottom);
    EXPECT_TRUE(Banners().empty()) << "visible only through its loaded callback";
    WaitForLoad();
    const auto banners = Banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].anchor, BannerAnchor::Bottom);
    EXPECT_EQ(banners[0].height, 50);
    EXPECT_EQ(front->currentScreenOrientation, ScreenOrientation::LandscapeLeft);
    front->HideFaceBookBannerFunction();
    EXPECT_TRUE(Banners().empty());
    // The rotation test below depends on this: with the handle kept, a later rotation still
    // reaches the released banner.
    EXPECT_NE(front->adView, nullptr) << "the released handle is kept";
}

TEST_F(NetworkBFront, ShowingTheBannerTwiceLeavesExactlyOne) {
    front->ShowFacebookBannerFunction();
    front->ShowFacebookBannerFunction();
    // This counts created banners that are not released, visible or not, so it already holds
    // before the load finishes.
    EXPECT_EQ(networkB().LiveBannerCount(), 1);
    EXPECT_LT(IndexOfCall("netB#1.Release"),
              IndexOfCall("netB.CreateBanner(netb-banner-deepreef-3301, 0) -> netB#2"))
        << "the first is released before the second is created";
    // Waiting past the load time also shows that the released first banner does not turn up late
    // as a second one.
    WaitForLoad();
    EXPECT_EQ(Banners().size(), 1u);
}

TEST_F(NetworkBFront, HidingWithoutABannerDoesNothing) {
    // Removes the calls made while the scene was loading, so the exact comparison below sees the
    // hide alone. Its single entry is the front's own method, with no call to the network.
    ClearCalls();
    front->HideFaceBookBannerFunction();
    EXPECT_EQ(Calls(), std::vector<std::string>{"MyFaceBookAdMannager.HideFaceBookBannerFunction"});
}

TEST_F(NetworkBFront, RotationPlacesTheBannerAgainAndOtherRectangleChangesDoNothing) {
    front->ShowFacebookBannerFunction();
    WaitForLoad();
    // Drops the Show made by the loaded callback; otherwise the checks for an empty list and for a
    // single Show would count it.
    ClearCalls();
    Screen::Resize(1920, 1080, ScreenOrientation::LandscapeLeft);  // bigger, same orientation
    EXPECT_TRUE(CallsStartingWith("netB#1.Show").empty());
    // No frame runs between the resize and the checks, so the banner has to be placed again within
    // the resize itself.
    Screen::Resize(1080, 1920, ScreenOrientation::Portrait);
    EXPECT_EQ(CallsStartingWith("netB#1.Show"), std::vector<std::string>{"netB#1.Show(bottom)"});
    EXPECT_EQ(front->currentScreenOrientation, ScreenOrientation::Portrait);
    EXPECT_EQ(front->currentAdViewPosition, NetworkBPosition::Bottom);

    // After a hide the released banner is still placed again; the network ignores it.
    front->HideFaceBookBannerFunction();
    Screen::Resize(1920, 1080, ScreenOrientation::LandscapeRight);
    // The list still holds the Show of the portrait rotation, so only its last entry belongs to
    // this resize.
    EXPECT_EQ(CallsStartingWith("netB#1.Show").back(), "netB#1.Show(bottom) ignored: released");
    EXPECT_TRUE(Banners().empty());
}

TEST_F(NetworkBFront, WithoutABannerRotationDoesNothing) {
    ClearCalls();
    Screen::Resize(720, 1280, ScreenOrientation::Portrait);
    EXPECT_TRUE(Calls().empty());
    // Without a banner the new orientation is not even noted: the field keeps Unknown although the
    // screen is now in portrait.
    EXPECT_EQ(front->currentScreenOrientation, ScreenOrientation::Unknown);
}

TEST_F(NetworkBFront, AShowWithNothingLoadedFallsBackToTheVideoFrontOnce) {
    ClearCalls();
    front->ShowFacebookInterstitial();
    EXPECT_EQ(CountCalls("Ads_Manager.Show_Video_Admob"), 1u);
    // The prefix with the number sign matches calls on numbered adverts and banners, so it would
    // catch a show sent to any of them.
    EXPECT_TRUE(CallsStartingWith("netB#").empty()) << "nothing of network B is shown";
}

TEST_F(NetworkBFront, TwoShowsAfterOneLoadShowOnceThenFallBack) {
    front->RequestFacebookInterstitial();
    WaitForLoad();
    EXPECT_TRUE(front->isLoaded);
    ClearCalls();
    front->ShowFacebookInterstitial();
    EXPECT_TRUE(screen().Shows(AdvertSource::NetworkB));
    // The show clears the flag at once, and the flag decides the next call: the second show falls
    // back although the first advert has not been closed.
    EXPECT_FALSE(front->isLoaded);
    EXPECT_EQ(CountCalls("Ads_Manager.Show_Video_Admob"), 0u);
    front->ShowFacebookInterstitial();
    EXPECT_EQ(CountCalls("Ads_Manager.Show_Video_Admob"), 1u);
}

// The flag belongs to the front and not to a particular advert. A second request therefore leaves
// it true from the first load while the new advert is still loading.
TEST_F(NetworkBFront, ARequestWhileOneIsLoadedReplacesTheAdvertButKeepsIsLoaded) {
    front->RequestFacebookInterstitial();
    WaitForLoad();
    const auto first = front->interstitialAd;
    front->RequestFacebookInterstitial();
    EXPECT_NE(front->interstitialAd, first);
    EXPECT_TRUE(front->isLoaded);
    ClearCalls();
    front->ShowFacebookInterstitial();
    // The whole call list is compared, so a call to the video front would fail the test as well.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"MyFaceBookAdMannager.ShowFacebookInterstitial",
                                                 "netB#2.Show ignored: not loaded"}))
        << "sent to the new advert, with no fallback";
    // The flag is cleared even though the network ignored the show.
    EXPECT_FALSE(front->isLoaded);
}

TEST_F(NetworkBFront, ALoadedInterstitialSurvivesASceneLoad) {
    front->RequestFacebookInterstitial();
    // The new scene has no objects, so it cannot supply another front. The checks through the old
    // pointer need the first front, and its pending request, to outlive the scene change.
    AddSceneText(R"({"objects": []})", "Level");
    World::LoadScene("Level");
    WaitForLoad();
    EXPECT_TRUE(front->isLoaded);
    front->ShowFacebookInterstitial();
    EXPECT_TRUE(screen().Shows(AdvertSource::NetworkB));
}

struct LogCase {
    const char* name;
    std::function<void(NetworkBFront&)> act;  // after the request, before the wait
    std::vector<std::string> lines;
};

// A class of its own, so that the plain tests of NetworkBFront need no parameter.
class NetworkBLog : public NetworkBFront, public ::testing::WithParamInterface<LogCase> {};

TEST_P(NetworkBLog, TheInterstitialsCallbacksLogTheirTexts) {
    // The capture starts after SetUp, so lines logged while the front was created are not
    // compared.
    LogCapture log;
    if (GetParam().act) GetParam().act(*this);
    EXPECT_EQ(Lines(log), GetParam().lines);
}

// Brings an interstitial onto the screen without waiting for the load time. The frame after each
// step lets its callbacks run: the first must set isLoaded before the show, or the show would fall
// back to the video front.
void ShowLoaded(NetworkBFront& t) {
    MyFaceBookAdMannager::Instance->RequestFacebookInterstitial();
    t.services().simulatedNetworkB().CompletePendingLoads();
    t.Frames(1);
    MyFaceBookAdMannager::Instance->ShowFacebookInterstitial();
    t.Frames(1);
}

// Each case makes its own request, and its list is the complete log in order, so an extra line
// fails it too. The last two cases share their first two lines and then part: a close logs the
// click and the close and releases the advert once, while a destroyed screen logs that the game
// should resume and no close.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkBLog,
    ::testing::Values(LogCase{"Loaded",
                              [](NetworkBFront& t) {
                                  MyFaceBookAdMannager::Instance->RequestFacebookInterstitial();
                                  t.services().simulatedNetworkB().CompletePendingLoads();
                                  t.Frames(1);
                              },
                              {"Interstitial ad loaded."}},
                      LogCase{"Failed",
                              [](NetworkBFront& t) {
                                  t.services().ForceFill(false);
                                  MyFaceBookAdMannager::Instance->RequestFacebookInterstitial();
                                  t.services().simulatedNetworkB().CompletePendingLoads();
                                  t.Frames(1);
                              },
                              {"Interstitial ad failed to load with error: No Fill"}},
                      LogCase{"ShownClickedClosed",
                              [](NetworkBFront& t) {
                                  ShowLoaded(t);
                                  t.services().simulatedNetworkB().ClickInterstitial();
                                  t.services().simulatedNetworkB().CloseInterstitial();
                                  t.Frames(1);
                                  EXPECT_TRUE(MyFaceBookAdMannager::Instance->didClose);
                                  EXPECT_EQ(t.CallsStartingWith("netB#1.Release").size(), 1u);
                              },
                              {"Interstitial ad loaded.", "Interstitial ad logged impression.",
                               "Interstitial ad clicked.", "Interstitial ad did close."}},
                      LogCase{"ScreenDestroyedWithoutAClose",
                              [](NetworkBFront& t) {
                                  ShowLoaded(t);
                                  t.services().simulatedNetworkB().DestroyInterstitialScreen();
                                  t.Frames(1);
                                  EXPECT_FALSE(t.screen().showing());
                              },
                              {"Interstitial ad loaded.", "Interstitial ad logged impression.",
                               "Interstitial activity destroyed without being closed first.",
                               "Game should resume."}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace deepreef::testing

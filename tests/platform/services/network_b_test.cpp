// The simulated ad network B: callbacks on the main loop through the registered object only, in
// game time; released adverts go quiet; interstitials on the advert screen; banner bookkeeping.
#include <gtest/gtest.h>

#include "platform/device/device.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

class NetworkBService : public RuntimeFixture {
protected:
    // Runs before each test: it leaves one object in the scene for adverts to register with, and
    // sets the delay before any load is started.
    void SetUp() override {
        LoadSceneText(R"({"objects": [{"name": "Holder"}]})");
        holder = World::Find("Holder");
        network().settings().loadDelay = 0.5f;
    }
    SimulatedNetworkB& network() { return rt().services().simulatedNetworkB(); }
    AdvertScreen& screen() { return rt().services().screen(); }

    // The callbacks are matched by position: loaded, failed, impression, clicked, closed,
    // destroyed. All but the second have the same form, so swapping two would still compile and
    // merely write the wrong word in the journal.
    NetworkBInterstitialCallbacks Journaling() {
        return {[this] { journal.push_back("loaded"); },
                [this](const std::string& e) { journal.push_back("failed: " + e); },
                [this] { journal.push_back("impression"); },
                [this] { journal.push_back("clicked"); },
                [this] { journal.push_back("closed"); },
                [this] { journal.push_back("destroyed"); }};
    }

    // A plain pointer to the object in the scene. It must not be used once the object has been
    // destroyed, as one test does on purpose.
    SceneObject* holder = nullptr;
    std::vector<std::string> journal;
};

TEST_F(NetworkBService, CallbacksArriveAfterTheLoadDelayThroughTheRegisteredObject) {
    network().Initialize();
    auto ad = network().CreateInterstitial("p");
    ad->Register(*holder);
    ad->SetCallbacks(Journaling());
    ad->Load();
    // The 0.5 s delay has not run out after 29 frames and has after 31. Leaving frame 30 unchecked
    // keeps rounding of the frame times from deciding the result.
    Frames(29);
    EXPECT_TRUE(journal.empty());
    Frames(2);
    EXPECT_EQ(journal, std::vector<std::string>{"loaded"});
}

TEST_F(NetworkBService, WithoutALiveRegisteredObjectNothingIsDelivered) {
    network().Initialize();
    auto unregistered = network().CreateInterstitial("p");
    unregistered->SetCallbacks(Journaling());
    unregistered->Load();
    auto orphan = network().CreateInterstitial("p");
    orphan->Register(*holder);
    orphan->SetCallbacks(Journaling());
    orphan->Load();
    // Destroyed after Load but before the delay ends, so the object has to be checked at delivery;
    // a check made when loading would let the callback through.
    World::DestroyImmediate(holder);
    Frames(60);
    EXPECT_TRUE(journal.empty());
}

TEST_F(NetworkBService, FailuresCarryTheNetworksErrorText) {
    struct Case {
        bool initialise;
        bool online;
        bool fill;
        const char* expected;
    };
    // The case without initialising must come first, because Initialize stays in force for the
    // rest of the test and nothing undoes it. Each later case breaks one condition and keeps the
    // others good, so the expected text has a single cause.
    for (const Case& c : {Case{false, true, true, "failed: Network not initialized"},
                          Case{true, false, true, "failed: Network Error"},
                          Case{true, true, false, "failed: No Fill"}}) {
        if (c.initialise) network().Initialize();
        rt().device().SetOnline(c.online);
        network().fill().Force(c.fill);
        journal.clear();
        auto ad = network().CreateInterstitial("p");
        ad->Register(*holder);
        ad->SetCallbacks(Journaling());
        ad->Load();
        Frames(40);
        EXPECT_EQ(journal, std::vector<std::string>{c.expected});
    }
}

TEST_F(NetworkBService, AShownInterstitialLogsAnImpressionAndEndsByCloseClickOrDestroy) {
    network().Initialize();
    auto ad = network().CreateInterstitial("p");
    ad->Register(*holder);
    ad->SetCallbacks(Journaling());
    ad->Show();
    EXPECT_FALSE(screen().showing()) << "not loaded";
    ad->Load();
    EXPECT_EQ(network().CompletePendingLoads(), 1);
    // Completing the load makes it due; the callback, and with it the right to show, comes with
    // the next frame.
    Frames(1);
    ad->Show();
    ASSERT_TRUE(screen().Shows(AdvertSource::NetworkB));
    // A click leaves the interstitial on screen, so the Close touch still has something to act on.
    // Impression, clicked and closed all wait for the next frame and arrive there in the order
    // they happened.
    EXPECT_TRUE(network().ClickInterstitial());
    EXPECT_TRUE(screen().Touch(AdvertTouch::Close));
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded", "impression", "clicked", "closed"}));

    journal.clear();
    // The same advert is loaded and shown a second time. Its impression was already reported, so
    // the journal goes straight from loaded to destroyed, and destroyed takes the place of closed.
    ad->Load();
    network().CompletePendingLoads();
    Frames(1);
    ad->Show();
    EXPECT_TRUE(network().DestroyInterstitialScreen());
    EXPECT_FALSE(screen().showing());
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded", "destroyed"}))
        << "one impression per advert";
}

TEST_F(NetworkBService, ReleasedAdvertsGoQuiet) {
    network().Initialize();
    auto ad = network().CreateInterstitial("p");
    ad->Register(*holder);
    ad->SetCallbacks(Journaling());
    ad->Load();
    // Released while the load is still pending, so work already queued has to be dropped as well
    // as later calls such as Show.
    ad->Release();
    Frames(60);
    EXPECT_TRUE(journal.empty());
    ad->Show();
    EXPECT_FALSE(screen().showing());
}

TEST_F(NetworkBService, BannersShowAtTheirPlaceOnceLoadedAndCountUntilReleased) {
    network().Initialize();
    auto banner = network().CreateBanner("b", NetworkBBannerSize::Height50);
    banner->Register(*holder);
    int loaded = 0;
    banner->SetCallbacks({[&] { ++loaded; }, {}, {}, {}});
    // Showing before the load only sets the place: the banner appears there once loaded, without a
    // second Show.
    banner->Show(NetworkBPosition::Bottom);
    std::vector<BannerOnScreen> shown;
    network().VisibleBanners(shown);
    EXPECT_TRUE(shown.empty()) << "not loaded yet";
    banner->Load();
    Frames(31);
    EXPECT_EQ(loaded, 1);
    network().VisibleBanners(shown);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].anchor, BannerAnchor::Bottom);
    EXPECT_EQ(shown[0].height, 50);
    // This overload takes a vertical offset instead of a named position and moves the banner
    // already on screen, with no new load.
    banner->Show(100.0f);
    shown.clear();
    network().VisibleBanners(shown);
    EXPECT_EQ(shown[0].anchor, BannerAnchor::Offset);
    EXPECT_EQ(shown[0].yOffset, 100.0f);
    EXPECT_EQ(network().LiveBannerCount(), 1);
    banner->Release();
    // The count falls at Release although the test still holds the banner, so it follows the
    // release and not the lifetime of the handle.
    EXPECT_EQ(network().LiveBannerCount(), 0);
    shown.clear();
    network().VisibleBanners(shown);
    EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace deepreef::testing

// The simulated ad network A: its events are raised on a thread of its own, decided in game time,
// and delivered one at a time at a fixed point while the main loop waits, with the work their
// handlers post to the main loop run between events.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "platform/content/config.h"
#include "platform/device/device.h"
#include "platform/loop/time.h"
#include "platform/services/main_loop_queue.h"
#include "platform/services/service_call_log.h"
#include "platform/services/simulated_network_a.h"

namespace deepreef::testing {
namespace {

class NetworkAService : public ::testing::Test {
protected:
    // The network is built from the clock, device, screen and call log, and the first frame is
    // opened in the body, so loads made at the start of a test begin at time 0.
    NetworkAService()
        : device_(config_, std::make_unique<NoUrlOpener>()),
          network_(Settings(), clock_, device_, screen_, calls_) {
        clock_.BeginFrame(kDt);
    }

    static constexpr float kDt = 0.1f;

    // Static because the constructor calls it while the fixture's own fields are still being set
    // up. The delay of 0.5 s is five frames of kDt, which is where the Run(5) calls come from.
    static NetworkASettings Settings() {
        NetworkASettings s;
        s.interstitialUnit = "unit-i";
        s.bannerUnit = "unit-b";
        s.testInterstitialUnit = "test-i";
        s.testBannerUnit = "test-b";
        s.loadDelay = 0.5f;
        return s;
    }

    // Time moves on before delivery, so after Run(n) everything due up to n * 0.1 s later has been
    // handled. The callback given to DeliverDue is what lets posted work run between two events;
    // without it the queue would never be emptied.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            clock_.BeginFrame(kDt);
            network_.DeliverDue(clock_.time(), [this] { queue_.RunPosted(); });
        }
    }

    // A handler that, like a front's, only posts to the main loop what it does.
    AdEventHandler Posting(std::string what) {
        // The handler takes its own copy of the text, since it runs long after Posting has
        // returned. Comparing thread ids adds 1 to the counter for each event raised away from the
        // main thread. The journal is touched just by the posted work, so it needs no lock.
        return [this, what](const AdSender&, const AdEventArgs&) {
            raisedOff_ += std::this_thread::get_id() != mainThread_;
            queue_.Post([this, what] { journal_.push_back(what); });
        };
    }

    // Fields are built in this order whatever the initialiser list says. Those the network's
    // constructor takes must stay above network_, and config_ above device_.
    Config config_;
    Clock clock_;
    DeviceState device_;
    AdvertScreen screen_;
    ServiceCallLog calls_;
    MainLoopQueue queue_;
    SimulatedNetworkA network_;
    std::vector<std::string> journal_;
    // Atomic because handlers add to it on the network's thread while the tests read it on their
    // own.
    std::atomic<int> raisedOff_{0};
    // Taken while the fixture is constructed, which happens on the thread that runs the test body.
    std::thread::id mainThread_ = std::this_thread::get_id();
};

TEST_F(NetworkAService, EventsAreRaisedOffTheMainLoopAndDeliveredAtTheFixedPoint) {
    auto ad = network_.CreateInterstitial("unit-i");
    ad->Subscribe(AdEventKind::Loaded, "loaded", Posting("loaded"));
    ad->Load({});
    Run(4);  // 0.4 s
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_TRUE(journal_.empty());
    // The load began at time 0 with a delay of 0.5 s, so this fifth frame is the first in which it
    // is due.
    Run(1);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(journal_, std::vector<std::string>{"loaded"}) << "delivered before the point returns";
    EXPECT_EQ(raisedOff_.load(), 1) << "raised on the network's own thread";
}

TEST_F(NetworkAService, WorkPostedByOneEventRunsBeforeTheNextEventIsRaised) {
    auto ad = network_.CreateInterstitial("unit-i");
    // Leaving the game removes the close handler on the main loop; the close that follows the
    // return to the game must then find it gone.
    ad->Subscribe(AdEventKind::LeftApplication, "left", [&](const AdSender&, const AdEventArgs&) {
        // Leaving makes both the left and the closed event due in the same frame. The removal
        // posted here has to run before the second is raised; if posted work waited until all
        // events were out, the journal would read left, closed.
        queue_.Post([&] {
            journal_.push_back("left");
            // The key given at Subscribe picks the handler to remove, so the two strings must
            // match.
            ad->Unsubscribe(AdEventKind::Closed, "closed");
        });
    });
    ad->Subscribe(AdEventKind::Closed, "closed", Posting("closed"));
    ad->Load({});
    Run(5);
    ad->Show();
    ASSERT_TRUE(screen_.Shows(AdvertSource::NetworkA));
    ASSERT_TRUE(network_.LeaveThroughInterstitial());
    // Leaving through the interstitial also takes it off the screen at once, before its events are
    // delivered.
    EXPECT_FALSE(screen_.showing());
    Run(1);
    EXPECT_EQ(journal_, std::vector<std::string>{"left"});
}

TEST_F(NetworkAService, AnInterstitialShowsOncePerLoadAndClosesOnTouch) {
    auto ad = network_.CreateInterstitial("unit-i");
    ad->Subscribe(AdEventKind::Closed, "closed", Posting("closed"));
    ad->Show();
    EXPECT_FALSE(screen_.showing()) << "nothing loaded";
    ad->Load({});
    Run(5);
    ad->Show();
    ASSERT_TRUE(screen_.Shows(AdvertSource::NetworkA));
    EXPECT_EQ(screen_.current()->placement, "unit-i");
    EXPECT_FALSE(ad->IsLoaded()) << "spent by the show";
    EXPECT_TRUE(screen_.Touch(AdvertTouch::Close));
    EXPECT_FALSE(screen_.showing());
    Run(1);
    EXPECT_EQ(journal_, std::vector<std::string>{"closed"});
    // The earlier load was used up by the first show, so a second show without a new load puts
    // nothing on screen.
    ad->Show();
    EXPECT_FALSE(screen_.showing());
}

TEST_F(NetworkAService, LoadsFindNothingOfflineOrWithoutFill) {
    device_.SetOnline(false);
    auto offline = network_.CreateInterstitial("unit-i");
    // The network is reachable again before any time passes, yet this load still finds nothing:
    // reachability is judged when Load is called, not when the delay ends.
    offline->Load({});
    device_.SetOnline(true);
    network_.fill().Force(false);
    auto unfilled = network_.CreateInterstitial("unit-i");
    unfilled->Load({});
    // Two seconds, four times the load delay, so a load that was merely late would have shown up
    // by now.
    Run(20);
    EXPECT_FALSE(offline->IsLoaded());
    EXPECT_FALSE(unfilled->IsLoaded());
    const auto calls = calls_.Texts();
    // Adverts are numbered in the order they are created, so #1 is the offline one and #2 the
    // unfilled one.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "netA#1.Load: offline"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "netA#2.Load: no fill"), calls.end());
}

TEST_F(NetworkAService, CompletingPendingLoadsMakesThemDueNow) {
    auto ad = network_.CreateInterstitial("unit-i");
    ad->Load({});
    // The return value counts the loads brought forward. They become due but are not delivered
    // yet, which is why one more frame is needed; that frame is at 0.1 s instead of 0.5 s.
    EXPECT_EQ(network_.CompletePendingLoads(), 1);
    Run(1);
    EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(NetworkAService, BannersShowWhenLoadedUnlessHiddenAndDestroyedOnesStaySilent) {
    auto small =
        network_.CreateBanner("unit-b", NetworkABannerSize::SmartBanner, NetworkAPosition::Top);
    auto large = network_.CreateBanner("unit-b", NetworkABannerSize::MediumRectangle,
                                       NetworkAPosition::BottomLeft);
    small->Subscribe(AdEventKind::Loaded, "small", Posting("small loaded"));
    large->Subscribe(AdEventKind::Loaded, "large", Posting("large loaded"));
    small->Load({});
    large->Load({});
    // Hidden while its load is still pending: the load goes on and raises its event, as the
    // journal shows at the end, but the banner stays out of the visible list until Show.
    large->Hide();
    Run(5);
    std::vector<BannerOnScreen> banners;
    network_.VisibleBanners(banners);
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].anchor, BannerAnchor::Top);
    EXPECT_EQ(banners[0].width, 0) << "a smart banner spans the screen";
    large->Show();
    // Emptied before each new query so that the size below counts the banners of that query alone.
    banners.clear();
    network_.VisibleBanners(banners);
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_EQ(banners[1].anchor, BannerAnchor::BottomLeft);
    EXPECT_EQ(banners[1].width, 300);
    EXPECT_EQ(banners[1].height, 250);

    small->Destroy();
    // A load on a destroyed banner must do nothing. Ten frames are twice the delay, so an event
    // from it would have reached the journal, and the one banner left is the large one.
    small->Load({});
    Run(10);
    banners.clear();
    network_.VisibleBanners(banners);
    EXPECT_EQ(banners.size(), 1u);
    EXPECT_EQ(journal_, (std::vector<std::string>{"small loaded", "large loaded"}));
}

TEST_F(NetworkAService, LeavingThroughABannerRaisesItsLeftEvent) {
    auto small =
        network_.CreateBanner("unit-b", NetworkABannerSize::SmartBanner, NetworkAPosition::Top);
    small->Subscribe(AdEventKind::LeftApplication, "left", Posting("left"));
    EXPECT_FALSE(network_.LeaveThroughBanner(NetworkABannerSize::SmartBanner)) << "not loaded yet";
    small->Load({});
    Run(5);
    // The size has to match a banner that is on screen; the smart banner is loaded, but no
    // rectangle exists.
    EXPECT_FALSE(network_.LeaveThroughBanner(NetworkABannerSize::MediumRectangle));
    EXPECT_TRUE(network_.LeaveThroughBanner(NetworkABannerSize::SmartBanner));
    Run(1);
    EXPECT_EQ(journal_, std::vector<std::string>{"left"});
}

TEST_F(NetworkAService, ACallBackIntoTheNetworkFromItsThreadIsCountedAndRefused) {
    auto ad = network_.CreateInterstitial("unit-i");
    // A handler that requests again directly, as a front must not.
    ad->Subscribe(AdEventKind::Loaded, "reload",
                  [&](const AdSender&, const AdEventArgs&) { ad->Load({}); });
    ad->Load({});
    Run(5);
    EXPECT_EQ(network_.offMainLoopCalls(), 1);
    Run(10);
    EXPECT_EQ(network_.offMainLoopCalls(), 1) << "the refused load never completed";
}

TEST_F(NetworkAService, ARefusedRequestThrows) {
    // Settings can be changed after construction. A non-empty requestError makes both kinds of
    // create call throw instead of returning an advert.
    network_.settings().requestError = "request refused";
    EXPECT_THROW(network_.CreateInterstitial("unit-i"), std::runtime_error);
    EXPECT_THROW(
        network_.CreateBanner("unit-b", NetworkABannerSize::SmartBanner, NetworkAPosition::Top),
        std::runtime_error);
}

// Twenty loads start in each of ten frames, from 0.0 s to 0.9 s, so they fall due from 0.5 s to
// 1.4 s. The first batches are thus delivered while later ones are still being created, and loads
// within a batch tie and must keep their order of creation.
TEST_F(NetworkAService, ManyEventsArriveInGameTimeOrderAndEachExactlyOnce) {
    std::vector<std::shared_ptr<NetworkAInterstitial>> ads;
    for (int i = 0; i < 200; ++i) {
        ads.push_back(network_.CreateInterstitial("unit-i"));
        ads.back()->Subscribe(AdEventKind::Loaded, "loaded", Posting(std::to_string(i)));
        ads.back()->Load({});
        if (i % 20 == 19) Run(1);  // loads started in later frames finish later
    }
    Run(20);
    // An ASSERT, because the loop below indexes 200 entries and would read past the end of a
    // shorter journal.
    ASSERT_EQ(journal_.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(journal_[static_cast<std::size_t>(i)], std::to_string(i));
    EXPECT_EQ(raisedOff_.load(), 200);
}

}  // namespace
}  // namespace deepreef::testing

// The simulated rewarded-video service: readiness (set-up, reachability, load delay, fill),
// content kinds, the advert on screen and how touches and scripts end it, and the finish callback
// delivered once, on the main loop, at the services' point of the frame.
#include <gtest/gtest.h>

#include "platform/content/config.h"
#include "platform/device/device.h"
#include "platform/loop/time.h"
#include "platform/services/service_call_log.h"
#include "platform/services/services.h"
#include "platform/services/services_test_content.h"
#include "platform/services/simulated_video.h"

namespace deepreef::testing {
namespace {

class VideoService : public ::testing::Test {
protected:
    VideoService()
        : device_(config_, std::make_unique<NoUrlOpener>()),
          video_(Settings(), clock_, device_, screen_, calls_) {
        clock_.BeginFrame(kDt);
    }

    static constexpr float kDt = 0.1f;

    // Static because the constructor needs it before the fixture is complete. The delay of 1.0 s
    // is ten frames of kDt. The third value of a placement says whether it can be skipped, and the
    // fourth is its countdown in seconds, so 5 means fifty frames.
    static VideoSettings Settings() {
        VideoSettings s;
        s.gameId = "game";
        s.loadDelay = 1.0f;
        s.placements = {{"video", ContentKind::Showable, true, 5},
                        {"rewardedVideo", ContentKind::Showable, false, 5}};
        return s;
    }

    // Frames of 0.1 s, each delivering what is due at its start, as the runtime does.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            clock_.BeginFrame(kDt);
            video_.DeliverDue(clock_.time());
        }
    }

    // Callers should make sure the placement is ready: a failed ASSERT leaves just this helper,
    // and the test goes on. Results are kept as integers so that a value without a name, such as
    // the 7 sent by one test, can be compared too.
    void ShowRewarded() {
        auto content = video_.GetPlacementContent("rewardedVideo");
        ASSERT_TRUE(content.has_value());
        video_.Show(*content, {[this](ShowResult r) { results_.push_back(static_cast<int>(r)); },
                               [this] { ++starts_; }});
    }

    // Fields are built in this order, so those passed to the service's constructor must stay above
    // video_.
    Config config_;
    Clock clock_;
    DeviceState device_;
    AdvertScreen screen_;
    ServiceCallLog calls_;
    SimulatedVideo video_;
    std::vector<int> results_;
    int starts_ = 0;
};

TEST_F(VideoService, PlacementsBecomeReadyALoadDelayAfterSetUp) {
    EXPECT_FALSE(video_.IsReady("video")) << "not initialised";
    video_.Initialize("game", true);
    EXPECT_TRUE(video_.IsInitialized());
    EXPECT_TRUE(video_.testMode());
    // Set-up happened at time 0, so the placements are still loading at 0.9 s and ready at 1.0 s.
    Run(9);  // 0.9 s
    EXPECT_FALSE(video_.IsReady("video"));
    Run(1);
    EXPECT_TRUE(video_.IsReady("video"));
    EXPECT_TRUE(video_.IsReady("rewardedVideo"));
    // An unknown placement is just not ready; asking for it is no error.
    EXPECT_FALSE(video_.IsReady("noSuchPlacement"));
}

TEST_F(VideoService, ReadinessFollowsReachability) {
    video_.Initialize("game", false);
    Run(10);
    device_.SetOnline(false);
    EXPECT_FALSE(video_.IsReady("video"));
    EXPECT_FALSE(video_.GetPlacementContent("video").has_value());
    // No frame runs after this, so readiness returns at once: going offline hides a finished load
    // but does not discard it.
    device_.SetOnline(true);
    EXPECT_TRUE(video_.IsReady("video"));
}

TEST_F(VideoService, LoadsWhileOfflineTryAgainUntilOnline) {
    device_.SetOnline(false);
    video_.Initialize("game", false);
    // Three load delays pass offline, so several attempts have failed. Coming online does not
    // complete one by itself; the next attempt has to run its course, which it does within the 11
    // frames below.
    Run(30);
    device_.SetOnline(true);
    EXPECT_FALSE(video_.IsReady("video")) << "the failed loads found nothing";
    Run(11);
    EXPECT_TRUE(video_.IsReady("video"));
}

TEST_F(VideoService, WithoutFillNothingBecomesReady) {
    video_.fill().Force(false);
    video_.Initialize("game", false);
    Run(50);
    EXPECT_FALSE(video_.IsReady("video"));
    // Neither set-up nor a request is repeated here: the service keeps trying by itself, and the
    // next attempt that is filled makes the placement ready.
    video_.fill().Force(true);
    Run(11);
    EXPECT_TRUE(video_.IsReady("video"));
}

TEST_F(VideoService, ContentIsNoneShowableOrOfAnotherKind) {
    // Changed before Initialize, so the loads already use the new kinds. Index 0 is the placement
    // video and index 1 rewardedVideo.
    video_.settings().placements[0].content = ContentKind::Other;
    video_.settings().placements[1].content = std::nullopt;
    video_.Initialize("game", false);
    Run(10);
    ASSERT_TRUE(video_.IsReady("video"));
    const auto other = video_.GetPlacementContent("video");
    ASSERT_TRUE(other.has_value());
    EXPECT_FALSE(other->IsShowableAd());
    // Ready does not promise content: this placement has loaded but has none, so a caller must
    // check both.
    EXPECT_TRUE(video_.IsReady("rewardedVideo"));
    EXPECT_FALSE(video_.GetPlacementContent("rewardedVideo").has_value());
}

TEST_F(VideoService, FinishIsDeliveredOnceAtTheNextServicesPoint) {
    video_.Initialize("game", false);
    Run(10);
    ShowRewarded();
    ASSERT_TRUE(screen_.Shows(AdvertSource::RewardedVideo));
    EXPECT_EQ(screen_.current()->placement, "rewardedVideo");
    EXPECT_FALSE(screen_.current()->skippable);
    EXPECT_FALSE(video_.IsReady("rewardedVideo")) << "showing";
    // The start callback waits for a delivery too, just like the finish.
    Run(1);
    EXPECT_EQ(starts_, 1);

    // Ending takes the advert off the screen immediately but only queues the callback, so code
    // that ends an advert never has its finish handler run underneath it.
    ASSERT_TRUE(video_.EndAdvert(static_cast<int>(ShowResult::Finished)));
    EXPECT_TRUE(results_.empty()) << "never from inside the command that ends the advert";
    EXPECT_FALSE(screen_.showing());
    Run(1);
    // The 2 is the numeric value of ShowResult::Finished.
    EXPECT_EQ(results_, std::vector<int>{2});
    EXPECT_FALSE(video_.EndAdvert(static_cast<int>(ShowResult::Finished))) << "nothing on screen";
    // Two seconds are enough for the one-second reload, and for a second finish callback to turn
    // up if one had been queued by mistake.
    Run(20);
    EXPECT_EQ(results_.size(), 1u);
    EXPECT_TRUE(video_.IsReady("rewardedVideo")) << "loaded again after the show";
}

TEST_F(VideoService, TouchesEndTheVideoAsTheOverlayOffersThem) {
    video_.Initialize("game", false);
    Run(10);
    ShowRewarded();
    // Touch returns true even when nothing happens: the advert takes the touch, so it does not
    // reach what lies behind it.
    EXPECT_TRUE(screen_.Touch(AdvertTouch::Skip));
    EXPECT_TRUE(screen_.Touch(AdvertTouch::Advert));
    EXPECT_TRUE(screen_.showing()) << "no skip control on a rewarded video; a tap does not end it";
    // The countdown of 5 s has hardly begun, so closing counts as Skipped. The same touch after
    // the countdown gives Finished, as the second half of this test shows.
    EXPECT_TRUE(screen_.Touch(AdvertTouch::Close));
    EXPECT_FALSE(screen_.showing()) << "closed early";
    Run(1);
    EXPECT_EQ(results_, std::vector<int>{static_cast<int>(ShowResult::Skipped)});
    results_.clear();

    Run(20);
    ASSERT_TRUE(video_.IsReady("rewardedVideo")) << "loaded again after the early close";
    ShowRewarded();
    // After 49 frames 4.9 s of the 5 s are gone, and the 50th brings the countdown to zero. That
    // makes the next Close a completed view.
    Run(49);
    EXPECT_GT(screen_.CountdownLeft(clock_.time()), 0.0f);
    Run(1);
    EXPECT_EQ(screen_.CountdownLeft(clock_.time()), 0.0f);
    screen_.Touch(AdvertTouch::Close);
    Run(1);
    EXPECT_EQ(results_, std::vector<int>{static_cast<int>(ShowResult::Finished)});

    // The skippable placement can be skipped at once.
    auto video = video_.GetPlacementContent("video");
    ASSERT_TRUE(video.has_value());
    video_.Show(*video, {[this](ShowResult r) { results_.push_back(static_cast<int>(r)); }, {}});
    EXPECT_TRUE(screen_.current()->skippable);
    screen_.Touch(AdvertTouch::Skip);
    Run(1);
    // Looks at the last entry because the Finished result from the step before is still in the
    // list.
    EXPECT_EQ(results_.back(), static_cast<int>(ShowResult::Skipped));
}

TEST_F(VideoService, AShowWhileAnotherAdvertIsOnScreenFails) {
    video_.Initialize("game", false);
    Run(10);
    ShowRewarded();
    auto video = video_.GetPlacementContent("video");
    ASSERT_TRUE(video.has_value());
    video_.Show(*video,
                {[this](ShowResult r) { results_.push_back(10 + static_cast<int>(r)); }, {}});
    Run(1);
    EXPECT_EQ(results_, std::vector<int>{10});
    // The refused show must leave the first advert on screen and its callback unused.
    EXPECT_EQ(screen_.current()->placement, "rewardedVideo");
}

TEST_F(VideoService, AnyValueTheWireCarriesReachesTheCallback) {
    video_.Initialize("game", false);
    Run(10);
    ShowRewarded();
    // EndAdvert takes a plain integer and passes it on unchecked, so a handler has to cope with
    // values other than the named results.
    video_.EndAdvert(7);
    Run(1);
    EXPECT_EQ(results_, std::vector<int>{7});
}

TEST_F(VideoService, InitialisationFailsWithTheConfiguredError) {
    // A non-empty initError makes Initialize throw, and the service must then still count as not
    // set up.
    video_.settings().initError = "set-up refused";
    EXPECT_THROW(video_.Initialize("game", false), std::runtime_error);
    EXPECT_FALSE(video_.IsInitialized());
}

TEST(ServiceSettings, TestModesAreReadFromTheConfigFile) {
    // Both values are tried, so the test cannot pass merely because the shipped settings already
    // hold the expected one.
    for (const bool on : {false, true}) {
        const std::string flag = on ? "true" : "false";
        // The flag is spliced in between raw string pieces, giving one object with the same
        // testMode under video and networkA.
        ServiceSession s(R"({"services": {"video": {"testMode": )" + flag +
                         R"(}, "networkA": {"testMode": )" + flag + "}}}");
        EXPECT_EQ(s.rt().services().simulatedVideo().settings().testMode, on);
        EXPECT_EQ(s.rt().services().simulatedNetworkA().settings().testMode, on);
    }
}

TEST(VideoServiceInRuntime, FinishRunsBeforeTheFrameUpdatesAndAfterTheScript) {
    ServiceSession s;
    SimulatedVideo& video = s.rt().services().simulatedVideo();
    video.settings().loadDelay = 0;
    video.Initialize("game", false);
    // With no load delay the placements are ready after these frames, so content can be asked for
    // straight away.
    s.session().RunFrames(2);
    std::vector<std::uint64_t> finishedInFrame;
    auto content = video.GetPlacementContent("rewardedVideo");
    ASSERT_TRUE(content.has_value());
    video.Show(*content, {[&](ShowResult) { finishedInFrame.push_back(Time::frameCount()); }, {}});
    // Read before the command, and Do runs exactly one frame, so the callback has to see this
    // number plus one. A finish held over to a later frame would leave the list empty when it is
    // checked.
    const std::uint64_t frame = s.rt().clock().frameCount();
    s.Do("video finish");
    EXPECT_EQ(finishedInFrame, std::vector<std::uint64_t>{frame + 1})
        << "the script ends it in the input phase; the finish follows in the same frame";
}

}  // namespace
}  // namespace deepreef::testing

// The services' script commands and run-report sections, and the fill policy they steer.
#include <gtest/gtest.h>

#include "platform/services/fill_policy.h"
#include "platform/services/services.h"
#include "platform/services/services_test_content.h"

namespace deepreef::testing {
namespace {

TEST(FillPolicy, SpreadsItsRateEvenlyOverLoads) {
    struct Case {
        double rate;
        const char* pattern;  // '1' a load that fills
    };
    for (const Case& c : {Case{1.0, "11111111"}, Case{0.0, "00000000"}, Case{0.5, "01010101"},
                          Case{0.25, "00010001"}, Case{2.0, "11111111"}, Case{-1.0, "00000000"}}) {
        FillPolicy fill(c.rate);
        std::string seen;
        // Each call moves the pattern on by one load, so asking twice for the same load would
        // shift the rest.
        for (int i = 0; i < 8; ++i) seen += fill.NextLoadFills() ? '1' : '0';
        EXPECT_EQ(seen, c.pattern) << "rate " << c.rate;
    }
    FillPolicy forced(0.0);
    forced.Force(true);
    EXPECT_TRUE(forced.NextLoadFills());
    // Forcing overrides the rate until nullopt hands the decision back to it; here the rate of 0.0
    // then refuses.
    forced.Force(std::nullopt);
    EXPECT_FALSE(forced.NextLoadFills());
}

TEST(ServiceScript, VideoCommandsEndTheVideoOnScreen) {
    // With no load delay, a placement is ready again after a single frame instead of after the
    // shipped wait.
    ServiceSession s(R"({"services": {"video": {"loadDelay": 0}}})");
    SimulatedVideo& video = s.rt().services().simulatedVideo();
    video.Initialize("game", false);
    s.session().RunFrames(1);
    std::vector<ShowResult> results;
    for (const char* verb : {"finish", "skip", "fail"}) {
        auto content = video.GetPlacementContent("video");
        ASSERT_TRUE(content.has_value());
        video.Show(*content, {[&](ShowResult r) { results.push_back(r); }, {}});
        // The command ends the advert, and the frame that Do runs also delivers the callback, so
        // one result is added per pass and the results follow the order of the verbs.
        s.Do(std::string("video ") + verb);
        s.session().RunFrames(1);  // the placement loads again
    }
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Finished, ShowResult::Skipped,
                                                ShowResult::Failed}));
    LogCapture log;
    // Nothing is showing now. The command itself is well formed, so Do still succeeds, and what is
    // left is a warning in the log.
    s.Do("video finish");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    // Searched for inside the line because the text before the colon is not part of this check.
    EXPECT_NE(log.lines()[0].text.find(": video finish finds nothing to act on"),
              std::string::npos);
}

TEST(ServiceScript, FillCommandsSteerEveryNetwork) {
    ServiceSession s;
    Services& services = s.rt().services();
    // One command must reach the policies of all three simulated services; each is asked for a
    // single load.
    s.Do("ads fill off");
    EXPECT_FALSE(services.simulatedVideo().fill().NextLoadFills());
    EXPECT_FALSE(services.simulatedNetworkA().fill().NextLoadFills());
    EXPECT_FALSE(services.simulatedNetworkB().fill().NextLoadFills());
    s.Do("ads fill on");
    EXPECT_TRUE(services.simulatedNetworkA().fill().NextLoadFills());
}

TEST(ServiceScript, BadArgumentsAreRefusedWhenTheScriptIsRead) {
    ServiceSession s;
    // These cover an unknown word, a missing argument and an unknown last argument. Command has to
    // return false by itself, since no frame is run here.
    for (const char* bad : {"video win", "ads fill", "ads fill maybe", "net-a open", "net-b shut",
                            "advert poke", "net-a banner-leave tall"}) {
        EXPECT_FALSE(s.session().Command(bad)) << bad;
    }
    // Read after the loop, whose last command is a net-a one, so its usage text must be in the
    // error. Keep a net-a command last when adding to the list.
    EXPECT_NE(s.session().error().find("net-a takes loaded|close|leave|banner-leave smart|"
                                       "banner-leave rectangle"),
              std::string::npos)
        << s.session().error();
}

TEST(ServiceScript, NetworkCommandsDriveTheirNetworks) {
    // The delay of 30 s is far longer than the few frames run here, so the advert can be loaded
    // only because the command brings the load forward.
    ServiceSession s(R"({"services": {"networkA": {"loadDelay": 30}}})");
    SimulatedNetworkA& a = s.rt().services().simulatedNetworkA();
    auto ad = a.CreateInterstitial("unit");
    ad->Load({});
    s.Do("net-a loaded");
    EXPECT_TRUE(ad->IsLoaded()) << "30 s early";
    ad->Show();
    s.Do("net-a close");
    EXPECT_FALSE(s.rt().services().screen().showing());
    // The changed setting applies to the next Load, which is then due in the very next frame.
    a.settings().loadDelay = 0;
    ad->Load({});
    s.session().RunFrames(1);
    ad->Show();
    s.Do("advert tap");  // the window's touch on the advert: leaves the game through it
    const auto calls = s.rt().services().calls().Texts();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "netA#1 followed out of the game"),
              calls.end());
}

TEST(ServiceScript, ReportsHoldTheServiceSections) {
    ServiceSession s;
    s.rt().services().analytics().CustomEvent("ModeSelect", {{"", 1}});
    // The event and this call are the two entries expected in the call log, in this order, so
    // another logged call before the report would break the checks below.
    s.rt().services().simulatedNetworkB().Initialize();
    s.session().RunFrames(1);
    const auto report = s.Report();
    EXPECT_EQ(report["analytics"],
              nlohmann::json::parse(R"([{"name": "ModeSelect", "parameters": {"": 1}}])"));
    ASSERT_EQ(report["service_calls"].size(), 2u);
    // The parameter's name is empty, and the log prints it as a pair of quotes so that it stays
    // visible.
    EXPECT_EQ(report["service_calls"][0]["call"], "analytics.Send(ModeSelect, \"\": 1)");
    EXPECT_EQ(report["service_calls"][1]["call"], "netB.Initialize");
    // With nothing on screen the report holds null for the advert and an empty list for the
    // banners.
    EXPECT_TRUE(report["advert_screen"]["advert"].is_null());
    EXPECT_TRUE(report["advert_screen"]["banners"].empty());
}

}  // namespace
}  // namespace deepreef::testing

// Device services: reachability from the settings and the script, opening web addresses only
// through the opener (never a shell), the screen command and its notices, quitting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/config.h"
#include "platform/device/device.h"
#include "platform/device/screen.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"
#include "platform/services/services_test_content.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

// Keeps exactly what it is handed.
class CapturingOpener final : public UrlOpener {
public:
    explicit CapturingOpener(std::vector<std::string>& seen) : seen_(seen) {}
    void Open(const std::string& url) override { seen_.push_back(url); }

private:
    // Borrowed from the test, because the opener itself is handed over to the device and the test
    // could not read a list stored inside it. The list must still exist whenever Open is called.
    std::vector<std::string>& seen_;
};

// Builds a device from settings text, with an opener that opens nothing until a test replaces it.
// Text that fails to load is recorded as a test failure, but a device is still returned. The
// Config is local and gone after the return, so the device cannot go on reading from it.
DeviceState DeviceWith(const std::string& settings) {
    Config config;
    EXPECT_TRUE(config.LoadText(settings, "test")) << settings;
    return DeviceState(config, std::make_unique<NoUrlOpener>());
}

TEST(DeviceReachability, StartsFromTheSettings) {
    struct Case {
        const char* settings;
        InternetReachability expected;
        const char* error;  // "" for none
    };
    // The numbers 0, 1 and 2 choose the three states, and a missing setting quietly gives the
    // local network. Both 7, which is out of range, and 1.5, which is not a whole number, fall
    // back to that same state but must also log an error quoting the value.
    const Case cases[] = {
        {R"({"device": {"reachability": 0}})", InternetReachability::NotReachable, ""},
        {R"({"device": {"reachability": 1}})", InternetReachability::ViaCarrierData, ""},
        {R"({"device": {"reachability": 2}})", InternetReachability::ViaLocalNetwork, ""},
        {R"({})", InternetReachability::ViaLocalNetwork, ""},
        {R"({"device": {"reachability": 7}})", InternetReachability::ViaLocalNetwork,
         R"(config: "device.reachability" is 7; it must be 0 (none), 1 (carrier data) or 2 (local network); using 2)"},
        {R"({"device": {"reachability": 1.5}})", InternetReachability::ViaLocalNetwork,
         R"(config: "device.reachability" is 1.5; it must be 0 (none), 1 (carrier data) or 2 (local network); using 2)"},
    };
    for (const Case& c : cases) {
        // Opened before the device is built, since the settings are judged during construction,
        // and opened anew for each row so that lines from an earlier row cannot count.
        LogCapture log;
        const DeviceState device = DeviceWith(c.settings);
        EXPECT_EQ(device.reachability(), c.expected) << c.settings;
        // An empty string starts with its terminator, which marks a row without an error. Such a
        // row must log nothing at all, not merely lack one particular message.
        if (*c.error == '\0') {
            EXPECT_TRUE(log.lines().empty()) << c.settings;
        } else {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.settings;
        }
    }
}

TEST(DeviceReachability, OnlineAgainRestoresTheConfiguredConnection) {
    // Carrier data is configured because it differs from the default: if going online simply chose
    // the local network, the last check here would notice.
    DeviceState carrier = DeviceWith(R"({"device": {"reachability": 1}})");
    carrier.SetOnline(false);
    EXPECT_EQ(carrier.reachability(), InternetReachability::NotReachable);
    EXPECT_FALSE(carrier.online());
    carrier.SetOnline(true);
    EXPECT_EQ(carrier.reachability(), InternetReachability::ViaCarrierData);

    // Configured offline: "online on" still needs some connection.
    DeviceState offline = DeviceWith(R"({"device": {"reachability": 0}})");
    // There is no configured connection to return to, as the setting is 0, so going online falls
    // back to the local network.
    offline.SetOnline(true);
    EXPECT_EQ(offline.reachability(), InternetReachability::ViaLocalNetwork);
}

TEST(DeviceReachability, FollowsTheScript) {
    ServiceSession s;
    EXPECT_EQ(Device::internetReachability(), InternetReachability::ViaLocalNetwork);
    s.Do("online off");
    EXPECT_EQ(Device::internetReachability(), InternetReachability::NotReachable);
    // The report uses the same numbers as the setting, with 0 for no connection.
    EXPECT_EQ(s.Report()["device"]["reachability"], 0);
    s.Do("online on");
    EXPECT_EQ(Device::internetReachability(), InternetReachability::ViaLocalNetwork);
    // Uses Command instead of Do because this line is meant to fail: it returns false and leaves
    // the reason in error().
    EXPECT_FALSE(s.session().Command("online maybe"));
    EXPECT_NE(s.session().error().find("must be on or off"), std::string::npos);
}

TEST(DeviceOpenUrl, HandsTheExactTextToTheOpenerWithoutAShell) {
    DeviceState device = DeviceWith("{}");
    std::vector<std::string> seen;
    device.SetUrlOpener(std::make_unique<CapturingOpener>(seen));
    const std::string hostile =
        R"(https://x.example/a?b=1&c=2;rm -rf ~ | cat /etc/passwd `id` $(whoami) "q" 'q' > /tmp/o < /dev/null \ *)";
    device.OpenUrl(hostile);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], hostile);
    EXPECT_EQ(device.openedUrls(), std::vector<std::string>{hostile});
}

TEST(DeviceOpenUrl, AnEmptyAddressIsLoggedAndIgnored) {
    DeviceState device = DeviceWith("{}");
    std::vector<std::string> seen;
    device.SetUrlOpener(std::make_unique<CapturingOpener>(seen));
    LogCapture log;
    // An empty address has a message of its own, different from the refusal other addresses get,
    // and reaches neither the opener nor the list of opened addresses.
    device.OpenUrl("");
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(device.openedUrls().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "device: asked to open an empty web address; nothing is opened"));
}

TEST(DeviceOpenUrl, OnlyWebAddressesAreOpenedAndTheRestAreRefusedWithALogLine) {
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"https://apps.example.com/one", true},
        {"http://apps.example.com/two", true},
        {"HTTPS://apps.example.com/three", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-a /bin/sh", false},
        {"--new-window https://x.example", false},
        {"ftp://files.example.com", false},
        {"mailto:someone@example.com", false},
        {"https:", false},
        {"https://", false},
        {"http:/one-slash.example", false},
        {"https://x.example/\nline", false},
        {std::string("https://x.example/") + '\x7f', false},
        {"apps.example.com", false},
    };
    for (const Case& c : cases) {
        // A new device and list for each row keep the counts below at 0 or 1.
        DeviceState device = DeviceWith("{}");
        std::vector<std::string> seen;
        device.SetUrlOpener(std::make_unique<CapturingOpener>(seen));
        LogCapture log;
        device.OpenUrl(c.url);
        // Tests the check by itself as well as through OpenUrl, so the two cannot come to disagree
        // unnoticed.
        EXPECT_EQ(IsWebAddress(c.url), c.opened) << c.url;
        EXPECT_EQ(seen.size(), c.opened ? 1u : 0u) << c.url;
        EXPECT_EQ(device.openedUrls().size(), c.opened ? 1u : 0u) << c.url;
        const std::string refusal = "device: refused to open \"" + c.url +
                                    "\": only http:// and https:// addresses are opened";
        // Works both ways: a refused address must log this line, and an opened one must not.
        EXPECT_EQ(log.Contains(LogLevel::Error, refusal), !c.opened) << c.url;
    }
}

TEST(DeviceOpenUrl, HeadlessRunsRecordTheAddressesInTheReport) {
    ServiceSession s;
    // Goes through the static Device call that game code uses, so the address has to reach the
    // device of the running session and, from there, its report. The report lists addresses in the
    // order they were opened.
    Device::OpenUrl("https://apps.example.com/one");
    Device::OpenUrl("https://apps.example.com/two?x=1&y=2");
    const auto report = s.Report();
    EXPECT_EQ(report["opened_urls"],
              nlohmann::json::array(
                  {"https://apps.example.com/one", "https://apps.example.com/two?x=1&y=2"}));
}

TEST(DeviceScreen, TheScreenCommandResizesTheScreen) {
    ServiceSession s;
    s.Do("screen 720 1280 portrait");
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    const auto report = s.Report();
    EXPECT_EQ(report["device"]["screen"]["orientation"], "portrait");
    // One bad argument in each line: a width of zero, an unknown orientation word and a width that
    // is not whole.
    for (const char* bad :
         {"screen 0 10 portrait", "screen 10 10 sideways", "screen 1.5 10 portrait"}) {
        EXPECT_FALSE(s.session().Command(bad)) << bad;
    }
}

// Counts the screen-rectangle notices its object receives.
class RectWatcher : public Component {
public:
    // Shared by all watchers, because the components are created from scene text and the test has
    // no chance to hand them a list. It lives as long as the process, so it must be cleared before
    // each use or it would still hold names from earlier notices.
    static std::vector<std::string>& Heard() {
        static std::vector<std::string> heard;
        return heard;
    }
    void OnScreenRectChanged() override { Heard().push_back(object().name()); }
};

class ScreenNotices : public RuntimeFixture {
protected:
    // The type is registered through the base class so that it is known before the scene text
    // names it. The scene has one running watcher and three that are not running, each for a
    // different reason: its own object is inactive, its parent is inactive, or the component is
    // disabled.
    ScreenNotices()
        : RuntimeFixture(
              {[](TypeRegistry& types) { types.Register<RectWatcher>("RectWatcher"); }}) {
        RectWatcher::Heard().clear();
        LoadSceneText(R"({"objects": [
            {"name": "Live", "components": [{"type": "RectWatcher"}]},
            {"name": "Off", "active": false, "components": [{"type": "RectWatcher"}]},
            {"name": "Holder", "active": false, "children": [
                {"name": "UnderOff", "components": [{"type": "RectWatcher"}]}]},
            {"name": "Disabled", "components": [{"type": "RectWatcher", "enabled": false}]}
        ]})");
    }
};

TEST_F(ScreenNotices, GoToRunningComponentsOnlyAndOnlyWhenTheScreenChanges) {
    // The steps build on each other, each starting from the screen the one before left. They
    // change nothing, then the size, then only the orientation, then nothing again, then both
    // together. The last must still give a single notice, as "Live" is expected once.
    const struct {
        int width;
        int height;
        ScreenOrientation orientation;
        std::vector<std::string> heard;
    } steps[] = {
        {1280, 720, ScreenOrientation::LandscapeLeft, {}},  // the starting screen
        {1920, 1080, ScreenOrientation::LandscapeLeft, {"Live"}},
        {1920, 1080, ScreenOrientation::LandscapeRight, {"Live"}},
        {1920, 1080, ScreenOrientation::LandscapeRight, {}},
        {1080, 1920, ScreenOrientation::Portrait, {"Live"}},
    };
    for (const auto& step : steps) {
        // Cleared before the resize so that the list holds only what this step caused.
        RectWatcher::Heard().clear();
        Screen::Resize(step.width, step.height, step.orientation);
        EXPECT_EQ(RectWatcher::Heard(), step.heard)
            << step.width << "x" << step.height << " " << static_cast<int>(step.orientation);
        EXPECT_EQ(Screen::orientation(), step.orientation);
    }
}

TEST(DeviceQuit, EndsTheRunAfterTheFrame) {
    ServiceSession s;
    // A frame that runs normally first shows that the failure further down comes from quitting and
    // not from the session itself.
    EXPECT_TRUE(s.session().RunFrames(1));
    // Only records the request: the runtime is still there to be asked about it, and the next
    // attempt to run a frame is what reports the end by returning false.
    Application::Quit();
    EXPECT_TRUE(s.rt().quitRequested());
    EXPECT_FALSE(s.session().RunFrames(1)) << "a run stops once the game quits";
}

}  // namespace
}  // namespace deepreef::testing

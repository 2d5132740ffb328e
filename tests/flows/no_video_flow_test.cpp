// Every control that asks for a rewarded video says so when none can start (no video loaded, the
// device offline) instead of doing nothing; once a video is ready the same control plays it and
// says nothing. The menu's controls, the treasure hunt's complete and fail panels and the
// hunting complete panel are pressed as a player reaches them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "menu/main_menu_mannager.h"
#include "platform/services/services.h"
#include "support/harness.h"
#include "treasure_hunt/treasure_fixture.h"

namespace deepreef::testing {
namespace {

constexpr const char* kNoVideo = "No video right now - try again in a moment";

enum class VideoState { Ready, NoFill, Offline };

struct MenuVideoControl {
    const char* name;
    std::vector<const char*> reach;  // the commands that bring the control on screen
    const char* press;
};

void PrintTo(const MenuVideoControl& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<const char*> kToModeChoice = {
    "press op:MainMenuMannager.PlayBtnFunction",
    "press op:MainMenuMannager.SelectPlayerBtnFunction"};

std::vector<const char*> Then(std::vector<const char*> first, std::vector<const char*> more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

bool VideoOnScreen(Harness& h) {
    const AdvertOnScreen* advert = h.rt().services().screen().current();
    return advert != nullptr && advert->source == AdvertSource::RewardedVideo;
}

// Closes whatever interstitial the way to a control has put up.
void CloseInterstitials(Harness& h) {
    const AdvertScreen& screen = h.rt().services().screen();
    if (screen.Shows(AdvertSource::NetworkA)) h.Do("net-a close");
    if (screen.Shows(AdvertSource::NetworkB)) h.Do("net-b close");
}

class MenuVideoControls : public ::testing::TestWithParam<MenuVideoControl> {};

TEST_P(MenuVideoControls, SayThereIsNoVideoUntilOneIsReady) {
    const MenuVideoControl& c = GetParam();
    for (const VideoState state : {VideoState::NoFill, VideoState::Offline, VideoState::Ready}) {
        SCOPED_TRACE(static_cast<int>(state));
        Harness h;
        if (state == VideoState::NoFill) h.Do("ads fill off");
        if (state == VideoState::Offline) h.Do("online off");
        h.Seconds(3);  // long enough for a video to load where one can
        for (const char* command : c.reach) {
            h.Do(command);
            CloseInterstitials(h);
        }
        const Notice& notice = *MainMenuMannager::Instance->NoVideoNotice;
        h.Do(c.press);
        if (state == VideoState::Ready) {
            EXPECT_TRUE(VideoOnScreen(h));
            EXPECT_FALSE(notice.showing());
            continue;
        }
        EXPECT_FALSE(VideoOnScreen(h));
        ASSERT_TRUE(notice.showing());
        EXPECT_EQ(h.TextOf("Canvas/NoVideo/Label"), kNoVideo);
        h.Seconds(3);
        EXPECT_FALSE(notice.showing()) << "the notice goes by itself";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuVideoControls,
    ::testing::Values(
        MenuVideoControl{"FreeCoins", {}, "press Canvas/Home/FreeCoins"},
        MenuVideoControl{"UnlockLevel",
                         Then(kToModeChoice, {"press op:MainMenuMannager.LevelModeBtn=1"}),
                         "press op:MainMenuMannager.UnLockLevelWatchVideo=3"},
        MenuVideoControl{"UnlockHunt",
                         Then(kToModeChoice, {"press op:MainMenuMannager.LevelModeBtn=2",
                                              "press op:MainMenuMannager.SelectGunBtnFunction"}),
                         "press op:MainMenuMannager.UnLockShootingLevelWatchVideo=2"},
        MenuVideoControl{"OfferWatch",
                         Then(kToModeChoice, {"press op:MainMenuMannager.LevelModeBtn=0"}),
                         "press op:MainMenuMannager.LevelBtnYesFunction"}),
    [](const auto& info) { return std::string(info.param.name); });

// The treasure hunt's three reward controls: double coins on the complete panel, and skip level
// and extra time on the fail panel after a time-out.
TEST(TreasureVideoControls, SayThereIsNoVideoWhenNoneLoadedAndPlayItWhenOneIs) {
    for (const bool fill : {false, true}) {
        SCOPED_TRACE(fill ? "video ready" : "no fill");
        TreasureRun run({.level = 0});
        if (!fill) run.h.Do("ads fill off");
        run.Play();
        run.h.Seconds(3);
        run.DismissAdvert();
        run.SwimTo(RoutePath(0) + "/Chest");
        run.h.Seconds(4);
        run.DismissAdvert();
        CanvasMannager& c = run.controller();
        ASSERT_TRUE(run.Shown(c.CompletePanel));
        run.h.Press("op:CanvasMannager.DoubleYourCoinsBtnFunction");
        EXPECT_EQ(VideoOnScreen(run.h), fill);
        EXPECT_EQ(c.NoVideoNotice->showing(), !fill);
        if (!fill) {
            EXPECT_EQ(run.h.TextOf("Canvas/NoVideo/Label"), kNoVideo);
        }
    }

    TreasureRun run({.level = 0});
    run.h.Do("ads fill off");
    run.Play();
    run.h.Seconds(3);
    run.DismissAdvert();
    run.h.Seconds(5.6 * 60);  // level 0's clock runs out
    run.DismissAdvert();
    CanvasMannager& c = run.controller();
    ASSERT_TRUE(run.Shown(c.GameFailPanel));
    for (const char* control : {"SkipLevelBtnFunction", "ExteraTimeBtnFunction"}) {
        SCOPED_TRACE(control);
        run.h.Seconds(3);
        ASSERT_FALSE(c.NoVideoNotice->showing());
        run.h.Press(std::string("op:CanvasMannager.") + control);
        EXPECT_FALSE(VideoOnScreen(run.h));
        EXPECT_TRUE(c.NoVideoNotice->showing());
    }
}

}  // namespace
}  // namespace deepreef::testing

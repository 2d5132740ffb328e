// Ads_Manager: initialisation, the skippable video with its fallback to network A, rewarded videos
// and the reward grant of every code for every show result.
#include <climits>
#include <functional>
#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "ads/ads_fixture.h"

namespace deepreef::testing {
namespace {

using Store = std::map<std::string, int, std::less<>>;

// Start is a separate step and not part of SetUp, so a test can first change the service's
// settings or the connection, which the front reads as it starts. The members are public for the
// lambdas in the case tables.
class VideoFront : public AdsFixture {
public:
    // The video front and network A's front, started. The video placements load after 2 s,
    // network A's first interstitial after 1.5 s.
    void Start(bool online = true) {
        // Must come before the scene is loaded: the front looks at the connection while it starts,
        // and offline it leaves the service uninitialised.
        rt().device().SetOnline(online);
        LoadSceneText(FrontsScene(true, true, false, false));
        front = Ads_Manager::Instance.get();
        ASSERT_NE(front, nullptr);
    }
    // Longer than both load times, so after it the placements and network A's interstitial are
    // ready unless a test prevented it.
    void WaitForAdverts() { Seconds(3); }
    // Copies the whole store, so a comparison also finds writes to keys that a test does not name.
    Store StoreValues() {
        return Store(rt().prefs().Values().begin(), rt().prefs().Values().end());
    }

    // Null until Start has run; the saturation test uses this to start only once.
    Ads_Manager* front = nullptr;
};

TEST_F(VideoFront, StartsTheServiceWhenOnline) {
    Start();
    EXPECT_TRUE(front->isInternet);
    EXPECT_TRUE(front->isAdInitialized);
    EXPECT_EQ(video().initializedGameId(), "deepreef-video-4471") << "the configured game id";
    EXPECT_FALSE(video().testMode());
}

TEST_F(VideoFront, TheConfiguredTestModeIsTheFrontsDefault) {
    // Set before Start, because the front takes its default from the settings when it is created.
    video().settings().testMode = true;
    Start();
    EXPECT_TRUE(front->enableTestMode);
    EXPECT_TRUE(video().testMode()) << "the service was asked for its test adverts";
}

TEST_F(VideoFront, OfflineAtStartThenOnlineTheFirstShowOnlyStartsTheService) {
    Start(false);
    EXPECT_FALSE(front->isInternet);
    EXPECT_FALSE(front->isAdInitialized);
    EXPECT_FALSE(video().IsInitialized());
    rt().device().SetOnline(true);
    // This call finds the connection back and spends itself on initialising the service. It
    // neither shows a video nor falls back to network A.
    front->Show_Video_Admob();
    EXPECT_TRUE(front->isAdInitialized);
    EXPECT_TRUE(video().IsInitialized());
    EXPECT_FALSE(screen().showing()) << "nothing shows this time";
    EXPECT_EQ(CountCalls("MyAdmobAds_Manager.ShowInterstitial"), 0u);
    // The placements begin to load only with the initialisation above, so they need the full wait
    // from here.
    WaitForAdverts();
    front->Show_Video_Admob();
    EXPECT_TRUE(screen().Shows(AdvertSource::RewardedVideo)) << "a later call can show";
}

// A case without a line expects an empty log, not just an unchecked one.
struct InitCase {
    const char* name;
    std::function<void(VideoFront&)> arrange;  // before the front starts
    std::optional<LogLine> line;
};

class VideoFrontInit : public VideoFront, public ::testing::WithParamInterface<InitCase> {};

TEST_P(VideoFrontInit, ProblemsAreLoggedAndInitialisationCountsAsRequested) {
    // Runs before the capture starts, so whatever the arrangement itself logs, such as the early
    // initialisation, is not counted.
    GetParam().arrange(*this);
    LogCapture log;
    Start();
    // The flag says that initialisation was requested, not that it succeeded: it is true even when
    // the service refused or threw.
    EXPECT_TRUE(front->isAdInitialized);
    // The case whose service throws has no line: the exception must not leave Start, and nothing
    // is logged about it.
    if (!GetParam().line) {
        EXPECT_TRUE(log.lines().empty());
    } else {
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, GetParam().line->level);
        EXPECT_EQ(log.lines()[0].text, GetParam().line->text);
    }
    // The game goes on: the front's operations still return normally.
    front->ShowRewardedVideoAd();
    front->Show_Video_Admob();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VideoFrontInit,
    ::testing::Values(
        InitCase{"EmptyGameId", [](VideoFront& t) { t.video().settings().gameId.clear(); },
                 LogLine{LogLevel::Error,
                         "The rewarded-video service cannot be initialized: the game identifier "
                         "is null or empty."}},
        InitCase{"Unsupported", [](VideoFront& t) { t.video().settings().supported = false; },
                 LogLine{LogLevel::Warning,
                         "The rewarded-video service cannot be initialized: the platform is not "
                         "supported."}},
        InitCase{"AlreadyInitialised", [](VideoFront& t) { t.video().Initialize("early", false); },
                 LogLine{LogLevel::Info, "The rewarded-video service is already initialized."}},
        InitCase{"ServiceThrows", [](VideoFront& t) { t.video().settings().initError = "refused"; },
                 std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the empty identifier comes from the scene's own videoAdID, while the EmptyGameId case above
// empties the service's settings.
TEST_F(VideoFront, AnEmptyGameIdInContentIsRefusedToo) {
    LogCapture log;
    LoadSceneText(R"({"objects": [{"name": "Video", "components": [
        {"type": "Ads_Manager", "videoAdID": ""}]}]})");
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "The rewarded-video service cannot be initialized: the game "
                             "identifier is null or empty."));
    EXPECT_FALSE(video().IsInitialized());
}

// The two hooks act at different times: beforeStart shapes what the front finds as it starts, and
// beforeShow changes things after the adverts have had time to load. Either may be null. A row
// with both results false expects an empty screen.
struct DecisionRow {
    const char* name;
    std::function<void(VideoFront&)> beforeStart;
    std::function<void(VideoFront&)> beforeShow;
    bool videoShown;
    bool interstitialShown;
};

class VideoAdmobDecision : public VideoFront, public ::testing::WithParamInterface<DecisionRow> {};

TEST_P(VideoAdmobDecision, ShowsWhatItsRowSays) {
    const DecisionRow& row = GetParam();
    if (row.beforeStart) row.beforeStart(*this);
    // Passes on the state the row has set. Start's default would put an offline row back online
    // and initialise the service too early.
    Start(rt().device().online());
    WaitForAdverts();
    if (row.beforeShow) row.beforeShow(*this);
    ClearCalls();
    front->Show_Video_Admob();
    EXPECT_EQ(screen().Shows(AdvertSource::RewardedVideo), row.videoShown);
    if (row.videoShown) {
        // Both placements of the service count as RewardedVideo on the screen, so the name tells
        // the skippable video from the rewarded one.
        EXPECT_EQ(screen().current()->placement, "video");
    }
    EXPECT_EQ(screen().Shows(AdvertSource::NetworkA), row.interstitialShown);
    // Counting the calls also catches a fallback that was tried but showed nothing.
    EXPECT_EQ(CountCalls("MyAdmobAds_Manager.ShowInterstitial"), row.interstitialShown ? 1u : 0u);
}

// The rows follow the order of the decision. Offline, nothing shows although both adverts are
// loaded. Not yet initialised, the call only starts the service. After that the video's readiness
// chooses: not ready leads to network A, while a ready placement with the wrong content or none
// shows nothing and does not fall back.
INSTANTIATE_TEST_SUITE_P(
    Rows, VideoAdmobDecision,
    ::testing::Values(
        DecisionRow{"Offline", nullptr, [](VideoFront& t) { t.rt().device().SetOnline(false); },
                    false, false},
        DecisionRow{"NotYetInitialised", [](VideoFront& t) { t.rt().device().SetOnline(false); },
                    [](VideoFront& t) { t.rt().device().SetOnline(true); }, false, false},
        DecisionRow{"VideoReady", nullptr, nullptr, true, false},
        DecisionRow{
            "VideoReadyButOfAnotherKind",
            [](VideoFront& t) { t.video().settings().placements[0].content = ContentKind::Other; },
            nullptr, false, false},
        DecisionRow{
            "VideoReadyWithoutContent",
            [](VideoFront& t) { t.video().settings().placements[0].content = std::nullopt; },
            nullptr, false, false},
        DecisionRow{"VideoNotReady", [](VideoFront& t) { t.video().fill().Force(false); }, nullptr,
                    false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Each of the two operations is tried in one state: ShowVideoAd before the placement has loaded
// and Show_Video after.
TEST_F(VideoFront, ShowVideoAdAndShowVideoShowTheSkippableVideoWithoutFallback) {
    Start();
    front->ShowVideoAd();
    EXPECT_FALSE(screen().showing()) << "not loaded yet, and no fallback";
    WaitForAdverts();
    front->Show_Video();
    ASSERT_TRUE(screen().Shows(AdvertSource::RewardedVideo));
    EXPECT_TRUE(screen().current()->skippable);
}

TEST_F(VideoFront, RewardedVideoShowsOnlyWhenReady) {
    Start();
    ProgressStore::SetInt(keys::RewardedVideoType, 2);
    front->ShowRewardedVideoAd();
    EXPECT_FALSE(screen().showing()) << "still loading";
    WaitForAdverts();
    // Losing the connection makes a loaded placement report not ready. Once back online it shows
    // straight away, with no wait for another load.
    rt().device().SetOnline(false);
    front->ShowRewardedVideoAd();
    EXPECT_FALSE(screen().showing()) << "offline: the placement reports not ready";
    rt().device().SetOnline(true);
    front->ShowRewardedVideoAd();
    ASSERT_TRUE(screen().Shows(AdvertSource::RewardedVideo));
    EXPECT_EQ(screen().current()->placement, "rewardedVideo");
    EXPECT_FALSE(screen().current()->skippable);
    EXPECT_EQ(ProgressStore::GetInt(keys::RewardedVideoType), 2) << "the code is left alone";
}

// --- The grant of every code for every result ---------------------------------------------------

constexpr int kNoCode = INT_MIN;  // no code was ever stored

// The values all differ, so a grant that read the wrong key would show up in the result. Code 1
// unlocks the level after MyLevel, 3 + 1 giving "locked4", and code 6 does the same for
// ShootingMyLevel, 4 + 1. Codes 5 and 7 use their stored numbers, 6 and 9, unchanged. Coins go
// from 750 to 1250 by adding 500, or to 1500 by doubling.
const Store kBefore{{"TotalCoins", 750},
                    {"MyLevel", 3},
                    {"ShootingMyLevel", 4},
                    {"UnlockLevelNumber", 6},
                    {"UnlockLevelNumberShooting", 9}};

// What a finished video writes, by code.
const std::map<int, Store> kFinishedGrants{
    {kNoCode, {{"TotalCoins", 1250}}},
    {0, {{"TotalCoins", 1250}}},
    {1, {{"locked4", 2}}},
    {2, {{"TotalCoins", 1500}}},
    {3, {{"TotalCoins", 1250}}},
    {4, {}},
    {5, {{"locked6", 2}}},
    {6, {{"Shootinglocked5", 2}}},
    {7, {{"Shootinglocked9", 2}}},
    {8, {}},
    {-1, {}},
};

class RewardGrant : public VideoFront,
                    public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(RewardGrant, FollowsTheCodeAndTheResult) {
    const auto [code, result] = GetParam();
    Start();
    WaitForAdverts();
    for (const auto& [key, value] : kBefore) ProgressStore::SetInt(key, value);
    // For kNoCode the key stays absent from the store, which is not the same as storing 0,
    // although both pay 500 coins.
    if (code != kNoCode) ProgressStore::SetInt(keys::RewardedVideoType, code);
    // Taken after the code is stored, so the only difference allowed later is the grant itself.
    Store expected = StoreValues();

    front->ShowRewardedVideoAd();
    ASSERT_TRUE(screen().Shows(AdvertSource::RewardedVideo));
    // Starts after the show, so the lines compared are those of the result alone.
    LogCapture log;
    video().EndAdvert(result);
    Frames(1);

    if (result == static_cast<int>(ShowResult::Finished)) {
        // A code without a row in the table throws here, so a new code in the list below needs a
        // row as well.
        for (const auto& [key, value] : kFinishedGrants.at(code)) expected[key] = value;
    }
    // Compares the complete stores: a failed, skipped or unknown result must leave every key as it
    // was.
    EXPECT_EQ(StoreValues(), expected);
    std::vector<std::pair<LogLevel, std::string>> lines;
    for (const LogLine& l : log.lines()) lines.emplace_back(l.level, l.text);
    using Lines = std::vector<std::pair<LogLevel, std::string>>;
    switch (result) {
        case 0:
            EXPECT_EQ(lines, (Lines{{LogLevel::Error, "Video failed to show."}}));
            break;
        case 1:
            EXPECT_EQ(lines, (Lines{{LogLevel::Warning, "Video was skipped."}}));
            break;
        default:
            // Covers 2, the finished video, and 3, which the case names call OtherValue: neither
            // logs anything.
            EXPECT_TRUE(lines.empty());
            break;
    }
}

// Test names may not contain a minus sign, so it is spelled out: code -1 with result 2 becomes
// "CodeMinus1Finished". The check for kNoCode has to come first, because INT_MIN is negative too
// and negating it would overflow.
std::string GrantCaseName(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
    static const char* const kResults[] = {"Failed", "Skipped", "Finished", "OtherValue"};
    const int code = std::get<0>(info.param);
    const std::string codeName = code == kNoCode ? "NoCode"
                                 : code < 0      ? "CodeMinus" + std::to_string(-code)
                                                 : "Code" + std::to_string(code);
    // The result is used as an index, so a new result value needs a name in the array.
    return codeName + kResults[std::get<1>(info.param)];
}

// Eleven codes times four results make 44 cases. Codes 8 and -1 lie outside the known range and
// must grant nothing.
INSTANTIATE_TEST_SUITE_P(EveryCodeAndResult, RewardGrant,
                         ::testing::Combine(::testing::Values(kNoCode, 0, 1, 2, 3, 4, 5, 6, 7, 8,
                                                              -1),
                                            ::testing::Values(0, 1, 2, 3)),
                         GrantCaseName);

// The code is read when the video ends, not when it is shown. The video starts under code 0, which
// would pay 500 coins, but code 5 is stored before the end, so level 12 is unlocked and the coins
// stay at 0.
TEST_F(VideoFront, TheCodeStoredLastDecidesTheGrant) {
    Start();
    WaitForAdverts();
    ProgressStore::SetInt(keys::RewardedVideoType, 0);
    front->ShowRewardedVideoAd();
    // Another screen stores its code before the first video has finished.
    ProgressStore::SetInt(keys::UnlockLevelNumber, 12);
    ProgressStore::SetInt(keys::RewardedVideoType, 5);
    video().EndAdvert(static_cast<int>(ShowResult::Finished));
    Frames(1);
    EXPECT_EQ(ProgressStore::GetInt("locked12"), 2);
    EXPECT_EQ(ProgressStore::GetInt(keys::TotalCoins), 0);
}

TEST_F(VideoFront, CoinGrantsSaturateInsteadOfWrapping) {
    struct Case {
        int code;
        int before;
        int after;
    };
    // The two cases around INT_MAX / 2 mark the edge of doubling: 1073741823 gives 2147483646,
    // which still fits, and one more would give 2147483648, which is capped. A negative balance is
    // raised to 0 first, so doubling leaves 0 and adding 500 gives 500.
    for (const Case& c : {Case{0, INT_MAX - 100, INT_MAX}, Case{3, INT_MAX, INT_MAX},
                          Case{2, 1'500'000'000, INT_MAX}, Case{2, INT_MAX / 2 + 1, INT_MAX},
                          Case{2, INT_MAX / 2, INT_MAX - 1},
                          // A damaged negative balance counts as no coins.
                          Case{2, -1'500'000'000, 0}, Case{0, INT_MIN, 500}}) {
        SCOPED_TRACE("code " + std::to_string(c.code) + " from " + std::to_string(c.before));
        // All the cases share one scene, so the front starts with the first of them only.
        if (front == nullptr) {
            Start();
            WaitForAdverts();
        }
        ProgressStore::SetInt(keys::TotalCoins, c.before);
        ProgressStore::SetInt(keys::RewardedVideoType, c.code);
        front->ShowRewardedVideoAd();
        ASSERT_TRUE(screen().Shows(AdvertSource::RewardedVideo));
        video().EndAdvert(static_cast<int>(ShowResult::Finished));
        // The next case needs a loaded placement, so this wait must be longer than the 2 seconds
        // of a load.
        Seconds(3);  // finished, and the placement loads again
        EXPECT_EQ(ProgressStore::GetInt(keys::TotalCoins), c.after);
    }
}

// A damaged "MyLevel" is played as level 0, so skipping it unlocks level 1.
TEST_F(VideoFront, SkippingADamagedLevelUnlocksTheOneAfterLevelZero) {
    Start();
    WaitForAdverts();
    ProgressStore::SetInt(keys::MyLevel, INT_MAX);
    ProgressStore::SetInt(keys::RewardedVideoType, 1);
    front->ShowRewardedVideoAd();
    video().EndAdvert(static_cast<int>(ShowResult::Finished));
    Frames(1);
    EXPECT_EQ(ProgressStore::GetInt("locked1"), 2);
    // The level after INT_MAX does not fit in an int; this checks that no key was written under
    // that number either.
    EXPECT_EQ(ProgressStore::GetInt("locked2147483648"), 0);
}

TEST_F(VideoFront, ClosedEarlyTheVideoIsSkippedAndGrantsNothing) {
    LogCapture log;
    Start();
    WaitForAdverts();
    ProgressStore::SetInt(keys::RewardedVideoType, 0);
    front->ShowRewardedVideoAd();
    // The video is still running after ten seconds, so closing it now counts as skipped.
    Seconds(10);
    ASSERT_TRUE(screen().Touch(AdvertTouch::Close));
    Frames(1);
    EXPECT_EQ(screen().current(), nullptr);
    EXPECT_EQ(ProgressStore::GetInt(keys::TotalCoins), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Video was skipped."));

    // The placement has to load again before it can show a second time.
    WaitForAdverts();
    front->ShowRewardedVideoAd();
    // Long enough for the video to reach its end, so this close counts as finished. Code 0 is
    // still stored, and the 500 coins come from this second video alone.
    Seconds(30);
    screen().Touch(AdvertTouch::Close);
    Frames(1);
    EXPECT_EQ(ProgressStore::GetInt(keys::TotalCoins), 500) << "watched to the end and closed";
}

}  // namespace
}  // namespace deepreef::testing

#include "ads/ads_manager.h"

#include <cassert>
#include <cstdint>
#include <exception>
#include <utility>

#include "ads/my_admob_ads_manager.h"
#include "ads/single_front.h"
#include "core/progress_store.h"
#include "platform/device/device.h"
#include "platform/device/screen.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/services/service_call_log.h"

namespace deepreef {
namespace {

constexpr int kCoinGrant = 500;

// The level key of the level after `level`; no upper bound (the last level's skip writes the key
// of the number after it), and no overflow.
std::string NextLevelKey(std::string_view prefix, int level) {
    return std::string(prefix) + std::to_string(std::int64_t{level} + 1);
}

bool IsRewardCode(int code) {
    return code >= 0 && code < reward_code::Count;
}

}  // namespace

void Ads_Manager::Reflect(TypeBuilder<Ads_Manager>& t) {
    t.field("videoAdID", &Ads_Manager::videoAdID);
    t.field("enableTestMode", &Ads_Manager::enableTestMode);
    t.field("isInternet", &Ads_Manager::isInternet);
    t.field("isAdInitialized", &Ads_Manager::isAdInitialized);
    t.op("ShowRewardedVideoAd", &Ads_Manager::ShowRewardedVideoAd);
    t.op("Show_Video_Admob", &Ads_Manager::Show_Video_Admob);
    t.op("ShowVideoAd", &Ads_Manager::ShowVideoAd);
    t.op("Show_Video", &Ads_Manager::Show_Video);
    t.op("InitVideoAds", &Ads_Manager::InitVideoAds);
}

void Ads_Manager::OnCreate() {
    Screen::SetSleepTimeout(kNeverSleep);
    ClaimSingleFront(Instance, *this);
}

void Ads_Manager::OnStart() {
    if (object().pendingDestroy()) return;  // a duplicate on its way out does not start
    if (IsInternetConnection()) {
        InitializeAds();
    } else {
        isAdInitialized = false;
    }
}

bool Ads_Manager::IsInternetConnection() {
    isInternet = Device::internetReachability() != InternetReachability::NotReachable;
    return isInternet;
}

bool Ads_Manager::CheckInitialization() {
    if (isAdInitialized) return true;
    InitializeAds();
    return false;
}

void Ads_Manager::InitializeAds() {
    isAdInitialized = true;
    try {
        InitVideoAds();
    } catch (const std::exception&) {
        // The service's own failure to set up: the game goes on without video adverts.
    }
}

void Ads_Manager::InitVideoAds() {
    RewardedVideoService& service = RewardedVideo::Service();
    if (videoAdID.empty()) {
        Log::Error(
            "The rewarded-video service cannot be initialized: the game identifier is null or "
            "empty.");
    } else if (!service.IsSupported()) {
        Log::Warning(
            "The rewarded-video service cannot be initialized: the platform is not supported.");
    } else if (service.IsInitialized()) {
        Log::Info("The rewarded-video service is already initialized.");
    } else {
        service.Initialize(videoAdID, enableTestMode);
    }
}

bool Ads_Manager::ShowSkippableVideo() {
    RewardedVideoService& service = RewardedVideo::Service();
    if (!service.IsReady(kVideoPlacement)) return false;
    const auto content = service.GetPlacementContent(kVideoPlacement);
    if (content && content->IsShowableAd()) service.Show(*content, {});
    return true;
}

void Ads_Manager::ShowVideoAd() {
    ServiceCalls::Record("Ads_Manager.ShowVideoAd");
    ShowSkippableVideo();
}

void Ads_Manager::Show_Video() {
    ServiceCalls::Record("Ads_Manager.Show_Video");
    ShowVideoAd();
}

void Ads_Manager::Show_Video_Admob() {
    ServiceCalls::Record("Ads_Manager.Show_Video_Admob");
    if (!IsInternetConnection()) return;
    if (!CheckInitialization()) return;  // initialisation has just been started
    if (ShowSkippableVideo()) return;
    if (MyAdmobAds_Manager* networkA = MyAdmobAds_Manager::Instance.get())
        networkA->ShowInterstitial();
}

void Ads_Manager::ShowRewardedVideoAd() {
    TryShowRewardedVideoAd();
}

bool Ads_Manager::TryShowRewardedVideoAd() {
    ServiceCalls::Record("Ads_Manager.ShowRewardedVideoAd");
    // A finished video reaches this instance only while it lives.
    auto finish = [self = Ref<Ads_Manager>(this)](ShowResult result) {
        if (Ads_Manager* front = self.get()) front->HandleShowResult(result);
    };
    RewardedVideoService& service = RewardedVideo::Service();
    if (!service.IsReady(kRewardedPlacement)) return false;
    const auto content = service.GetPlacementContent(kRewardedPlacement);
    if (!content || !content->IsShowableAd()) return false;
    service.Show(*content, {std::move(finish), nullptr});
    return true;
}

void Ads_Manager::HandleShowResult(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            Log::Error("Video failed to show.");
            break;
        case ShowResult::Skipped:
            Log::Warning("Video was skipped.");
            break;
        // The code is read now, when the finish is reported: the screen that asked last decides.
        case ShowResult::Finished:
            GrantReward(ProgressStore::GetInt(keys::RewardedVideoType));
            break;
        default:
            break;
    }
}

void Ads_Manager::SetRewardHandler(int code, const Component& owner,
                                   std::function<void()> handler) {
    assert(IsRewardCode(code) && "a reward handler for a code that grants nothing");
    if (IsRewardCode(code))
        rewardHandlers_[static_cast<std::size_t>(code)].Set(owner, std::move(handler));
}

void Ads_Manager::ClearRewardHandlers(const Component& owner) {
    for (OwnedHandler<>& handler : rewardHandlers_) handler.ClearIfOwnedBy(owner);
}

// Each grant writes the store first, then runs the handler of its code, so that the controller
// sees the new coins or unlock state. The store writes stand whether or not a controller is live.
void Ads_Manager::GrantReward(int code) {
    switch (code) {
        case reward_code::FreeCoins:
        case reward_code::CoinsThenPlay:
            ProgressStore::AddInt(keys::TotalCoins, kCoinGrant);
            break;
        case reward_code::SkipTreasureLevel:
            ProgressStore::SetInt(
                NextLevelKey(keys::TreasureLevelPrefix, ProgressStore::GetInt(keys::MyLevel)),
                kLevelUnlocked);
            break;
        case reward_code::DoubleCoins:
            // Doubling is adding the balance to itself, which saturates.
            ProgressStore::AddInt(keys::TotalCoins, ProgressStore::GetInt(keys::TotalCoins));
            break;
        case reward_code::ExtraTime:
            break;  // no store write: the time is the level's own
        case reward_code::UnlockTreasureLevel:
            ProgressStore::SetInt(TreasureLevelKey(ProgressStore::GetInt(keys::UnlockLevelNumber)),
                                  kLevelUnlocked);
            break;
        case reward_code::SkipHuntingLevel:
            ProgressStore::SetInt(NextLevelKey(keys::HuntingLevelPrefix,
                                               ProgressStore::GetInt(keys::ShootingMyLevel)),
                                  kLevelUnlocked);
            break;
        case reward_code::UnlockHuntingLevel:
            ProgressStore::SetInt(
                HuntingLevelKey(ProgressStore::GetInt(keys::UnlockLevelNumberShooting)),
                kLevelUnlocked);
            break;
        default:
            return;  // not a reward code: nothing is granted
    }
    rewardHandlers_[static_cast<std::size_t>(code)].Run();
}

}  // namespace deepreef

// Ads_Manager: the game's single front to the rewarded-video service. It initialises the service
// once the device is online, shows a skippable video on request (falling back to ad network A's
// interstitial when none is ready), and shows rewarded videos whose finish grants the reward
// selected by the code the requesting screen stored under "RewardedVideoType".
//
// Reward codes (granted when the video is watched to the end). The store writes are made here for
// every code, whether or not a controller is live; then comes the handler of the code, set by the
// controller that offers it (a table of code -> handler owned by this front, see
// core/service_fronts.h):
//   0  +500 coins                                    (menu: free coins)
//   1  unlock treasure-hunt level "MyLevel" + 1      then the treasure-hunt controller's Next
//   2  the whole balance doubled (saturating)        then the live level controller's double-
//                                                    coins button is hidden (either mode)
//   3  +500 coins                                    then the menu starts the chosen level
//   4  (no store write)                              the treasure-hunt controller's extra time
//   5  unlock treasure-hunt level "UnlockLevelNumber"          then the menu refreshes its levels
//   6  unlock hunting level "ShootingMyLevel" + 1    then the hunting controller's Next
//   7  unlock hunting level "UnlockLevelNumberShooting"        then the menu refreshes its levels
// Other codes grant nothing. Coin grants saturate at the 32-bit limits instead of wrapping.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/owned_handler.h"
#include "core/reward_codes.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/services/rewarded_video.h"

namespace deepreef {

class Ads_Manager : public Component {
public:
    static inline Ref<Ads_Manager> Instance;

    std::string videoAdID = RewardedVideo::ConfiguredGameId();
    bool enableTestMode = RewardedVideo::ConfiguredTestMode();
    bool isInternet = false;
    bool isAdInitialized = false;  // initialisation was requested (not whether it succeeded)

    static constexpr const char* kVideoPlacement = "video";
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    void OnCreate() override;
    void OnStart() override;

    void ShowRewardedVideoAd();
    // ShowRewardedVideoAd, telling whether a video started: false when none is loaded (or the
    // service cannot show one), so that the asking screen can say so.
    bool TryShowRewardedVideoAd();
    void Show_Video_Admob();
    void ShowVideoAd();
    void Show_Video();
    [[nodiscard]] bool IsInternetConnection();
    void InitVideoAds();

    // The reward table: `handler` runs after the store writes of `code` (0 to 7) while `owner`
    // lives; a clear removes only the handlers `owner` set.
    void SetRewardHandler(int code, const Component& owner, std::function<void()> handler);
    void ClearRewardHandlers(const Component& owner);

    static void Reflect(TypeBuilder<Ads_Manager>& t);

private:
    void HandleShowResult(ShowResult result);
    [[nodiscard]] bool CheckInitialization();
    void InitializeAds();
    // Shows the "video" placement's advert when its content is a showable advert; true when the
    // placement was ready (whatever its content).
    bool ShowSkippableVideo();
    void GrantReward(int code);

    std::array<OwnedHandler<>, reward_code::Count> rewardHandlers_;
};

}  // namespace deepreef

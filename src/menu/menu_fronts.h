// The menu's calls to the advert and analytics fronts, each through the front's class-wide
// instance. A front that is not live (a scene without it) is skipped: the menu never depends on
// an advert appearing.
#pragma once

#include <string_view>

#include "ads/ads_manager.h"
#include "ads/my_admob_ads_manager.h"
#include "ads/my_face_book_ad_mannager.h"
#include "analytics/my_analaytic.h"

namespace deepreef::menu {

inline void ShowBanner() {
    if (MyFaceBookAdMannager* b = MyFaceBookAdMannager::Instance.get())
        b->ShowFacebookBannerFunction();
}

inline void HideBanner() {
    if (MyFaceBookAdMannager* b = MyFaceBookAdMannager::Instance.get())
        b->HideFaceBookBannerFunction();
}

inline void RequestInterstitial() {
    if (MyFaceBookAdMannager* b = MyFaceBookAdMannager::Instance.get())
        b->RequestFacebookInterstitial();
}

inline void ShowInterstitial() {
    if (MyFaceBookAdMannager* b = MyFaceBookAdMannager::Instance.get())
        b->ShowFacebookInterstitial();
}

// A delayed named call on network B's front, so it survives the menu scene.
inline void ShowInterstitialLater(float seconds) {
    if (MyFaceBookAdMannager* b = MyFaceBookAdMannager::Instance.get()) {
        b->Invoke("ShowFacebookInterstitial", seconds);
    }
}

inline void ShowNetworkAInterstitial() {
    if (MyAdmobAds_Manager* a = MyAdmobAds_Manager::Instance.get()) a->ShowInterstitial();
}

// Call right after storing the reward code under "RewardedVideoType".
inline void ShowRewardedVideo() {
    if (Ads_Manager* video = Ads_Manager::Instance.get()) video->ShowRewardedVideoAd();
}

inline void SendEvent(std::string_view name, int number) {
    if (MyAnalaytic* analytics = MyAnalaytic::instance.get()) analytics->CustomEvent(name, number);
}

}  // namespace deepreef::menu

// The screens' calls to the advert and analytics fronts, each through the front's class-wide
// instance. A front that is not live (no scene has created it) is skipped: no screen depends on
// an advert appearing or an event being sent.
#pragma once

#include <string_view>

#include "ads/ads_manager.h"
#include "ads/my_admob_ads_manager.h"
#include "ads/my_face_book_ad_mannager.h"
#include "analytics/my_analaytic.h"

namespace deepreef::fronts {

// Ad network B: the bottom banner and the interstitial.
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

// A delayed named call on network B's front, which outlives the scene that asks for it.
inline void ShowInterstitialLater(float seconds) {
    if (MyFaceBookAdMannager* b = MyFaceBookAdMannager::Instance.get()) {
        b->Invoke("ShowFacebookInterstitial", seconds);
    }
}

// Ad network A's interstitial.
inline void ShowNetworkAInterstitial() {
    if (MyAdmobAds_Manager* a = MyAdmobAds_Manager::Instance.get()) a->ShowInterstitial();
}

// The skippable video advert (network A's interstitial when no video is ready).
inline void ShowVideoAdvert() {
    if (Ads_Manager* video = Ads_Manager::Instance.get()) video->Show_Video_Admob();
}

// Call right after storing the reward code under "RewardedVideoType".
inline void ShowRewardedVideo() {
    if (Ads_Manager* video = Ads_Manager::Instance.get()) video->ShowRewardedVideoAd();
}

inline void SendEvent(std::string_view name) {
    if (MyAnalaytic* analytics = MyAnalaytic::instance.get()) analytics->CustomEvent(name);
}

inline void SendEvent(std::string_view name, int number) {
    if (MyAnalaytic* analytics = MyAnalaytic::instance.get()) analytics->CustomEvent(name, number);
}

}  // namespace deepreef::fronts

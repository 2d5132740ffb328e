// The hunting level's calls to the advert and analytics fronts, each through the front's
// class-wide instance. A front that is not live is skipped: the level never depends on an advert
// appearing.
#pragma once

#include <string_view>

#include "ads/ads_manager.h"
#include "ads/my_face_book_ad_mannager.h"
#include "analytics/my_analaytic.h"

namespace deepreef::hunting {

inline void ShowBanner() {
    if (MyFaceBookAdMannager* b = MyFaceBookAdMannager::Instance.get()) {
        b->ShowFacebookBannerFunction();
    }
}

inline void HideBanner() {
    if (MyFaceBookAdMannager* b = MyFaceBookAdMannager::Instance.get()) {
        b->HideFaceBookBannerFunction();
    }
}

inline void ShowInterstitial() {
    if (MyFaceBookAdMannager* b = MyFaceBookAdMannager::Instance.get())
        b->ShowFacebookInterstitial();
}

inline void ShowVideo() {
    if (Ads_Manager* video = Ads_Manager::Instance.get()) video->Show_Video_Admob();
}

// Call right after storing the reward code under "RewardedVideoType".
inline void ShowRewardedVideo() {
    if (Ads_Manager* video = Ads_Manager::Instance.get()) video->ShowRewardedVideoAd();
}

inline void SendEvent(std::string_view name, int level) {
    if (MyAnalaytic* analytics = MyAnalaytic::instance.get()) analytics->CustomEvent(name, level);
}

}  // namespace deepreef::hunting

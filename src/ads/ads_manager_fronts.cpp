// The screens' calls to the video front (core/service_fronts.h), carried out by its live instance.
#include <utility>

#include "ads/ads_manager.h"
#include "core/service_fronts.h"

namespace deepreef::fronts {

void ShowVideoAdvert() {
    if (Ads_Manager* video = Ads_Manager::Instance.get()) video->Show_Video_Admob();
}

bool ShowRewardedVideo() {
    Ads_Manager* video = Ads_Manager::Instance.get();
    return video != nullptr && video->TryShowRewardedVideoAd();
}

void SetRewardHandler(int code, const Component& owner, std::function<void()> handler) {
    if (Ads_Manager* video = Ads_Manager::Instance.get()) {
        video->SetRewardHandler(code, owner, std::move(handler));
    }
}

void ClearRewardHandlers(const Component& owner) {
    if (Ads_Manager* video = Ads_Manager::Instance.get()) video->ClearRewardHandlers(owner);
}

}  // namespace deepreef::fronts

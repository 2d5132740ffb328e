// MyFaceBookAdMannager: the game's front to ad network B. It supplies the banner at the bottom of
// the screen (shown on pause, level end and several menu panels, removed when play resumes) and an
// interstitial that screens request ahead of time and show at fixed points; when none is loaded at
// the moment of showing, it hands over to Ads_Manager::Show_Video_Admob.
//
// Both adverts are registered with this component's object, so network B delivers their callbacks
// on the main loop and they may change the fields here directly. `isLoaded` and `didClose` belong
// to the component, not to one advert: every loaded callback sets `isLoaded`.
#pragma once

#include <memory>
#include <string>

#include "platform/device/screen.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/services/network_b.h"

namespace deepreef {

class MyFaceBookAdMannager : public Component {
public:
    static inline Ref<MyFaceBookAdMannager> Instance;

    std::string MyFaceBookBannerId = AdNetworkB::ConfiguredBannerPlacement();
    std::string MyFaceBookIntitialsId = AdNetworkB::ConfiguredInterstitialPlacement();
    std::shared_ptr<NetworkBBanner> adView;  // kept after the banner is released
    NetworkBPosition currentAdViewPosition = NetworkBPosition::Custom;
    ScreenOrientation currentScreenOrientation = ScreenOrientation::Unknown;
    std::shared_ptr<NetworkBInterstitial> interstitialAd;
    bool isLoaded = false;
    bool didClose = false;

    static constexpr float kCustomOffset = 100;

    void OnCreate() override;
    // The reaction to a change of the screen rectangle (a rotation, for one): the banner is placed
    // again where it was when the orientation has changed.
    void OnScreenRectChanged() override;

    void ShowFacebookBannerFunction();
    void HideFaceBookBannerFunction();
    void RequestFacebookInterstitial();
    void ShowFacebookInterstitial();

    static void Reflect(TypeBuilder<MyFaceBookAdMannager>& t);

private:
    void SetAdViewPosition(NetworkBPosition position);
};

}  // namespace deepreef

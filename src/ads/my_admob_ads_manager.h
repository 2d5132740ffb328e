// MyAdmobAds_Manager: the game's front to ad network A. It keeps one interstitial loaded and
// shows it on request (after each close the next one is requested), and offers two banner slots,
// a small smart banner and a large medium rectangle, each with show, hide and destroy. The game's
// flows use only the interstitial.
//
// Network A raises its events on its own thread. The handlers below are subscribed through
// OnMainLoop, which posts each call to the main loop: they run there, where this front's fields
// live, so nothing here is touched from two threads.
//
#pragma once

#include <memory>
#include <string>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/services/network_a.h"

namespace deepreef {

class MyAdmobAds_Manager : public Component {
public:
    static inline Ref<MyAdmobAds_Manager> Instance;

    std::string bannerID = AdNetworkA::ConfiguredBannerUnit();
    NetworkAPosition bannerSmallPosition = NetworkAPosition::Top;
    NetworkAPosition bannerLargePosition = NetworkAPosition::BottomLeft;
    std::string interstitialID = AdNetworkA::ConfiguredInterstitialUnit();
    bool enableTestMode = AdNetworkA::ConfiguredTestMode();
    std::shared_ptr<NetworkABanner> smallbannerView;
    std::shared_ptr<NetworkABanner> largebannerView;
    std::shared_ptr<NetworkAInterstitial> interstitial;
    bool SmallBannerOnceLoaded = false;
    bool LargeBannerOnceLoaded = false;
    bool isInternet = false;
    bool isAdInitialized = false;  // the first interstitial request has been made

    void OnCreate() override;
    void OnStart() override;

    void ShowInterstitial();
    void ShowSmallAdmobBanner();
    void HideSmallAdmobBanner();
    void DestroySmallBanner();
    void ShowLargeAdmobBanner();
    void HideLargeAdmobBanner();
    void DestroyLargeBanner();
    [[nodiscard]] bool IsInternetConnection();
    // Banner requests: the game never makes one, but a screen or control may. A slot requests
    // its view once; a destroyed view keeps the slot spent.
    void RequestBanner();
    void RequestLargeBanner();

    // Event handlers; each ignores the sender and the arguments. They run on the main loop.
    void HandleInterstitialLoaded(const AdSender& sender, const AdEventArgs& args);
    void HandleInterstitialClosed(const AdSender& sender, const AdEventArgs& args);
    void HandleInterstitialLeftApplication(const AdSender& sender, const AdEventArgs& args);
    void HandleAdLoaded(const AdSender& sender, const AdEventArgs& args);
    void HandleAdLeftApplication(const AdSender& sender, const AdEventArgs& args);
    void HandleLargeBannerAdLoaded(const AdSender& sender, const AdEventArgs& args);
    void HandleLargeBannerAdLeftApplication(const AdSender& sender, const AdEventArgs& args);

    static void Reflect(TypeBuilder<MyAdmobAds_Manager>& t);

private:
    using Handler = void (MyAdmobAds_Manager::*)(const AdSender&, const AdEventArgs&);
    // A handler that the network may call from its thread: it posts `handler` to the main loop,
    // where it runs if this front still lives.
    AdEventHandler OnMainLoop(Handler handler) const;

    [[nodiscard]] bool CheckInitialization();
    void InitializeAds();
    AdRequest CreateAdRequest() const;
    void RequestInterstitial();
};

}  // namespace deepreef

// The simulated ad network B, all on the main loop in game time. A load decides at once whether it
// will find an advert (initialised, online and the fill policy) and reports loaded or failed
// `loadDelay` seconds later. A shown interstitial stays on the advert screen until the player
// closes it, clicks it or the system destroys its screen (touch or script). Callbacks are
// delivered at the services' point of the frame, through the advert's registered object.
#pragma once

#include <string>
#include <vector>

#include "platform/handles/refs.h"
#include "platform/services/advert_screen.h"
#include "platform/services/network_b.h"
#include "platform/services/simulated_service.h"

namespace deepreef {

class Config;

struct NetworkBSettings {
    std::string bannerPlacement;
    std::string interstitialPlacement;
    double fillRate = 1.0;
    float loadDelay = 1.0f;

    [[nodiscard]] static NetworkBSettings FromConfig(const Config& config);
};

// A callback network B owes an advert (`error`: why a load failed).
struct NetworkBCallback {
    enum class Kind { Loaded, Failed, Impression, Clicked, Closed, ScreenDestroyed };
    std::uint32_t adId = 0;
    Kind kind = Kind::Loaded;
    std::string error;
};

class SimulatedNetworkB final : public NetworkB,
                                public AdvertOwner,
                                public SimulatedService<NetworkBCallback> {
public:
    SimulatedNetworkB(NetworkBSettings settings, const Clock& clock, const DeviceState& device,
                      AdvertScreen& screen, ServiceCallLog& calls);

    void Initialize() override;
    std::shared_ptr<NetworkBBanner> CreateBanner(std::string_view placement,
                                                 NetworkBBannerSize size) override;
    std::shared_ptr<NetworkBInterstitial> CreateInterstitial(std::string_view placement) override;

    // Main loop: delivers the callbacks due at `now`, in order.
    void DeliverDue(double now);

    void OnAdvertTouch(AdvertTouch touch) override;
    // The player closes / clicks the interstitial on screen; false when none is on screen.
    bool CloseInterstitial();
    bool ClickInterstitial();
    // The system destroys the interstitial's screen without a close.
    bool DestroyInterstitialScreen();
    // The player clicks the visible banner; false when none is visible.
    bool ClickBanner();
    // Every load in progress reports now. Returns how many.
    int CompletePendingLoads();

    bool initialized() const { return initialized_; }
    // Banners created and not released (shown or not).
    int LiveBannerCount() const;
    void VisibleBanners(std::vector<BannerOnScreen>& out) const;
    NetworkBSettings& settings() { return settings_; }

private:
    class Banner;
    class Interstitial;
    friend class Banner;
    friend class Interstitial;

    using Callback = NetworkBCallback::Kind;
    struct Advert {
        std::uint32_t id = 0;
        bool banner = false;
        std::string placement;
        ObjectRef registered;
        bool everRegistered = false;
        NetworkBBannerCallbacks bannerCallbacks;
        NetworkBInterstitialCallbacks interstitialCallbacks;
        bool loaded = false;
        bool released = false;
        bool shown = false;  // banners: Show was called
        bool impressionLogged = false;
        BannerAnchor anchor = BannerAnchor::Bottom;
        float yOffset = 0;
        int height = 50;
    };
    Advert& At(std::uint32_t id) { return adverts_[id - 1]; }
    void Register(std::uint32_t id, const SceneObject& object);
    void Load(std::uint32_t id);
    void ShowBanner(std::uint32_t id, BannerAnchor anchor, float yOffset);
    void ShowInterstitial(std::uint32_t id);
    void Release(std::uint32_t id);
    void Schedule(std::uint32_t id, Callback kind, double due, std::string error = {});
    void Deliver(const NetworkBCallback& c);
    template <class Callbacks>
    static void Raise(const Callbacks& callbacks, const NetworkBCallback& c);
    void LogImpressionOnce(Advert& a);

    NetworkBSettings settings_;
    bool initialized_ = false;
    std::vector<Advert> adverts_;  // by id - 1
    std::uint32_t onScreen_ = 0;
};

}  // namespace deepreef

// Ad network A: interstitials and banner views. Like a real network it raises its events on a
// thread of its own, not on the main loop: a handler must not touch main-loop state directly
// (post the work to the main loop, see MainLoopQueue). Calls into the network are made from the
// main loop.
//
//   CreateInterstitial(unit)  an interstitial for an ad unit: Subscribe to loaded / closed /
//                             left-the-game, Load(request), IsLoaded, Show (once per load)
//   CreateBanner(unit, size, position)  a banner view: Subscribe to loaded / left-the-game,
//                             Load(request), Show, Hide, Destroy
// A handler is subscribed under a name and removed by that name.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/type_builder.h"

namespace deepreef {

enum class NetworkAPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

template <>
struct EnumNames<NetworkAPosition> {
    static const std::vector<std::pair<std::string, int>>* Get();
};

// Smart banner: the full screen width, a height the network picks; medium rectangle: 300 x 250.
enum class NetworkABannerSize { SmartBanner, MediumRectangle };

// An advert request. Ours is always empty: no keywords, targeting, test devices or extras.
struct AdRequest {};

enum class AdEventKind { Loaded, Closed, LeftApplication };

struct AdSender {
    std::uint32_t adId = 0;
};
struct AdEventArgs {};

using AdEventHandler = std::function<void(const AdSender&, const AdEventArgs&)>;

class NetworkAAdvert {
public:
    virtual ~NetworkAAdvert() = default;
    virtual std::uint32_t id() const = 0;
    virtual void Subscribe(AdEventKind event, std::string_view handlerName,
                           AdEventHandler handler) = 0;
    virtual void Unsubscribe(AdEventKind event, std::string_view handlerName) = 0;
    virtual void Load(const AdRequest& request) = 0;
};

class NetworkAInterstitial : public NetworkAAdvert {
public:
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class NetworkABanner : public NetworkAAdvert {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

class NetworkA {
public:
    virtual ~NetworkA() = default;
    // Either may throw when the network fails to take the request.
    virtual std::shared_ptr<NetworkAInterstitial> CreateInterstitial(std::string_view unitId) = 0;
    virtual std::shared_ptr<NetworkABanner> CreateBanner(std::string_view unitId,
                                                         NetworkABannerSize size,
                                                         NetworkAPosition position) = 0;
    // The ad units the network publishes for testing.
    virtual std::string TestBannerUnit() const = 0;
    virtual std::string TestInterstitialUnit() const = 0;
};

// Game-code access to the current runtime's network, its configured units and test-mode flag
// ("" and false when no runtime is running).
struct AdNetworkA {
    static NetworkA& Network();
    [[nodiscard]] static std::string ConfiguredBannerUnit();
    [[nodiscard]] static std::string ConfiguredInterstitialUnit();
    [[nodiscard]] static bool ConfiguredTestMode();
};

}  // namespace deepreef

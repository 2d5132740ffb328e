// Ad network B: a banner view and interstitials. Every advert is registered with a scene object;
// the network then delivers that advert's callbacks on the main loop, and only while the object
// lives. Callbacks of a released advert are not delivered.
//
//   CreateBanner(placement, size)   Register, SetCallbacks (loaded, failed with an error text,
//                                   impression, click), Load, Show at a position or at a custom
//                                   vertical offset, Release
//   CreateInterstitial(placement)   Register, SetCallbacks (loaded, failed, impression, click,
//                                   closed, advert screen destroyed by the system), Load, Show,
//                                   Release
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/type_builder.h"

namespace deepreef {

class SceneObject;

enum class NetworkBPosition { Custom = 0, Top = 1, Bottom = 2 };

template <>
struct EnumNames<NetworkBPosition> {
    static const std::vector<std::pair<std::string, int>>* Get();
};

// The network's banner sizes: 50 units tall (the standard banner), 90 tall, a 250-tall rectangle.
enum class NetworkBBannerSize { Height50 = 0, Height90 = 1, Rectangle250 = 2 };

struct NetworkBBannerCallbacks {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failed;
    std::function<void()> impression;
    std::function<void()> clicked;
};

struct NetworkBInterstitialCallbacks {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failed;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void()> closed;
    std::function<void()> screenDestroyed;
};

class NetworkBBanner {
public:
    virtual ~NetworkBBanner() = default;
    virtual std::uint32_t id() const = 0;
    virtual void Register(const SceneObject& object) = 0;
    virtual void SetCallbacks(NetworkBBannerCallbacks callbacks) = 0;
    virtual void Load() = 0;
    virtual void Show(NetworkBPosition position) = 0;
    virtual void Show(float yOffset) = 0;
    virtual void Release() = 0;
};

class NetworkBInterstitial {
public:
    virtual ~NetworkBInterstitial() = default;
    virtual std::uint32_t id() const = 0;
    virtual void Register(const SceneObject& object) = 0;
    virtual void SetCallbacks(NetworkBInterstitialCallbacks callbacks) = 0;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Release() = 0;
};

class NetworkB {
public:
    virtual ~NetworkB() = default;
    virtual void Initialize() = 0;
    virtual std::shared_ptr<NetworkBBanner> CreateBanner(std::string_view placement,
                                                         NetworkBBannerSize size) = 0;
    virtual std::shared_ptr<NetworkBInterstitial> CreateInterstitial(
        std::string_view placement) = 0;
};

// Game-code access to the current runtime's network and its configured placements ("" when no
// runtime is running).
struct AdNetworkB {
    static NetworkB& Network();
    [[nodiscard]] static std::string ConfiguredBannerPlacement();
    [[nodiscard]] static std::string ConfiguredInterstitialPlacement();
};

}  // namespace deepreef

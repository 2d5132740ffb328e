/*
 * Wires the simulated services to their shared screen, call record and main-loop queue, delivers
 * their due events in a fixed order, and gives game code static access to those of the current
 * runtime. The facades come in two kinds: those returning a service need a current runtime, while
 * those reading a configured value fall back to an empty text or false without one.
 */
#include "platform/services/services.h"

#include "platform/content/config.h"
#include "platform/handles/runtime_context.h"

namespace deepreef {

// Members are built in the order of their declaration, not of this list. The call record, the
// screen and the queue are declared first, so they exist before the services that take references
// to them and are destroyed after them, including after network A has joined its thread.
Services::Services(const Config& config, const Clock& clock, const DeviceState& device,
                   const std::filesystem::path& dataDir)
    : video_(VideoSettings::FromConfig(config), clock, device, screen_, calls_),
      networkA_(NetworkASettings::FromConfig(config), clock, device, screen_, calls_),
      networkB_(NetworkBSettings::FromConfig(config), clock, device, screen_, calls_),
      analytics_(dataDir, config.GetBool("services.analytics.enabled", true), clock, calls_) {}

void Services::DeliverDue(double now) {
    // The callback runs posted work after each network A event, so what one event's handlers post
    // is done before the next event is raised.
    networkA_.DeliverDue(now, [this] { mainLoop_.RunPosted(); });
    // Without a due event the callback above never runs, so this call picks up work posted from
    // elsewhere.
    mainLoop_.RunPosted();
    video_.DeliverDue(now);
    networkB_.DeliverDue(now);
}

void Services::VisibleBanners(std::vector<BannerOnScreen>& out) const {
    // Both calls append to the list, so a caller wanting only the current banners passes an empty
    // one.
    networkA_.VisibleBanners(out);
    networkB_.VisibleBanners(out);
}

void Services::ForceFill(std::optional<bool> fills) {
    video_.fill().Force(fills);
    // Network A decides the fill when a load starts, so loads already pending keep their outcome.
    networkA_.fill().Force(fills);
    networkB_.fill().Force(fills);
}

// --- Facades for game code -----------------------------------------------------------------------

namespace {

// The current runtime's services, or nullptr outside any runtime (the configured values then read
// as empty).
Services* CurrentOrNone() {
    RuntimeContext* context = RuntimeContext::CurrentOrNull();
    return context != nullptr ? context->Find<Services>() : nullptr;
}

}  // namespace

RewardedVideoService& RewardedVideo::Service() {
    return Current<Services>().video();
}

std::string RewardedVideo::ConfiguredGameId() {
    Services* services = CurrentOrNone();
    return services != nullptr ? services->simulatedVideo().settings().gameId : std::string();
}

bool RewardedVideo::ConfiguredTestMode() {
    Services* services = CurrentOrNone();
    return services != nullptr && services->simulatedVideo().settings().testMode;
}

NetworkA& AdNetworkA::Network() {
    return Current<Services>().networkA();
}

std::string AdNetworkA::ConfiguredBannerUnit() {
    Services* services = CurrentOrNone();
    return services != nullptr ? services->simulatedNetworkA().settings().bannerUnit
                               : std::string();
}

std::string AdNetworkA::ConfiguredInterstitialUnit() {
    Services* services = CurrentOrNone();
    return services != nullptr ? services->simulatedNetworkA().settings().interstitialUnit
                               : std::string();
}

bool AdNetworkA::ConfiguredTestMode() {
    Services* services = CurrentOrNone();
    return services != nullptr && services->simulatedNetworkA().settings().testMode;
}

NetworkB& AdNetworkB::Network() {
    return Current<Services>().networkB();
}

std::string AdNetworkB::ConfiguredBannerPlacement() {
    Services* services = CurrentOrNone();
    return services != nullptr ? services->simulatedNetworkB().settings().bannerPlacement
                               : std::string();
}

std::string AdNetworkB::ConfiguredInterstitialPlacement() {
    Services* services = CurrentOrNone();
    return services != nullptr ? services->simulatedNetworkB().settings().interstitialPlacement
                               : std::string();
}

AnalyticsService& Analytics::Service() {
    return Current<Services>().analytics();
}

}  // namespace deepreef

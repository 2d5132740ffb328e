// The advert and analytics services of a runtime: the rewarded-video service, ad networks A and
// B, the analytics service, and what they share (the advert screen, the record of service calls,
// the queue of work posted to the main loop). Each is the simulated implementation configured in
// content/config/deepreef.json under "services"; game code reaches the interfaces through the
// facades RewardedVideo, AdNetworkA, AdNetworkB and Analytics, tests and scripts the simulated
// ones directly.
//
// Once a frame, at the services' point (see Runtime::RunFrame), DeliverDue raises network A's
// due events on its thread (running what their handlers post to the main loop after each), then
// delivers the video service's and network B's due callbacks on the main loop.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/services/advert_screen.h"
#include "platform/services/main_loop_queue.h"
#include "platform/services/service_call_log.h"
#include "platform/services/simulated_analytics.h"
#include "platform/services/simulated_network_a.h"
#include "platform/services/simulated_network_b.h"
#include "platform/services/simulated_video.h"

namespace deepreef {

class Clock;
class Config;
class DeviceState;

class Services {
public:
    // `dataDir` empty: the analytics service writes no file.
    Services(const Config& config, const Clock& clock, const DeviceState& device,
             const std::filesystem::path& dataDir);
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    void DeliverDue(double now);

    RewardedVideoService& video() { return video_; }
    NetworkA& networkA() { return networkA_; }
    NetworkB& networkB() { return networkB_; }
    AnalyticsService& analytics() { return analytics_; }
    SimulatedVideo& simulatedVideo() { return video_; }
    SimulatedNetworkA& simulatedNetworkA() { return networkA_; }
    SimulatedNetworkB& simulatedNetworkB() { return networkB_; }
    SimulatedAnalytics& simulatedAnalytics() { return analytics_; }

    AdvertScreen& screen() { return screen_; }
    const AdvertScreen& screen() const { return screen_; }
    ServiceCallLog& calls() { return calls_; }
    MainLoopQueue& mainLoop() { return mainLoop_; }

    // The banners showing over the game, network A's then network B's.
    void VisibleBanners(std::vector<BannerOnScreen>& out) const;
    // Every network's loads fill (true), find nothing (false) or follow their fill rates (empty).
    void ForceFill(std::optional<bool> fills);

private:
    ServiceCallLog calls_;
    AdvertScreen screen_;
    MainLoopQueue mainLoop_;
    SimulatedVideo video_;
    SimulatedNetworkA networkA_;
    SimulatedNetworkB networkB_;
    SimulatedAnalytics analytics_;
};

}  // namespace deepreef

// The simulated ad network A. Decisions are made on the main loop in game time: a load decides at
// once whether it will find an advert (online and the fill policy) and, if so, schedules its
// loaded event `loadDelay` seconds later; closing or leaving through an advert schedules its
// events at once. The events themselves are raised on the network's own thread: at the services'
// point of the frame the main loop hands the thread each due event in turn and waits until its
// handlers have run, then runs what they posted to the main loop before the next event. So the
// handlers run off the main loop, as a real network's do, and runs still repeat exactly. Where
// the platform gives a program no second thread (a browser page without shared memory), the
// events are raised on the main loop at that same point instead.
//
// Calls into the network belong on the main loop; one made from another thread (a handler that
// calls back directly instead of posting) is counted, so tests can show that none is made.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/advert_screen.h"
#include "platform/services/network_a.h"
#include "platform/services/simulated_service.h"

namespace deepreef {

class Config;

struct NetworkASettings {
    std::string bannerUnit;
    std::string interstitialUnit;
    std::string testBannerUnit;
    std::string testInterstitialUnit;
    bool testMode = false;  // the network A front uses the test units by default
    double fillRate = 1.0;
    float loadDelay = 1.5f;
    std::string requestError;  // non-empty: creating an advert fails with this text

    [[nodiscard]] static NetworkASettings FromConfig(const Config& config);
};

// An event network A owes an advert; the pending-work queue that holds them is guarded by the
// network's mutex.
struct NetworkAEvent {
    std::uint32_t adId = 0;
    AdEventKind kind = AdEventKind::Loaded;
};

class SimulatedNetworkA final : public NetworkA,
                                public AdvertOwner,
                                public SimulatedService<NetworkAEvent> {
public:
    SimulatedNetworkA(NetworkASettings settings, const Clock& clock, const DeviceState& device,
                      AdvertScreen& screen, ServiceCallLog& calls);
    ~SimulatedNetworkA() override;

    std::shared_ptr<NetworkAInterstitial> CreateInterstitial(std::string_view unitId) override;
    std::shared_ptr<NetworkABanner> CreateBanner(std::string_view unitId, NetworkABannerSize size,
                                                 NetworkAPosition position) override;
    std::string TestBannerUnit() const override { return settings_.testBannerUnit; }
    std::string TestInterstitialUnit() const override { return settings_.testInterstitialUnit; }

    // Main loop: raises every event due at `now` on the network's thread, one at a time, running
    // `afterEach` on the main loop after each.
    void DeliverDue(double now, const std::function<void()>& afterEach);

    void OnAdvertTouch(AdvertTouch touch) override;
    // The player closes the interstitial on screen; false when none is on screen.
    bool CloseInterstitial();
    // The player follows the interstitial on screen out of the game; on coming back it closes.
    bool LeaveThroughInterstitial();
    // The player follows the visible banner of `size` out of the game.
    bool LeaveThroughBanner(NetworkABannerSize size);
    // Every load in progress that will find an advert is due now. Returns how many.
    int CompletePendingLoads();

    void VisibleBanners(std::vector<BannerOnScreen>& out) const;
    // Ad units of every advert created so far, in order.
    std::vector<std::string> CreatedUnits() const;
    // Calls made into the network from a thread other than the main loop's.
    int offMainLoopCalls() const { return offMainLoopCalls_.load(); }
    NetworkASettings& settings() { return settings_; }

private:
    class Interstitial;
    class Banner;
    friend class Interstitial;
    friend class Banner;

    struct Subscription {
        AdEventKind event;
        std::string name;
        AdEventHandler handler;
    };
    struct Advert {
        std::uint32_t id = 0;
        bool banner = false;
        std::string unit;
        NetworkABannerSize size = NetworkABannerSize::SmartBanner;
        NetworkAPosition position = NetworkAPosition::Top;
        bool loaded = false;
        bool hidden = false;
        bool destroyed = false;
        std::vector<Subscription> subscriptions;
    };
    using PendingEvent = DueQueue<NetworkAEvent>::Entry;

    // Called by the advert handles (main loop).
    void Subscribe(std::uint32_t id, AdEventKind event, std::string_view name,
                   AdEventHandler handler);
    void Unsubscribe(std::uint32_t id, AdEventKind event, std::string_view name);
    void Load(std::uint32_t id);
    [[nodiscard]] bool IsLoaded(std::uint32_t id) const;
    void ShowInterstitial(std::uint32_t id);
    void SetBannerHidden(std::uint32_t id, bool hidden);
    void DestroyBanner(std::uint32_t id);

    std::uint32_t AddAdvert(Advert advert);                         // mutex held
    void Schedule(std::uint32_t id, AdEventKind kind, double due);  // mutex held
    // Counts a call made off the main loop; true when on it.
    bool OnMainLoop() const;
    void StartThreadOnce();  // mutex held
    void RunThread();
    // Raises `request_` and clears it; `lock` holds the mutex, released while handlers run.
    void RaiseRequest(std::unique_lock<std::mutex>& lock);

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kOwnThread = false;
#else
    static constexpr bool kOwnThread = true;
#endif

    NetworkASettings settings_;
    std::uint32_t onScreen_ = 0;  // the interstitial on screen (main loop only)
    const std::thread::id mainLoop_ = std::this_thread::get_id();
    mutable std::atomic<int> offMainLoopCalls_{0};

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<Advert> adverts_;          // by id - 1
    std::optional<PendingEvent> request_;  // the event the thread is to raise
    std::vector<AdEventHandler> raising_;  // the thread's copy of the handlers it calls
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace deepreef

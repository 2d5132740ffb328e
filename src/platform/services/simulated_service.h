// What the simulated advert services (the rewarded video, networks A and B) have in common: the
// game clock they read "now" from, the device whose reachability decides whether a load can find
// an advert, the advert screen they put full-screen adverts on, the call log they record into,
// the fill policy that decides each load, and the queue of `Work` they have promised for later in
// game time. Each service adds only its own rules.
//
// Recording is safe from any thread (the call log locks); the pending-work queue is not, so a
// service that raises its work on another thread guards it with its own lock.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "platform/device/device.h"
#include "platform/loop/time.h"
#include "platform/services/advert_screen.h"
#include "platform/services/due_queue.h"
#include "platform/services/fill_policy.h"
#include "platform/services/service_call_log.h"

namespace deepreef {

template <class Work>
class SimulatedService {
public:
    SimulatedService(const SimulatedService&) = delete;
    SimulatedService& operator=(const SimulatedService&) = delete;

    FillPolicy& fill() { return fill_; }

protected:
    // `callPrefix` starts every text the service records; `queueCapacity` is room reserved for
    // pending work, so that queueing it during play allocates nothing.
    SimulatedService(std::string callPrefix, double fillRate, std::size_t queueCapacity,
                     const Clock& clock, const DeviceState& device, AdvertScreen& screen,
                     ServiceCallLog& calls)
        : callPrefix_(std::move(callPrefix)),
          clock_(clock),
          device_(device),
          screen_(screen),
          calls_(calls),
          fill_(fillRate),
          pending_(queueCapacity) {}
    ~SimulatedService() = default;

    double now() const { return clock_.time(); }
    bool online() const { return device_.online(); }
    AdvertScreen& screen() { return screen_; }
    DueQueue<Work>& pending() { return pending_; }

    // Records `text` at the current game time.
    void Record(std::string text) const { RecordAt(now(), std::move(text)); }
    // Records `text` at game time `time` (work that falls due is recorded at its due time).
    void RecordAt(double time, std::string text) const {
        calls_.Record(time, callPrefix_ + std::move(text));
    }

private:
    const std::string callPrefix_;
    const Clock& clock_;
    const DeviceState& device_;
    AdvertScreen& screen_;
    ServiceCallLog& calls_;
    FillPolicy fill_;
    DueQueue<Work> pending_;
};

}  // namespace deepreef

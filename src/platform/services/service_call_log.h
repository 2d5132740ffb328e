// The record of calls made to the advert and analytics services and of the events they raise,
// in the order they happened, each with the game time. Fronts add their own operations too, so a
// run report reads as the conversation between the game and its services. Safe to use from any
// thread (ad network A records its events on its own thread).
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace deepreef {

struct ServiceCall {
    double time = 0;
    std::string text;
};

class ServiceCallLog {
public:
    void Record(double time, std::string text);
    std::vector<ServiceCall> Snapshot() const;
    // The texts only, oldest first (tests).
    std::vector<std::string> Texts() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<ServiceCall> calls_;
};

// Game-code access: records `text` at the current game time in the current runtime's log.
struct ServiceCalls {
    static void Record(std::string_view text);
};

}  // namespace deepreef

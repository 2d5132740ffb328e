// Delayed named calls: run a component's registered operation after a number of seconds, once or
// repeating with a period. Due calls run in due-time order (ties in the order they were made); a
// call made in a frame runs at the earliest in the next frame. The name is looked up when the call
// falls due; an unknown name is logged as an error. Calls of a destroyed component are dropped.
// Components reach their runtime's scheduler through the DelayedCalls interface.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handles/handle.h"
#include "platform/scene/delayed_calls.h"

namespace deepreef {

class Clock;
class Component;

class Scheduler final : public DelayedCalls {
public:
    // Calls are timed by `clock`'s game time.
    explicit Scheduler(const Clock& clock);

    void Invoke(const Component& target, std::string_view name, float delay) override;
    // A period of 0 or less is refused with an error: the call would never let the frame end.
    void InvokeRepeating(const Component& target, std::string_view name, float delay,
                         float period) override;
    void Cancel(const Component& target, std::string_view name) override;
    [[nodiscard]] bool IsPending(const Component& target, std::string_view name) const;

    // Runs every call due at `now` that was made before frame `frame`.
    void RunDue(double now, std::uint64_t frame);
    // Forgets the calls of destroyed components (after a scene load).
    void DropDead();
    std::size_t pendingCount() const { return heap_.size(); }

    void SetCurrentFrame(std::uint64_t frame) { currentFrame_ = frame; }

private:
    struct Entry {
        double due;
        std::uint64_t order;
        std::uint64_t frame;  // the frame in which the call was made
        Handle target;
        const char* name;  // interned
        float period;      // 0: once
    };
    static bool Later(const Entry& a, const Entry& b);
    void Push(const Entry& e);
    const char* Intern(std::string_view name);

    const Clock& clock_;
    std::vector<Entry> heap_;
    std::vector<Entry> deferred_;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t currentFrame_ = 0;
    std::set<std::string, std::less<>> names_;  // each distinct call name, stored once
};

}  // namespace deepreef

// A player's reaction time: decisions are taken only every `seconds`, each from what was seen
// when it was taken, and carried out `seconds` later. With 0 every frame decides and acts at once.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

namespace deepreef {

template <class Decision>
class Reaction {
public:
    explicit Reaction(double seconds) : seconds_(seconds) {}

    // True when a new decision is due at game time `now`.
    [[nodiscard]] bool DecisionDue(double now) const {
        return !lastDecision_ || now >= *lastDecision_ + seconds_ - kSlack;
    }
    void Decide(double now, Decision decision) {
        lastDecision_ = now;
        waiting_.emplace_back(now, std::move(decision));
    }
    // The newest decision whose reaction time has passed at `now`, once: null when none is new.
    [[nodiscard]] std::optional<Decision> TakeDue(double now) {
        std::optional<Decision> due;
        while (!waiting_.empty() && waiting_.front().first + seconds_ <= now + kSlack) {
            due = std::move(waiting_.front().second);
            waiting_.pop_front();
        }
        return due;
    }
    // One frame at game time `now`: a decision from `decide()` when one is due, then `act` on
    // the newest decision whose reaction time has passed, if any.
    template <class DecideNow, class ActOn>
    void Step(double now, const DecideNow& decide, const ActOn& act) {
        if (DecisionDue(now)) Decide(now, decide());
        if (const auto due = TakeDue(now)) act(*due);
    }
    [[nodiscard]] double seconds() const { return seconds_; }

private:
    static constexpr double kSlack = 1e-6;
    double seconds_;
    std::optional<double> lastDecision_;
    std::deque<std::pair<double, Decision>> waiting_;
};

}  // namespace deepreef

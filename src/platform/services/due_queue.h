// Work a simulated service has promised for later in game time (a load that completes, an event
// or callback to raise). Work comes out earliest due first; work due at the same time comes out in
// the order it was put in, so runs repeat exactly.
//
// Not synchronised: a service that reaches it from more than one thread guards it with its lock.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace deepreef {

// Whether something due at `due` is due at game time `now`; the tolerance absorbs the rounding of
// sums of frame durations.
constexpr bool IsDue(double due, double now) {
    return due <= now + 1e-9;
}

template <class Work>
class DueQueue {
public:
    struct Entry {
        double due = 0;
        std::uint64_t order = 0;
        Work work;
    };
    // Where the queue stood at one moment: the work put in before it.
    using Mark = std::uint64_t;

    explicit DueQueue(std::size_t capacity) { entries_.reserve(capacity); }

    void Put(double due, Work work) { entries_.push_back({due, nextOrder_++, std::move(work)}); }

    Mark mark() const { return nextOrder_; }

    // Takes out the earliest work due at `now` (of the work put in before `before`, when given);
    // empty when none is due.
    std::optional<Entry> TakeDue(double now, Mark before = std::numeric_limits<Mark>::max()) {
        auto next = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (!IsDue(it->due, now) || it->order >= before) continue;
            if (next == entries_.end() || it->due < next->due ||
                (it->due == next->due && it->order < next->order)) {
                next = it;
            }
        }
        if (next == entries_.end()) return std::nullopt;
        std::optional<Entry> taken(std::move(*next));
        entries_.erase(next);
        return taken;
    }

    // Makes the work `matches` accepts due at `now` at the latest. Returns how much it accepted.
    template <class Matches>
    int BringForward(double now, const Matches& matches) {
        int count = 0;
        for (Entry& e : entries_) {
            if (!matches(e.work)) continue;
            e.due = std::min(e.due, now);
            ++count;
        }
        return count;
    }

private:
    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace deepreef

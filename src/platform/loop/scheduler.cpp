/*
 * Keeps pending calls in a heap with the earliest on top and runs the due ones by name. Invoke and
 * InvokeRepeating stamp each entry with its due time, a running order number and the current
 * frame; RunDue pops entries, resolves the target and calls its operation. SetCurrentFrame has to
 * come before a frame's calls are made, because RunDue compares that stamp with its own frame.
 * Entries hold a handle, so a component may be destroyed while its call waits.
 */
#include "platform/loop/scheduler.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/reflect/type_info.h"
#include "platform/scene/scene_object.h"

namespace deepreef {
namespace {

// Due times are rounded sums of delays and periods; without this slack, one a hair above the
// frame's time would slip a frame.
constexpr double kDueTolerance = 1e-6;

}  // namespace

Scheduler::Scheduler(const Clock& clock) : clock_(clock) {
    heap_.reserve(256);
    deferred_.reserve(64);
}

// Set nodes do not move when names are added, and no name is erased, so the pointer stays valid
// for as long as the scheduler lives.
const char* Scheduler::Intern(std::string_view name) {
    auto it = names_.find(name);
    if (it == names_.end()) it = names_.emplace(name).first;
    return it->c_str();
}

// The standard heap functions keep the greatest element in front, so ordering by "later" puts the
// earliest there.
bool Scheduler::Later(const Entry& a, const Entry& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.order > b.order;
}

void Scheduler::Push(const Entry& e) {
    heap_.push_back(e);
    std::push_heap(heap_.begin(), heap_.end(), Later);
}

void Scheduler::Invoke(const Component& target, std::string_view name, float delay) {
    Push({clock_.time() + std::max(0.0f, delay), nextOrder_++, currentFrame_, target.handle(),
          Intern(name), 0.0f});
}

void Scheduler::InvokeRepeating(const Component& target, std::string_view name, float delay,
                                float period) {
    // Written as a negation so that a NaN period is refused too.
    if (!(period > 0.0f)) {
        Log::Error(target.object().Path() + ":" + target.type().name + ": repeating call \"" +
                   std::string(name) + "\" refused: its period " + std::to_string(period) +
                   " is not above 0");
        return;
    }
    Push({clock_.time() + std::max(0.0f, delay), nextOrder_++, currentFrame_, target.handle(),
          Intern(name), period});
}

void Scheduler::Cancel(const Component& target, std::string_view name) {
    const auto before = heap_.size();
    std::erase_if(heap_,
                  [&](const Entry& e) { return e.target == target.handle() && e.name == name; });
    // Erasing from the middle breaks the heap order, so it is rebuilt if anything went.
    if (heap_.size() != before) std::make_heap(heap_.begin(), heap_.end(), Later);
}

bool Scheduler::IsPending(const Component& target, std::string_view name) const {
    return std::any_of(heap_.begin(), heap_.end(), [&](const Entry& e) {
        return e.target == target.handle() && e.name == name;
    });
}

void Scheduler::RunDue(double now, std::uint64_t frame) {
    // Calls made in this frame (also while this runs) wait for the next frame, even when due now.
    deferred_.clear();
    while (!heap_.empty() && heap_.front().due <= now + kDueTolerance) {
        std::pop_heap(heap_.begin(), heap_.end(), Later);
        // Copied, since the entry leaves the heap here and the operation called below may grow it.
        const Entry e = heap_.back();
        heap_.pop_back();
        // Set aside instead of pushed back at once: it would return to the front and the loop
        // would never end.
        if (e.frame >= frame) {
            deferred_.push_back(e);
            continue;
        }
        Component* c = ResolveComponent(e.target);
        if (c == nullptr) continue;  // its component is gone: dropped
        // Queued before the call, so the operation can cancel its own repeat. Counting from the
        // due time avoids drift, and the old frame stamp lets missed repeats catch up: due 1.0,
        // period 0.25, now 1.6 runs three times and leaves 1.75 waiting.
        if (e.period > 0.0f) Push({e.due + e.period, e.order, e.frame, e.target, e.name, e.period});
        const OpInfo* op = c->type().FindOp(e.name);
        if (op == nullptr || op->arity != 0) {
            Log::Error(c->object().Path() + ":" + c->type().name + ": delayed call \"" + e.name +
                       "\" names no operation without arguments of " + c->type().name);
            continue;
        }
        op->invoker->Call(*c, 0);
    }
    // Due time, order and frame are unchanged, so these calls keep their place in the next frame.
    for (const Entry& e : deferred_) Push(e);
}

void Scheduler::DropDead() {
    std::erase_if(heap_, [](const Entry& e) { return ResolveComponent(e.target) == nullptr; });
    std::make_heap(heap_.begin(), heap_.end(), Later);
}

}  // namespace deepreef

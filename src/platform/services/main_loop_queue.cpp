/*
 * Post appends to one vector under the lock; RunPosted swaps it with the emptied other, so both
 * keep their capacity for reuse.
 */
#include "platform/services/main_loop_queue.h"

namespace deepreef {

MainLoopQueue::MainLoopQueue() {
    posted_.reserve(16);
    running_.reserve(16);
}

void MainLoopQueue::Post(std::function<void()> work) {
    const std::lock_guard lock(mutex_);
    posted_.push_back(std::move(work));
}

void MainLoopQueue::RunPosted() {
    {
        const std::lock_guard lock(mutex_);
        if (posted_.empty()) return;
        running_.swap(posted_);
    }
    // Runs outside the lock, so work may itself call Post without deadlocking.
    for (auto& work : running_) work();
    running_.clear();
}

}  // namespace deepreef

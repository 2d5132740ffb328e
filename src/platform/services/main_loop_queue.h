// Work handed to the main loop from another thread (ad network A's event handlers). Posting is
// safe from any thread; the runtime runs what was posted, in posting order, at the services'
// point of the frame.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace deepreef {

class MainLoopQueue {
public:
    MainLoopQueue();
    void Post(std::function<void()> work);
    // Main loop only. Work posted while this runs waits for the next call.
    void RunPosted();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> running_;
};

}  // namespace deepreef

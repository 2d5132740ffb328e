// The queue of work the simulated advert services promise for later in game time: what is due,
// the order it comes out in, bringing loads forward, and the video service's rule that callbacks
// queued while callbacks run wait for the next delivery.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/content/config.h"
#include "platform/device/device.h"
#include "platform/loop/time.h"
#include "platform/services/due_queue.h"
#include "platform/services/service_call_log.h"
#include "platform/services/simulated_video.h"

namespace deepreef::testing {
namespace {

using Queue = DueQueue<std::string>;

// Takes out everything due at `now` (put in before `before`, when given), in the order it comes.
std::vector<std::string> TakeAll(Queue& queue, double now,
                                 Queue::Mark before = std::numeric_limits<Queue::Mark>::max()) {
    std::vector<std::string> taken;
    while (auto e = queue.TakeDue(now, before)) taken.push_back(e->work);
    return taken;
}

TEST(DueQueue, DueMeansAtOrBeforeNowAllowingForRounding) {
    struct Case {
        double due;
        double now;
        bool expected;
    };
    for (const Case& c : {Case{1.0, 1.0, true}, Case{0.5, 1.0, true}, Case{0.1 + 0.2, 0.3, true},
                          Case{1.0 + 1e-6, 1.0, false}, Case{2.0, 1.0, false}}) {
        EXPECT_EQ(IsDue(c.due, c.now), c.expected) << c.due << " at " << c.now;
    }
}

TEST(DueQueue, WorkComesOutEarliestDueFirstAndTiesInTheOrderPut) {
    Queue queue(4);
    queue.Put(2.0, "b");
    queue.Put(1.0, "a");
    queue.Put(2.0, "c");
    queue.Put(3.0, "d");
    EXPECT_EQ(TakeAll(queue, 2.5), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(TakeAll(queue, 2.5).empty()) << "each piece of work comes out once";
    const auto due = queue.TakeDue(3.0);
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(due->work, "d");
    EXPECT_EQ(due->due, 3.0) << "an entry keeps the time it fell due";
}

TEST(DueQueue, AMarkHoldsBackWorkPutAfterIt) {
    Queue queue(4);
    queue.Put(1.0, "before");
    const auto mark = queue.mark();
    queue.Put(0.5, "after, though due earlier");
    EXPECT_EQ(TakeAll(queue, 1.0, mark), std::vector<std::string>{"before"});
    EXPECT_EQ(TakeAll(queue, 1.0), std::vector<std::string>{"after, though due earlier"});
}

TEST(DueQueue, BringingWorkForwardMakesOnlyTheMatchingWorkDueAndNeverDelaysIt) {
    Queue queue(4);
    queue.Put(5.0, "load late");
    queue.Put(1.0, "event");
    queue.Put(0.5, "load early");
    queue.Put(4.0, "event later");
    const auto isLoad = [](const std::string& w) { return w.starts_with("load"); };
    EXPECT_EQ(queue.BringForward(1.0, isLoad), 2);
    // "load late" now ties with "event" at 1.0 and was put first; "load early" stays at 0.5.
    EXPECT_EQ(TakeAll(queue, 1.0), (std::vector<std::string>{"load early", "load late", "event"}));
    EXPECT_EQ(queue.BringForward(1.0, isLoad), 0);
    EXPECT_EQ(TakeAll(queue, 4.0), std::vector<std::string>{"event later"});
}

TEST(VideoPendingWork, ACallbackQueuedByACallbackWaitsForTheNextDelivery) {
    Config config;
    Clock clock;
    DeviceState device(config, std::make_unique<NoUrlOpener>());
    AdvertScreen screen;
    ServiceCallLog calls;
    VideoSettings settings;
    settings.loadDelay = 1.0f;
    settings.placements = {{"rewardedVideo", ContentKind::Showable, false, 5}};
    SimulatedVideo video(settings, clock, device, screen, calls);
    const auto frame = [&] {
        clock.BeginFrame(0.1f);
        video.DeliverDue(clock.time());
    };

    video.Initialize("game", false);
    for (int i = 0; i < 12; ++i) frame();
    const auto content = video.GetPlacementContent("rewardedVideo");
    ASSERT_TRUE(content.has_value());
    std::vector<int> results;
    const auto note = [&](ShowResult r) { results.push_back(static_cast<int>(r)); };
    // On finishing, the front asks for another show at once; nothing is loaded, so it fails.
    video.Show(*content, {[&](ShowResult r) {
                              note(r);
                              video.Show(*content, {note, {}});
                          },
                          {}});
    ASSERT_TRUE(video.EndAdvert(static_cast<int>(ShowResult::Finished)));
    frame();
    EXPECT_EQ(results, std::vector<int>{static_cast<int>(ShowResult::Finished)});
    frame();
    EXPECT_EQ(results, (std::vector<int>{static_cast<int>(ShowResult::Finished),
                                         static_cast<int>(ShowResult::Failed)}));
}

}  // namespace
}  // namespace deepreef::testing

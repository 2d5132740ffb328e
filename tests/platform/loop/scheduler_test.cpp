// Delayed named calls: due order, repetition, refusal of bad periods, unknown names, and calls
// dropped with their component.
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

using Strings = std::vector<std::string>;

// Two labelled probes write to one shared journal, so the entries show both which component ran
// and in what order.
class SchedulerTest : public RuntimeFixture {
protected:
    void SetUp() override {
        LoadSceneText(R"({"objects": [
            {"name": "A", "components": [{"type": "Probe", "label": "a"}]},
            {"name": "B", "components": [{"type": "Probe", "label": "b"}]}]})");
        a = World::Find("A")->GetComponent<Probe>();
        b = World::Find("B")->GetComponent<Probe>();
        // The journal is static and outlives a scene, so entries from loading or an earlier test
        // are dropped here.
        Probe::Journal().clear();
    }
    Probe* a = nullptr;
    Probe* b = nullptr;
};

TEST_F(SchedulerTest, RunsDueCallsInDueTimeOrderAndTiesInCallOrder) {
    a->Invoke("Ping", 0.3f);
    b->Invoke("Ping", 0.1f);
    a->Invoke("Count", 0.1f);  // names an operation with an argument: refused when due
    b->Invoke("Ping", 0.1f);
    LogCapture log;
    // Thirty frames are 0.5 s, enough for the calls at 0.1 and at 0.3. The call made first, by a,
    // has the longest delay and so comes last.
    Frames(30);
    EXPECT_EQ(JournalOf("ping"), (Strings{"b.ping", "b.ping", "a.ping"}));
    EXPECT_EQ(
        log.Count(R"(A:Probe: delayed call "Count" names no operation without arguments of Probe)"),
        1u);
}

TEST_F(SchedulerTest, ACallForZeroSecondsRunsInTheNextFrame) {
    a->Invoke("Ping", 0.0f);
    // Even with no delay, the operation does not run inside Invoke itself.
    EXPECT_TRUE(JournalOf("ping").empty());
    Frames(1);
    EXPECT_EQ(JournalOf("ping").size(), 1u);
}

TEST_F(SchedulerTest, CallFallsDueAfterItsDelayOfGameTime) {
    a->Invoke("Ping", 0.5f);
    Frames(29);  // 29 frames of 1/60 s: 0.483 s have passed
    EXPECT_TRUE(JournalOf("ping").empty());
    // 31 frames make 0.517 s. Checking one frame to either side of 0.5 s keeps rounding of the
    // summed time from deciding the result.
    Frames(2);
    EXPECT_EQ(JournalOf("ping").size(), 1u);
}

TEST_F(SchedulerTest, RepeatingCallsKeepTheirPeriod) {
    a->InvokeRepeating("Ping", 0.5f, 1.0f);
    Frames(60 * 3 + 35);  // 3.58 s: due at 0.5, 1.5, 2.5, 3.5
    EXPECT_EQ(JournalOf("ping").size(), 4u);
    a->CancelInvoke("Ping");
    // Two more seconds would have brought the calls due at 4.5 and 5.5.
    Frames(120);
    EXPECT_EQ(JournalOf("ping").size(), 4u);
}

TEST_F(SchedulerTest, RefusesRepeatingCallsWithoutAPositivePeriod) {
    LogCapture log;
    for (float period : {0.0f, -1.0f}) a->InvokeRepeating("Ping", 0.0f, period);
    // The refusal happens in the call itself: nothing is queued, and each of the two periods logs
    // one error before any frame runs.
    EXPECT_EQ(rt().scheduler().pendingCount(), 0u);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    Frames(3);
    EXPECT_TRUE(JournalOf("ping").empty());
}

TEST_F(SchedulerTest, UnknownNameIsLoggedWhenTheCallFallsDue) {
    a->Invoke("NoSuchOperation", 0.1f);
    // Capture begins after Invoke, so the error found can only come from the frames, 10 of which
    // pass the 0.1 s delay.
    LogCapture log;
    Frames(10);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        R"(A:Probe: delayed call "NoSuchOperation" names no operation without arguments of Probe)"));
}

TEST_F(SchedulerTest, CallsOfADestroyedComponentAreDropped) {
    a->Invoke("Ping", 0.1f);
    a->InvokeRepeating("Ping", 0.2f, 0.2f);
    b->Invoke("Ping", 0.1f);
    // This must drop both the single and the repeating call of a, while b's call of the same name
    // still runs. The pointer a is not used again.
    World::Destroy(&a->object());
    Frames(60);
    EXPECT_EQ(JournalOf("ping"), (Strings{"b.ping"}));
}

}  // namespace
}  // namespace deepreef::testing

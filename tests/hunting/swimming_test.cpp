// AIMove: the growth at start, legs at a constant speed of 1-7 units per second, turning towards
// the leg, the pause at each way point, the refusal of the way point just reached, and fish that
// keep still. The play state is never started here: fish swim whether or not the level is played.
#include <map>
#include <set>

#include "hunting/hunting_fixture.h"

namespace deepreef::testing {
namespace {

// LoadSwimmers spawns a fixed number of fish around the origin, and the tests then step the scene
// and compare each fish's position with its AIMove state. That state is the drawn speed, whether a
// target is set, and the last way point taken. It is read after a frame has run, so a fish without
// a target has either just arrived or been refused a new one. Most tests also count what they
// checked, because their loops skip frames and could otherwise pass without testing anything.
class Swimming : public HuntingFixture {
protected:
    // One spawner whose group fills at once and then stays as it is.
    void LoadSwimmers(std::vector<vec3> wayPoints, std::size_t fish = 6,
                      vec3 templateScale = {1, 1, 1}) {
        SpawnerSetup s;
        s.period = 0.05f;
        s.area = {4, 4, 4};
        s.wayPoints = std::move(wayPoints);
        // An amount of 2 gives at most one fish per tick, so the group stops exactly at the
        // requested number and never overshoots it.
        s.groups = {GroupSetup{.name = "Sharks", .maxAi = static_cast<int>(fish), .amount = 2}};
        Load({s}, FishSetup{.scale = templateScale});
        // About half the ticks spawn nothing, so the loop waits for the count. The cap of 600
        // frames, or ten seconds, ends it if the group never fills.
        for (int i = 0; i < 600 && FishCount() < fish; ++i) Frames(1);
        ASSERT_EQ(FishCount(), fish);
        // One more frame gives the fish that came last time to start before a test looks at it.
        Frames(1);
    }
    // The object must carry an AIMove, because the result of the lookup is dereferenced directly.
    static AIMove& Swimmer(SceneObject* fish) { return *fish->GetComponent<AIMove>(); }
};

TEST_F(Swimming, AFishGrowsByTheDrawnSizeOnTopOfItsTemplate) {
    // The uneven second base tells adding from multiplying. A drawn size of 2 turns (2, 0.5, 0.25)
    // into (5, 2.5, 2.25).
    for (const vec3 base : {vec3(1, 1, 1), vec3(2, 0.5f, 0.25f)}) {
        SCOPED_TRACE(base.x);
        LoadSwimmers({{20, 0, 0}, {-20, 0, 0}}, 25, base);
        float smallest = 10, largest = 0;
        for (SceneObject* fish : Fish()) {
            const vec3 grown = fish->transform().localScale() - base;
            const float r = grown.y;
            EXPECT_TRUE(r >= 0 && r <= 4) << r;
            EXPECT_NEAR(grown.z, r, 1e-5f);
            EXPECT_NEAR(grown.x, 1.5f * r, 1e-5f);
            smallest = std::min(smallest, r);
            largest = std::max(largest, r);
        }
        // With 25 fish, at least one must fall in the lowest and one in the highest quarter of 0
        // to 4, which a constant size cannot do.
        EXPECT_LT(smallest, 1.0f);
        EXPECT_GT(largest, 3.0f);
    }
}

TEST_F(Swimming, LegsRunStraightAtOneToSevenUnitsPerSecond) {
    LoadSwimmers({{30, 0, 0}, {-30, 0, 0}, {0, 5, 30}, {0, -5, -30}});
    std::map<SceneObject*, vec3> last;
    std::set<float> speeds;
    const float dt = 1.0f / 60.0f;
    for (SceneObject* fish : Fish()) last[fish] = fish->transform().position();
    for (int frame = 0; frame < 60 * 40; ++frame) {
        Frames(1);
        for (SceneObject* fish : Fish()) {
            const AIMove& swim = Swimmer(fish);
            const vec3 from = last[fish];
            const vec3 now = fish->transform().position();
            last[fish] = now;
            const float step = glm::distance(now, from);
            // Fish pause between legs. Skipping these frames also keeps the division by step below
            // from dividing by zero.
            if (step == 0) continue;
            ASSERT_TRUE(swim.m_speed >= 1.0f && swim.m_speed <= 7.0f) << swim.m_speed;
            // At the top speed of 7 a step is at most about 0.117 units. Only the upper limit
            // holds for every moving frame, since the landing step may be shorter.
            ASSERT_LE(step, swim.m_speed * dt + 1e-4f);
            // Straight at the way point, a whole step except on the frame that lands on it.
            ASSERT_GT(glm::dot((now - from) / step, glm::normalize(swim.m_lastwaypoint - from)),
                      0.9999f);
            // A target that is still set after the frame means the fish has not arrived, so the
            // step must be a full one.
            if (swim.m_hasTarget) {
                ASSERT_NEAR(step, swim.m_speed * dt, 1e-3f);
            }
            speeds.insert(swim.m_speed);
        }
    }
    // Six fish that kept one speed each could give at most six values, so more than eight proves
    // that speeds are drawn again.
    EXPECT_GT(speeds.size(), 8u) << "a new speed is drawn for every leg";
}

TEST_F(Swimming, TwoWayPointsAreVisitedInTurn) {
    const vec3 a{8, 0, 0}, b{-8, 0, 0};
    LoadSwimmers({a, b}, 4);
    std::map<SceneObject*, std::vector<int>> arrivals;
    std::map<SceneObject*, bool> wasThere;
    for (int frame = 0; frame < 60 * 90; ++frame) {
        Frames(1);
        for (SceneObject* fish : Fish()) {
            const vec3 p = fish->transform().position();
            const bool there = glm::distance(p, a) < 1e-3f || glm::distance(p, b) < 1e-3f;
            // Only the change from away to there is recorded; otherwise the pause at a way point
            // would count as a second arrival at it.
            if (there && !wasThere[fish])
                arrivals[fish].push_back(glm::distance(p, a) < 1e-3f ? 0 : 1);
            wasThere[fish] = there;
        }
    }
    for (const auto& [fish, list] : arrivals) {
        // Even at the lowest speed the 16 units between the points take 16 s, so 90 s leave ample
        // room for three arrivals.
        ASSERT_GE(list.size(), 3u);
        for (std::size_t i = 1; i < list.size(); ++i) EXPECT_NE(list[i], list[i - 1]);
    }
    // A fish enters the map only when it arrives, so one that never did would be missed by the
    // loop above and shows up here.
    EXPECT_EQ(arrivals.size(), 4u);
}

TEST_F(Swimming, TheFrameAfterArrivingTheFishStaysPut) {
    LoadSwimmers({{6, 0, 0}, {-6, 0, 0}, {0, 0, 6}}, 3);
    int checked = 0;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        std::vector<std::pair<SceneObject*, vec3>> arrived;
        for (SceneObject* fish : Fish()) {
            const AIMove& swim = Swimmer(fish);
            // Arrivals are collected before the frame and compared after it, because the frame
            // that looks for the next target must not move the fish yet.
            if (!swim.m_hasTarget &&
                glm::distance(fish->transform().position(), swim.m_lastwaypoint) < 1e-4f) {
                arrived.emplace_back(fish, fish->transform().position());
            }
        }
        Frames(1);
        for (const auto& [fish, at] : arrived) {
            EXPECT_EQ(fish->transform().position(), at);
            ++checked;
        }
    }
    EXPECT_GT(checked, 10);
}

TEST_F(Swimming, ASingleWayPointIsReachedAndNeverLeft) {
    const vec3 only{10, 2, -3};
    LoadSwimmers({only}, 5);
    // The farthest corner of the spawn area is under 14 units away, so even a fish at speed 1
    // arrives in time.
    Seconds(30);
    for (SceneObject* fish : Fish()) {
        EXPECT_LT(glm::distance(fish->transform().position(), only), 1e-3f);
        // The only way point is also the one just reached, so every later draw is refused and no
        // target is set.
        EXPECT_FALSE(Swimmer(fish).m_hasTarget);
    }
    std::vector<vec3> before;
    for (SceneObject* fish : Fish()) before.push_back(fish->transform().position());
    Seconds(5);
    std::size_t i = 0;
    for (SceneObject* fish : Fish()) EXPECT_EQ(fish->transform().position(), before[i++]);
}

TEST_F(Swimming, AWayPointAtTheOriginIsRefusedAsTheFirstTarget) {
    // The spawner tests rely on this refusal to hold their fish where they spawned.
    LoadSwimmers({{0, 0, 0}}, 3);
    std::vector<vec3> before;
    for (SceneObject* fish : Fish()) before.push_back(fish->transform().position());
    Seconds(3);
    std::size_t i = 0;
    for (SceneObject* fish : Fish()) {
        EXPECT_FALSE(Swimmer(fish).m_hasTarget);
        EXPECT_EQ(fish->transform().position(), before[i++]);
    }
}

TEST_F(Swimming, TheHeadingEasesTowardsTheLeg) {
    LoadSwimmers({{40, 0, 0}, {-40, 0, 0}}, 6);
    // The turn closes by a factor of at least speed x frame time a frame, so the angle left after
    // d units of a leg is below e^-d of the first.
    std::map<SceneObject*, std::pair<vec3, vec3>> legStart;  // target, where the leg began
    int aligned = 0;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        Frames(1);
        for (SceneObject* fish : Fish()) {
            const AIMove& swim = Swimmer(fish);
            const vec3 p = fish->transform().position();
            auto& [target, from] = legStart[fish];
            // The names target and from refer to the map entry itself, so after this assignment
            // the next line already sees the new leg.
            if (target != swim.m_lastwaypoint) legStart[fish] = {swim.m_lastwaypoint, p};
            // After 6 units at most e^-6 of the first angle is left, under half a degree even from
            // a half turn, while the limit below allows about 2.5. Close to the target the
            // direction is too sensitive to small offsets.
            if (!swim.m_hasTarget || glm::distance(p, from) < 6 || glm::distance(p, target) < 1) {
                continue;
            }
            EXPECT_GT(glm::dot(fish->transform().forward(), glm::normalize(target - p)), 0.999f);
            ++aligned;
        }
    }
    EXPECT_GT(aligned, 1000);
}

TEST_F(Swimming, AFishWithoutASpawnerAboveItReportsAndStaysPut) {
    LogCapture log;
    const nlohmann::json stray = {
        {"name", "Stray"}, {"position", {3, 4, 5}}, {"components", {{{"type", "AIMove"}}}}};
    // No spawner is loaded at all, so the stray fish finds none above it.
    Load({}, {}, nlohmann::json::array({stray}));
    Seconds(2);
    // Two seconds are 120 frames, but the error may appear only once.
    EXPECT_EQ(CountContaining(log, LogLevel::Error, "AIMove on Stray: no FishAI"), 1u);
    EXPECT_EQ(World::Find("Stray")->transform().position(), vec3(3, 4, 5));
}

}  // namespace
}  // namespace deepreef::testing

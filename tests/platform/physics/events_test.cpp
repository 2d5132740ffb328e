/*
 * Checks which events a CollisionWorld reports for pairs of colliders after each step: enter, stay
 * and exit when one of the two is a trigger, and a lone start when two solids touch. The small
 * tests turn the events of a step into letters, so that a whole history compares with a literal
 * such as "EX-E". The tests at scale put the same colliders and the same changes into a
 * CollisionWorld and into ReferenceWorld, which tests pairs by brute force, and demand equal event
 * lists in equal order. Throughout, colliders are changed first, then the world steps, and then
 * Events() is read.
 */
#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/physics/collision_world.h"
#include "platform/physics/overlap.h"

namespace deepreef::physics {
namespace {

// Looks through all lines the capture holds, so a mention has to be specific enough not to match
// an error from an earlier part of the same test. The same text at another level does not count.
bool LoggedError(const LogCapture& log, std::string_view mention) {
    for (const LogLine& line : log.lines()) {
        if (line.level == LogLevel::Error && line.text.find(mention) != std::string::npos)
            return true;
    }
    return false;
}

// One letter per event kind; "-" for a step without events.
std::string Letters(std::span<const PairEvent> events) {
    // A quiet step still takes one character, so positions in a joined string stay equal to step
    // numbers while no step has more than one event.
    if (events.empty()) return "-";
    std::string letters;
    for (const PairEvent& e : events) {
        // There is no default branch: a kind without a case here would add no letter and go
        // unnoticed in the string comparisons.
        switch (e.kind) {
            case PairEventKind::TriggerEnter:
                letters += 'E';
                break;
            case PairEventKind::TriggerStay:
                letters += 'S';
                break;
            case PairEventKind::TriggerExit:
                letters += 'X';
                break;
            case PairEventKind::ContactStart:
                letters += 'C';
                break;
        }
    }
    return letters;
}

class PhysicsEvents : public testing::Test {
protected:
    // Fields not set here, the layer among them, keep the defaults of ColliderDesc.
    ColliderId Add(Shape shape, std::uint64_t user, bool isTrigger, bool hasBody) {
        ColliderDesc desc;
        desc.shape = std::move(shape);
        desc.user = user;
        desc.isTrigger = isTrigger;
        desc.hasBody = hasBody;
        return world.Add(std::move(desc));
    }

    // The letters drop ids and user values; tests that need those read world.Events() afterwards,
    // before the next step.
    std::string Step() {
        world.Step();
        return Letters(world.Events());
    }

    CollisionWorld world;
};

TEST_F(PhysicsEvents, SphereCrossingATriggerBoxEntersStaysThenExits) {
    const ColliderId trigger = Add(Box{{0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}}, 100, true, false);
    const ColliderId sphere = Add(Sphere{{-3, 0, 0}, 0.5f}, 200, false, true);
    std::vector<std::string> steps;
    for (int k = 0; k <= 24; ++k) {
        // Multiples of 0.25 are exact in float, so steps 6 and 18 land on -1.5 and 1.5 without
        // rounding. The y of 0.2 stays within the height of the box and leaves the distance along
        // x unchanged.
        world.SetShape(sphere, Sphere{{-3.0f + 0.25f * k, 0.2f, 0}, 0.5f});
        steps.push_back(Step());
        for (const PairEvent& e : world.Events()) {
            EXPECT_EQ(e.a, trigger);
            EXPECT_EQ(e.b, sphere);
            EXPECT_EQ(e.userA, 100u);
            EXPECT_EQ(e.userB, 200u);
        }
    }
    // Overlapping while |x| <= 1.5: steps 6 to 18.
    std::vector<std::string> expected(25, "-");
    // Step 6 is x = -3 + 6 * 0.25 = -1.5, the first touch.
    expected[6] = "E";
    // The end of the range is exclusive, so this fills steps 7 to 18; step 19, at x = 1.75, is the
    // exit.
    std::fill(expected.begin() + 7, expected.begin() + 19, "S");
    expected[19] = "X";
    EXPECT_EQ(steps, expected);
}

// The body is added first here, so an order by age would put it in front. The trigger has to be
// `a` all the same, and the user values have to follow their colliders.
TEST_F(PhysicsEvents, NamesTheTriggerFirstWhicheverWasAddedFirst) {
    const ColliderId body = Add(Sphere{{0, 0, 0}, 1}, 1, false, true);
    const ColliderId trigger = Add(Sphere{{0.5f, 0, 0}, 1}, 2, true, false);
    // An assertion rather than an expectation, because the lines below index the first event.
    ASSERT_EQ(Step(), "E");
    EXPECT_EQ(world.Events()[0].a, trigger);
    EXPECT_EQ(world.Events()[0].b, body);
    EXPECT_EQ(world.Events()[0].userA, 2u);
}

// One row of the pairing table: the flags of two overlapping spheres and the letters expected
// after a single step.
struct PairingCase {
    const char* name;
    bool firstTrigger, firstBody, secondTrigger, secondBody;
    const char* events;
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing row instead
// of its raw bytes.
void PrintTo(const PairingCase& c, std::ostream* out) {
    *out << c.name;
}

class PhysicsEventPairing : public testing::TestWithParam<PairingCase> {};

// The spheres have radius 1 and centres 1 apart, so they overlap in each row and the flags alone
// decide. Two triggers give nothing, and neither does a pair without a body; otherwise one trigger
// gives an enter and no trigger gives a contact.
TEST_P(PhysicsEventPairing, NeedsOneTriggerOrNoneAndABody) {
    const PairingCase& c = GetParam();
    CollisionWorld world;
    // The fields go by position: shape, layer, trigger flag, body flag. Both colliders share layer
    // 0.
    world.Add({Sphere{{0, 0, 0}, 1}, 0, c.firstTrigger, c.firstBody});
    world.Add({Sphere{{1, 0, 0}, 1}, 0, c.secondTrigger, c.secondBody});
    world.Step();
    EXPECT_EQ(Letters(world.Events()), c.events);
}

// Both colliders in the TwoTriggers row have bodies, so its silence comes from the trigger flags
// and not from a missing body. In TriggerWithBodyAndStaticSolid the body sits on the trigger
// itself, which is enough.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PhysicsEventPairing,
    testing::Values(PairingCase{"TwoTriggers", true, true, true, true, "-"},
                    PairingCase{"TriggerAndStaticSolid", true, false, false, false, "-"},
                    PairingCase{"TriggerAndBody", true, false, false, true, "E"},
                    PairingCase{"TriggerWithBodyAndStaticSolid", true, true, false, false, "E"},
                    PairingCase{"TwoStaticSolids", false, false, false, false, "-"},
                    PairingCase{"BodyAndStaticSolid", false, true, false, false, "C"},
                    PairingCase{"TwoBodies", false, true, false, true, "C"}),
    [](const testing::TestParamInfo<PairingCase>& tested) {
        // The name becomes part of the test's name, so it has to be unique within the suite and
        // free of spaces and punctuation.
        return std::string(tested.param.name);
    });

// A contact reports its start and nothing more: no letter while the solids stay together and none
// when they part. Parting does re-arm it, so the next touch is a new start.
TEST_F(PhysicsEvents, ContactStartsOncePerTouch) {
    Add(Sphere{{0, 0, 0}, 1}, 1, false, false);
    const ColliderId mover = Add(Sphere{{1.5f, 0, 0}, 1}, 2, false, true);
    std::string steps;
    // Two radii of 1 touch up to x = 2. 1.5 starts a contact, 1.0 and 1.9 continue it in silence,
    // 2.5 and 3.0 are apart, 1.8 starts the second, 1.2 continues it, 2.2 parts, and 0.5 starts
    // the third.
    for (const float x : {1.5f, 1.0f, 1.9f, 2.5f, 3.0f, 1.8f, 1.2f, 2.2f, 0.5f}) {
        world.SetShape(mover, Sphere{{x, 0, 0}, 1});
        steps += Step();
    }
    EXPECT_EQ(steps,
              "C---"
              "-C--C");
}

struct ToggleCase {
    const char* name;
    bool disableTrigger;  // else the body
};

class PhysicsEventToggle : public testing::TestWithParam<ToggleCase> {};

// The shapes never move, so each event after the first step comes from the enabled flag alone. The
// outcome has to be the same whichever side is switched off.
TEST_P(PhysicsEventToggle, DisablingExitsAtTheNextStepAndEnablingEntersAgain) {
    CollisionWorld world;
    const ColliderId trigger = world.Add({Sphere{{0, 0, 0}, 1}, 0, true, false, true, 10});
    const ColliderId body = world.Add({Sphere{{1, 0, 0}, 1}, 0, false, true, true, 20});
    const ColliderId toggled = GetParam().disableTrigger ? trigger : body;
    std::string steps;
    world.Step();
    steps += Letters(world.Events());
    world.SetEnabled(toggled, false);
    world.Step();
    steps += Letters(world.Events());
    // Exactly one event: the exit must not come with a stay for the same pair, and the line below
    // indexes it.
    ASSERT_EQ(world.Events().size(), 1u);
    // The exit names both sides in full, trigger first, even though one of them is disabled by
    // now.
    EXPECT_EQ(world.Events()[0], (PairEvent{PairEventKind::TriggerExit, trigger, body, 10, 20}));
    world.Step();
    steps += Letters(world.Events());
    world.SetEnabled(toggled, true);
    world.Step();
    steps += Letters(world.Events());
    // Enter, exit on disabling, a quiet step while disabled, then a new enter rather than a stay.
    EXPECT_EQ(steps, "EX-E");
}

INSTANTIATE_TEST_SUITE_P(Sides, PhysicsEventToggle,
                         testing::Values(ToggleCase{"Trigger", true}, ToggleCase{"Body", false}),
                         [](const testing::TestParamInfo<ToggleCase>& tested) {
                             return std::string(tested.param.name);
                         });

// Removal is silent in itself; the next step reports the exit, once.
TEST_F(PhysicsEvents, RemovingExitsWithBothUserValues) {
    const ColliderId trigger = Add(Sphere{{0, 0, 0}, 1}, 10, true, false);
    const ColliderId body = Add(Sphere{{1, 0, 0}, 1}, 20, false, true);
    ASSERT_EQ(Step(), "E");
    world.Remove(body);
    EXPECT_FALSE(world.Contains(body));
    ASSERT_EQ(Step(), "X");
    // The body is already gone when this event is made, so its id and its user value 20 must
    // outlive the removal.
    EXPECT_EQ(world.Events()[0], (PairEvent{PairEventKind::TriggerExit, trigger, body, 10, 20}));
    EXPECT_EQ(Step(), "-");

    // The freed slot may be reused, but never answers to the old id.
    const ColliderId successor = Add(Sphere{{1, 0, 0}, 1}, 30, false, true);
    // The ids must differ even if both name the same slot, or a holder of the old id would reach
    // the new collider.
    EXPECT_NE(successor, body);
    ASSERT_EQ(Step(), "E");
    EXPECT_EQ(world.Events()[0].b, successor);
    EXPECT_EQ(world.Events()[0].userB, 30u);
    // Removing the trigger instead of the body ends the pair in the same way.
    world.Remove(trigger);
    EXPECT_EQ(Step(), "X");
}

// No step runs between the removal and the addition, and the successor has the same shape in the
// same place. A world that knew pairs by slot alone could take the two for one collider and report
// a stay.
TEST_F(PhysicsEvents, ColliderAddedRightAfterARemovalIsNotMistakenForIt) {
    const ColliderId trigger = Add(Sphere{{0, 0, 0}, 1}, 10, true, false);
    const ColliderId body = Add(Sphere{{1, 0, 0}, 1}, 20, false, true);
    ASSERT_EQ(Step(), "E");
    world.Remove(body);
    const ColliderId successor = Add(Sphere{{1, 0, 0}, 1}, 30, false, true);
    // The exit of the old pair comes before the enter of the new one.
    ASSERT_EQ(Step(), "XE");
    EXPECT_EQ(world.Events()[0], (PairEvent{PairEventKind::TriggerExit, trigger, body, 10, 20}));
    EXPECT_EQ(world.Events()[1],
              (PairEvent{PairEventKind::TriggerEnter, trigger, successor, 10, 30}));
}

// The order follows the lower slot of a pair and then the higher one, not the trigger that leads
// the event. The pairs are (0,7), (1,6), (2,5) and (3,4); sorting by trigger would list the bodies
// as 3, 2, 1, 0.
TEST_F(PhysicsEvents, ComeOrderedByPairWhateverTheOrderOfOverlap) {
    // Bodies 0-3, triggers 4-7; trigger k + 4 meets body 3 - k.
    std::vector<ColliderId> bodies;
    // Spheres of radius 1 stand 10 apart, so each trigger below can reach one body and no other.
    for (int k = 0; k < 4; ++k) bodies.push_back(Add(Sphere{{k * 10.0f, 0, 0}, 1}, k, false, true));
    for (int k = 0; k < 4; ++k) Add(Sphere{{(3 - k) * 10.0f, 0, 0.5f}, 1}, 4 + k, true, false);
    world.Step();
    ASSERT_EQ(world.Events().size(), 4u);
    std::vector<std::uint64_t> bodyUsers;
    for (const PairEvent& e : world.Events()) bodyUsers.push_back(e.userB);
    EXPECT_EQ(bodyUsers, (std::vector<std::uint64_t>{0, 1, 2, 3}));
}

// A bad call logs an error that names the problem, and the world carries on. The cases run in
// sequence on one world, so what earlier ones leave behind takes part in the later steps.
TEST_F(PhysicsEvents, RefusesStaleIdsAndBrokenShapesWithAnError) {
    LogCapture log;
    const ColliderId body = Add(Sphere{{0, 0, 0}, 1}, 1, false, true);
    world.Remove(body);
    world.SetShape(body, Sphere{{0, 0, 0}, 2});
    EXPECT_TRUE(LoggedError(log, "SetShape"));
    // A default ColliderId names no collider, which is a different case from the stale id above.
    world.SetEnabled(ColliderId{}, true);
    EXPECT_TRUE(LoggedError(log, "SetEnabled"));

    Add(Sphere{{0, 0, 0}, 1}, 2, true, false);
    // Add still returns a usable id for the broken shape. The collider takes part in no event
    // until SetShape gives it a valid shape, which the enter below shows.
    const ColliderId broken = Add(Sphere{{0, 0, 0}, -1}, 3, false, true);
    EXPECT_TRUE(LoggedError(log, "negative radius"));
    EXPECT_EQ(Step(), "-");
    world.SetShape(broken, Sphere{{0, 0, 0}, 1});
    EXPECT_EQ(Step(), "E");

    Heightfield ragged;
    ragged.columns = 3;
    ragged.rows = 3;
    // Four heights where 3 x 3 = 9 are needed.
    ragged.heights = {0, 0, 0, 0};
    Add(ragged, 4, false, false);
    EXPECT_TRUE(LoggedError(log, "columns x rows"));

    world.Add({Sphere{}, 40, false, false, true, 5});
    EXPECT_TRUE(LoggedError(log, "layer 40"));
}

// The model the world must agree with: every pair tested directly, every step from scratch.
class ReferenceWorld {
public:
    // Removed entries stay in the list with `alive` false, so an entry's position, and the user
    // value and velocity tied to it, never shift.
    struct Entry {
        ColliderId id;
        Shape shape;
        bool isTrigger = false;
        bool hasBody = false;
        bool enabled = true;
        bool alive = true;
        std::uint64_t user = 0;
    };

    // Collects the pairs that overlap now, then walks them side by side with those of the previous
    // step. Both maps are sorted by the same key, so a single pass tells ended, new and continuing
    // pairs apart and yields the events in order.
    std::vector<PairEvent> Step(const std::vector<Entry>& entries) {
        std::map<std::pair<std::uint32_t, std::uint32_t>, PairEvent> now;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            for (std::size_t j = i + 1; j < entries.size(); ++j) {
                const Entry& x = entries[i];
                const Entry& y = entries[j];
                if (!x.alive || !y.alive || !x.enabled || !y.enabled) continue;
                // The rule of the pairing table: at most one trigger, and at least one body.
                if ((x.isTrigger && y.isTrigger) || (!x.hasBody && !y.hasBody)) continue;
                if (!ShapesOverlap(x.shape, y.shape)) continue;
                const bool trigger = x.isTrigger || y.isTrigger;
                // The trigger leads; between two solids the lower slot index does.
                const bool xLeads = trigger ? x.isTrigger : x.id.index < y.id.index;
                const Entry& a = xLeads ? x : y;
                const Entry& b = xLeads ? y : x;
                // The key is (lower, higher) index whichever side leads, which fixes the order of
                // the events. Stored kinds are TriggerStay or ContactStart; enter and exit are
                // derived in the walk below.
                now[std::minmax(x.id.index, y.id.index)] =
                    PairEvent{trigger ? PairEventKind::TriggerStay : PairEventKind::ContactStart,
                              a.id, b.id, a.user, b.user};
            }
        }
        std::vector<PairEvent> events;
        auto before = previous_.begin();
        auto current = now.begin();
        while (before != previous_.end() || current != now.end()) {
            // Overlapped before but not now: a trigger pair exits, a contact ends without an
            // event.
            if (current == now.end() ||
                (before != previous_.end() && before->first < current->first)) {
                if (before->second.kind == PairEventKind::TriggerStay) {
                    // Copied from the previous step's event, so ids and user values are there even
                    // when the collider has been removed since.
                    PairEvent exit = before->second;
                    exit.kind = PairEventKind::TriggerExit;
                    events.push_back(exit);
                }
                ++before;
            } else if (before == previous_.end() || current->first < before->first) {
                // New in this step. The kind is changed on a copy, as the map must keep
                // TriggerStay for the comparison in the next step.
                PairEvent start = current->second;
                if (start.kind == PairEventKind::TriggerStay)
                    start.kind = PairEventKind::TriggerEnter;
                events.push_back(start);
                ++current;
            } else {
                // Overlapping in both steps: a trigger pair stays, a contact is silent.
                if (current->second.kind == PairEventKind::TriggerStay)
                    events.push_back(current->second);
                ++before;
                ++current;
            }
        }
        previous_ = std::move(now);
        return events;
    }

private:
    // The overlapping pairs of the last step, by (lower, higher) slot index; empty at first, so
    // the first step can report no exit or stay.
    std::map<std::pair<std::uint32_t, std::uint32_t>, PairEvent> previous_;
};

TEST(PhysicsEventsAtScale, ThousandMovingTriggersAgreeWithTestingEveryPair) {
    // The fixed seed makes a failing step come back when the same build runs again.
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const auto inVolume = [&] {
        return glm::vec3(unit(random) * 64.0f, unit(random) * 16.0f - 8.0f, unit(random) * 64.0f);
    };
    const auto drift = [&] { return (glm::vec3(unit(random), unit(random), unit(random)) - 0.5f); };

    CollisionWorld world;
    std::vector<ReferenceWorld::Entry> entries;
    // Puts one collider into both worlds. The CollisionWorld gets a copy of the shape, and the
    // entry keeps the one that is moved later.
    const auto add = [&](Shape shape, bool isTrigger, bool hasBody) {
        ReferenceWorld::Entry entry;
        entry.shape = std::move(shape);
        entry.isTrigger = isTrigger;
        entry.hasBody = hasBody;
        // The user value is 1000 plus the position in the list: 1000 is the seabed and 1001 the
        // wall, which the counts at the end rely on.
        entry.user = 1000 + entries.size();
        entry.id = world.Add({entry.shape, 0, isTrigger, hasBody, true, entry.user});
        entries.push_back(std::move(entry));
    };

    Heightfield seabed;
    seabed.origin = {0, -8, 0};
    seabed.cellX = seabed.cellZ = 2.0f;
    seabed.columns = seabed.rows = 33;
    for (int k = 0; k < 33 * 33; ++k) seabed.heights.push_back(unit(random) * 3.0f);
    add(seabed, false, false);
    add(Box{{32, -2, 32}, glm::angleAxis(0.3f, glm::vec3(0, 1, 0)), {40, 0.5f, 2}}, false, false);
    // Every tenth trigger has a body and so can also meet the seabed and the wall, which have
    // none.
    for (int k = 0; k < 1000; ++k)
        add(Sphere{inVolume(), 0.5f + unit(random) * 1.5f}, true, k % 10 == 0);
    for (int k = 0; k < 300; ++k) {
        const glm::vec3 at = inVolume();
        switch (k % 3) {
            case 0:
                add(Sphere{at, 0.3f + unit(random)}, false, true);
                break;
            case 1:
                add(Capsule{at, at + drift() * 4.0f, 0.3f + unit(random) * 0.5f}, false, true);
                break;
            default:
                // With w at 1 the quaternion cannot have length zero, so it can be normalized.
                // Half of these boxes have no body.
                add(Box{at, glm::normalize(glm::quat(1.0f, drift().x, drift().y, drift().z)),
                        glm::vec3(0.4f) + glm::vec3(unit(random), unit(random), unit(random))},
                    false, k % 2 == 0);
        }
    }
    std::vector<glm::vec3> velocity(entries.size());
    for (std::size_t k = 2; k < entries.size(); ++k) velocity[k] = drift() * 1.5f;

    ReferenceWorld reference;
    std::map<PairEventKind, int> kindsSeen;
    int seabedContacts = 0;
    int wallContacts = 0;
    for (int step = 0; step < 30; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        // Starts at 2 because the seabed and the wall stay where they are.
        for (std::size_t k = 2; k < entries.size(); ++k) {
            ReferenceWorld::Entry& entry = entries[k];
            if (!entry.alive) continue;
            // Disabled entries move too, so one that is enabled again appears where it is now, not
            // where it was switched off.
            Translate(entry.shape, velocity[k]);
            world.SetShape(entry.id, entry.shape);
            const float roll = unit(random);
            // One roll in a hundred toggles an entry and another 0.2 in a hundred removes it for
            // good.
            if (roll < 0.01f) {
                entry.enabled = !entry.enabled;
                world.SetEnabled(entry.id, entry.enabled);
            } else if (roll < 0.012f) {
                entry.alive = false;
                world.Remove(entry.id);
            }
        }
        world.Step();
        const std::vector<PairEvent> expected = reference.Step(entries);
        const std::span<const PairEvent> actual = world.Events();
        // Compares order as well as content. It stops at the first difference, since later steps
        // build on this one.
        ASSERT_EQ(std::vector<PairEvent>(actual.begin(), actual.end()), expected);
        for (const PairEvent& e : expected) {
            ++kindsSeen[e.kind];
            // Counts events of any kind that involve the seabed, trigger events included.
            seabedContacts += e.userA == 1000 || e.userB == 1000;
            wallContacts += e.userA == 1001 || e.userB == 1001;
        }
    }
    // Crowded enough to exercise every kind of event many times over.
    for (const PairEventKind kind : {PairEventKind::TriggerEnter, PairEventKind::TriggerStay,
                                     PairEventKind::TriggerExit, PairEventKind::ContactStart}) {
        // Guards against an empty agreement: two worlds that report nothing would match as well.
        EXPECT_GT(kindsSeen[kind], 100) << static_cast<int>(kind);
    }
    EXPECT_GT(seabedContacts, 0);
    EXPECT_GT(wallContacts, 0);
}

// A crowd of colliders without bodies (creatures, their ranges, rocks, some too big for the grid)
// packed around a few bodies that sweep through it, bodies handed out and taken back, colliders
// disabled, removed and added: the events are those of testing every pair.
TEST(PhysicsEventsAtScale, CrowdWithoutBodiesAroundAFewBodiesAgreesWithTestingEveryPair) {
    std::mt19937 random(77);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const auto inCrowd = [&] {
        return glm::vec3(unit(random) * 30.0f, unit(random) * 10.0f - 5.0f, unit(random) * 30.0f);
    };
    const auto drift = [&] { return (glm::vec3(unit(random), unit(random), unit(random)) - 0.5f); };
    // Draws a random shape whose type follows from `kind` modulo 4.
    const auto anyShape = [&](glm::vec3 at, int kind) -> Shape {
        switch (kind % 4) {
            case 0:
                return Sphere{at, 0.3f + unit(random) * 2.0f};
            case 1:
                return Capsule{at, at + drift() * 5.0f, 0.3f + unit(random)};
            case 2:
                return Box{at, glm::normalize(glm::quat(1.0f, drift().x, drift().y, drift().z)),
                           glm::vec3(0.3f) + glm::vec3(unit(random), unit(random), unit(random))};
            default:
                return Sphere{at, 18.0f + unit(random) * 4.0f};  // too big for the grid
        }
    };

    CollisionWorld world;
    std::vector<ReferenceWorld::Entry> entries;
    std::vector<glm::vec3> velocity;
    const auto add = [&](Shape shape, bool isTrigger, bool hasBody, float speed) {
        ReferenceWorld::Entry entry;
        entry.shape = std::move(shape);
        entry.isTrigger = isTrigger;
        entry.hasBody = hasBody;
        entry.user = 5000 + entries.size();
        entry.id = world.Add({entry.shape, 0, isTrigger, hasBody, true, entry.user});
        entries.push_back(std::move(entry));
        // Kept in step with `entries`: both grow here and nowhere else, so index k means the same
        // collider in each.
        velocity.push_back(drift() * speed);
    };

    Heightfield seabed;
    seabed.origin = {-4, -7, -4};
    seabed.cellX = seabed.cellZ = 2.0f;
    seabed.columns = seabed.rows = 21;
    for (int k = 0; k < 21 * 21; ++k) seabed.heights.push_back(unit(random) * 3.0f);
    add(seabed, false, false, 0.0f);
    for (int k = 0; k < 1200; ++k) {
        const bool trigger = k % 2 == 0;
        // Triggers are spheres and solids cycle through the four shapes, so about one solid in
        // four is also too big for the grid.
        const int kind = k % 97 == 0 ? 3 : (trigger ? 0 : k / 2);
        add(anyShape(inCrowd(), kind), trigger, false, k % 5 == 1 ? 0.0f : 0.2f);  // some still
    }
    // Seven solids and three triggers with bodies, moving up to 1.25 per axis and step, against
    // 0.1 for the crowd.
    for (int k = 0; k < 10; ++k) add(anyShape(inCrowd(), k), k >= 7, true, 2.5f);
    add(Box{{15, 0, 15}, glm::angleAxis(0.4f, glm::vec3(0, 1, 0)), {30, 1, 1}}, false, true, 0.5f);

    ReferenceWorld reference;
    std::map<PairEventKind, int> kindsSeen;
    int bodiesHandedOut = 0;
    for (int step = 0; step < 30; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        // Taken before the loop because replacements are appended during it; those start moving in
        // the next step.
        const std::size_t count = entries.size();
        for (std::size_t k = 1; k < count; ++k) {
            ReferenceWorld::Entry& entry = entries[k];
            if (!entry.alive) continue;
            Translate(entry.shape, velocity[k]);
            // Still colliders get no SetShape at all, so the world has to go on finding them by
            // the shape it was given at first.
            if (velocity[k] != glm::vec3(0.0f)) world.SetShape(entry.id, entry.shape);
            const float roll = unit(random);
            if (roll < 0.01f) {
                entry.enabled = !entry.enabled;
                world.SetEnabled(entry.id, entry.enabled);
            } else if (roll < 0.012f) {
                // Gaining or losing a body changes which pairs count, though no shape has moved.
                entry.hasBody = !entry.hasBody;
                world.SetHasBody(entry.id, entry.hasBody);
                bodiesHandedOut += entry.hasBody ? 1 : 0;
            } else if (roll < 0.016f) {
                entry.alive = false;
                world.Remove(entry.id);
                // Growing the list may reallocate it and leave `entry` dangling. The flag is
                // copied before the call, and `entry` must not be used after it.
                add(anyShape(inCrowd(), static_cast<int>(k)), entry.isTrigger, false, 0.2f);
            }
        }
        world.Step();
        const std::vector<PairEvent> expected = reference.Step(entries);
        const std::span<const PairEvent> actual = world.Events();
        ASSERT_EQ(std::vector<PairEvent>(actual.begin(), actual.end()), expected);
        for (const PairEvent& e : expected) ++kindsSeen[e.kind];
    }
    for (const PairEventKind kind : {PairEventKind::TriggerEnter, PairEventKind::TriggerStay,
                                     PairEventKind::TriggerExit, PairEventKind::ContactStart}) {
        EXPECT_GT(kindsSeen[kind], 50) << static_cast<int>(kind);
    }
    // About 1200 colliders, 30 steps and a chance of 0.002 give some 70 changes, roughly half or
    // more of them gains.
    EXPECT_GT(bodiesHandedOut, 20);
}

}  // namespace
}  // namespace deepreef::physics

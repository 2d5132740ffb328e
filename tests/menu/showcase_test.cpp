// The menu showcase: the twelve divers walk to the places of the ring for the stored "BikeValue"
// at `speed` units per second of smoothed frame time.
#include <cmath>

#include <gtest/gtest.h>

#include "menu/menu_fixture.h"

namespace deepreef::testing {
namespace {

vec3 PositionOf(const ObjectRef& o) {
    return o->transform().position();
}

class Showcase : public ::testing::Test {
public:
    // Frames of half a second, so the smoothed frame time is 0.5 s.
    Showcase() : h({.dt = 0.5f}), view(h) { h.Frames(1); }

    MainMenuMannager& menu() { return view.menu(); }
    vec3 Place(int i) { return PositionOf(menu().MyWaypoints[i]); }
    vec3 Diver(int i) { return PositionOf(menu().MyCharcter[i]); }
    // Moves the model only; the stored "BikeValue" and therefore the diver's target stay the same,
    // so the next frame starts walking it back.
    void PutDiver(int i, vec3 p) { menu().MyCharcter[i]->transform().SetPosition(p); }
    // Where every diver stands, to compare whole frames.
    std::vector<vec3> Divers() {
        std::vector<vec3> all;
        for (int i = 0; i < 12; ++i) all.push_back(Diver(i));
        return all;
    }

    // Must be declared before the view, which is built from it: members are initialised in the
    // order of declaration.
    Harness h;
    MenuView view;
};

// Nothing is stored beforehand, so this also shows that a new store starts the ring at character
// 0.
TEST_F(Showcase, DiversOnTheirPlacesForTheStoredCharacterStayPut) {
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(Diver(i), Place(i)) << "content places diver i on place i";
    const auto before = Divers();
    h.Frames(10);
    EXPECT_EQ(Divers(), before);
}

TEST_F(Showcase, ADiverStepsSpeedTimesTheSmoothedFrameAndLandsExactlyWhenNearer) {
    menu().speed = 2;
    const vec3 place = Place(0);
    PutDiver(0, place + vec3(3, 0, 0));
    h.Frames(1);
    EXPECT_NEAR(glm::distance(Diver(0), place), 2.0f, 1e-4f) << "moved 2 x 0.5 = 1 unit";
    EXPECT_NEAR(Diver(0).y, place.y, 1e-5f);
    // The distance is the root of 0.3 squared plus 0.4 squared, 0.5, which is less than the step
    // of 1. Both coordinates must arrive together, with no overshoot in either.
    PutDiver(0, place + vec3(0, 0.3f, -0.4f));  // 0.5 units off, in two coordinates
    h.Frames(1);
    EXPECT_EQ(Diver(0), place) << "ends exactly on the place";
    h.Frames(1);
    EXPECT_EQ(Diver(0), place) << "and never passes it";
}

TEST_F(Showcase, AShortFrameAmongLongOnesStepsByTheSmoothedTimeNotItsOwn) {
    h.Frames(8);  // every recent frame lasted 0.5 s
    menu().speed = 2;
    const vec3 place = Place(0);
    PutDiver(0, place + vec3(0, 0, 3));
    h.rt().RunFrame(0.1f);
    const float smoothed = h.rt().clock().smoothDeltaTime();
    // Keeps the next check meaningful. The frame's own 0.1 s would give a step of 0.2, while a
    // smoothed time above 0.3 gives more than 0.6, so the two cannot be confused.
    ASSERT_GT(smoothed, 0.3f);
    EXPECT_NEAR(3 - glm::distance(Diver(0), place), 2 * smoothed, 1e-4f);
}

TEST_F(Showcase, ABrowsingIndexOutsideTheRingFreezesEveryDiverUntilAValidOneReturns) {
    // Gives diver 4 somewhere to go, so that standing still is caused by the index and not by
    // having arrived.
    PutDiver(4, Place(4) + vec3(0, 0, 5));
    // The values just outside either end of the valid range 0 to 11.
    for (int frozen : {12, -1}) {
        SCOPED_TRACE(frozen);
        h.SetStore("BikeValue", frozen);
        const auto before = Divers();
        h.Frames(3);
        EXPECT_EQ(Divers(), before);
    }
    h.SetStore("BikeValue", 0);
    h.Frames(1);
    EXPECT_LT(glm::distance(Diver(4), Place(4)), 5.0f);
}

TEST_F(Showcase, ASpeedOfZeroMovesNoDiver) {
    menu().speed = 0;
    // Gives the divers new places to walk to, so only the zero speed can hold them.
    h.SetStore("BikeValue", 6);
    const auto before = Divers();
    h.Frames(5);
    EXPECT_EQ(Divers(), before);
}

TEST_F(Showcase, EnteringTheShopSendsEveryDiverStraightBackToItsPlace) {
    h.SetStore("BikeValue", 5);
    h.Seconds(10);
    // With character k in front, diver d belongs on place (d - k) modulo 12, so diver 5 stands on
    // place 0.
    EXPECT_EQ(Diver(5), Place(0));
    h.Press("op:MainMenuMannager.PlayBtnFunction");  // stores 0
    const vec3 start = Diver(5);
    h.Frames(1);
    const vec3 step = Diver(5) - start;
    const vec3 way = Place(5) - start;
    // The cross product of parallel vectors is zero, so any sideways part of the step, such as
    // following the ring round, would show here.
    EXPECT_NEAR(glm::length(glm::cross(step, way)), 0, 1e-3f) << "a straight line to the place";
    h.Seconds(10);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Diver(i), Place(i)) << i;
}

// Steps of the ring: with the shop on character k, a right step moves every diver from place p
// to place p - 1 (place 0 to place 11), also from character 11 to character 0.
class RingTurn : public Showcase, public ::testing::WithParamInterface<int> {};

TEST_P(RingTurn, ARightStepTurnsTheRingByOnePlace) {
    const int k = GetParam();
    h.Press("op:MainMenuMannager.PlayBtnFunction");
    for (int i = 0; i < k; ++i) h.Press("op:MainMenuMannager.RightBtnFunction");
    h.Seconds(10);
    std::vector<int> placeOf(12);
    for (int p = 0; p < 12; ++p) {
        // The diver expected on place p when character k is in front. For k = 11, place 0 holds
        // diver 11 and place 1 holds diver 12 % 12 = 0.
        const int diver = (k + p) % 12;
        ASSERT_EQ(Diver(diver), Place(p)) << "diver " << diver;
        placeOf[diver] = p;
    }
    h.Press("op:MainMenuMannager.RightBtnFunction");
    h.Seconds(10);
    for (int diver = 0; diver < 12; ++diver) {
        // Adding 11 modulo 12 is one step back without going negative: place 5 becomes 4 and place
        // 0 becomes 11.
        EXPECT_EQ(Diver(diver), Place((placeOf[diver] + 11) % 12)) << "diver " << diver;
    }
}

INSTANTIATE_TEST_SUITE_P(Menu, RingTurn, ::testing::Values(0, 5, 11));

TEST_F(Showcase, ThePlacesFormARingWithPlaceZeroInFront) {
    vec3 centre(0);
    // The mean of evenly spaced points on a circle is its centre, so no centre has to be stored in
    // the scene.
    for (int i = 0; i < 12; ++i) centre += Place(i) / 12.0f;
    const float radius = glm::distance(Place(0), centre);
    EXPECT_GT(radius, 1.0f);
    for (int i = 0; i < 12; ++i) {
        EXPECT_NEAR(glm::distance(Place(i), centre), radius, 1e-3f) << i;
        // Twelve places are 30 degrees apart, and the chord across an angle is twice the radius
        // times the sine of half of it. Equal radii alone would let places bunch together; this
        // rules that out.
        EXPECT_NEAR(glm::distance(Place(i), Place((i + 1) % 12)),
                    2 * radius * std::sin(glm::radians(15.0f)), 1e-3f)
            << i;
    }
    const vec3 camera = h.Find("MainCamera")->transform().position();
    for (int i = 1; i < 12; ++i) {
        EXPECT_LT(glm::distance(camera, Place(0)), glm::distance(camera, Place(i)))
            << "place 0 is the one in front";
    }
    EXPECT_GT(menu().speed, 0.0f);
}

}  // namespace
}  // namespace deepreef::testing

// Touches on widgets: which widget a touch reaches through overlapping, hidden, inactive and
// non-interactable ones, when a button fires, and slider drags. Screen 1280x720, scale 1.
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_system.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

using Strings = std::vector<std::string>;

// A button at an offset from the centre with a binding to the probe's Count(n); `extra` goes
// into the object, `buttonExtra` into the button.
std::string ButtonObject(const std::string& name, int x, int y, int w, int h, int n,
                         const std::string& extra = "", const std::string& buttonExtra = "") {
    return R"({"name": ")" + name + R"(", )" + extra + R"("components": [
        {"type": "RectTransform", "anchoredPosition": [)" +
           std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [)" +
           std::to_string(w) + ", " + std::to_string(h) + R"(]},
        {"type": "Button", )" +
           buttonExtra + R"("onClick": [{"target": "Counter", "component": "Probe",
                                        "operation": "Count", "argument": )" +
           std::to_string(n) + "}]}";
}

constexpr const char* kNotInteractable = R"("interactable": false, )";

std::string WithImage(std::string object) {
    return object + R"(, {"type": "Image"}]})";
}
std::string Plain(std::string object) {
    return object + "]}";
}

// Rectangles (x from .. to, y from .. to) in screen pixels:
//   Lower 440..840 x 260..460 (count 1) with Icon 440..500 x 330..390 inside it
//   Upper 640..1040 x 260..460 (count 2), a later sibling overlapping Lower
//   UnderGreyed 90..290 x 260..460 (count 4) below Greyed, non-interactable with no image
//   Shielded 540..740 x 60..160 (count 5) below Blocker, a bare image
//   UnderGreyBlock 990..1190 x 60..160 (count 6) below GreyBlock, non-interactable with an image
//   UnderPopup 490..790 x 560..660 (count 8) below Popup (count 7) on a higher canvas that comes
//   first in the file
//   UnderFaded 990..1190 x 560..660 (count 9) below Faded (count 10), in a group at alpha 0
//   Ghost: inactive, covering the screen, last of all (count 3)
std::string HitScene() {
    const std::string lower =
        ButtonObject("Lower", 0, 0, 400, 200, 1, R"("children": [{"name": "Icon", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
             "pivot": [0, 0.5], "sizeDelta": [60, 60]}, {"type": "Image"}]}], )");
    return R"({"objects": [
        {"name": "Counter", "components": [{"type": "Probe", "label": "p"}]},
        {"name": "Overlay", "components": [{"type": "Canvas", "sortOrder": 5}], "children": [)" +
           WithImage(ButtonObject("Popup", 0, 250, 300, 100, 7)) + R"(]},
        {"name": "UI", "components": [{"type": "Canvas"}], "children": [)" +
           WithImage(lower) + ", " + WithImage(ButtonObject("Upper", 200, 0, 400, 200, 2)) + ", " +
           WithImage(ButtonObject("UnderGreyed", -450, 0, 200, 200, 4)) + ", " +
           Plain(ButtonObject("Greyed", -450, 0, 200, 200, 11, "", kNotInteractable)) + ", " +
           WithImage(ButtonObject("Shielded", 0, -250, 200, 100, 5)) + R"(,
            {"name": "Blocker", "components": [{"type": "RectTransform",
                "anchoredPosition": [0, -250], "sizeDelta": [200, 100]}, {"type": "Image"}]}, )" +
           WithImage(ButtonObject("UnderGreyBlock", 450, -250, 200, 100, 6)) + ", " +
           WithImage(ButtonObject("GreyBlock", 450, -250, 200, 100, 12, "", kNotInteractable)) +
           ", " + WithImage(ButtonObject("UnderPopup", 0, 250, 300, 100, 8)) + ", " +
           WithImage(ButtonObject("UnderFaded", 450, 250, 200, 100, 9)) + R"(,
            {"name": "FadedGroup", "components": [{"type": "UiGroup", "alpha": 0}], "children": [)" +
           WithImage(ButtonObject("Faded", 450, 250, 200, 100, 10)) + R"(]}, )" +
           WithImage(ButtonObject("Ghost", 0, 0, 4000, 4000, 3, R"("active": false, )")) + R"(]}
    ]})";
}

class UiTouches : public RuntimeFixture {
protected:
    void SetUp() override {
        LoadSceneText(HitScene());
        Frames(15);  // a button takes touches once it has been shown for 0.25 s
        Probe::Journal().clear();
    }
    void Push(int id, PointerPhase phase, vec2 at) {
        rt().input().pointers().Push({id, phase, at});
    }
    void Tap(vec2 at) {
        Push(1, PointerPhase::Down, at);
        Push(1, PointerPhase::Up, at);
        Frames(1);
    }
};

Strings CountsIn(const Strings& journal) {
    Strings counts;
    for (const std::string& line : journal) {
        if (line.find(".count") != std::string::npos) counts.push_back(line);
    }
    return counts;
}

struct TapCase {
    const char* what;
    vec2 at;
    Strings fired;
};

TEST_F(UiTouches, ATapReachesTheTopMostUsableWidget) {
    const TapCase cases[] = {
        {"a later sibling is on top", {700, 360}, {"p.count2"}},
        {"where only the lower button is", {600, 300}, {"p.count1"}},
        {"a button's icon leads to the button", {470, 360}, {"p.count1"}},
        {"a non-interactable button without an image lets the touch through",
         {190, 360},
         {"p.count4"}},
        {"a bare image blocks what is under it", {640, 110}, {}},
        {"a non-interactable button with an image blocks and fires nothing", {1090, 110}, {}},
        {"a higher canvas sort order is on top, whatever the file order", {640, 610}, {"p.count7"}},
        {"a group faded out to alpha 0 takes no touches", {1090, 610}, {"p.count9"}},
        {"an inactive widget is never hit", {20, 20}, {}},
    };
    for (const TapCase& c : cases) {
        Probe::Journal().clear();
        Tap(c.at);
        EXPECT_EQ(CountsIn(Probe::Journal()), c.fired) << c.what;
    }
}

TEST_F(UiTouches, HitTestReportsTheTargetAndItsHandler) {
    const UiHit icon = rt().ui().HitTest(scenes(), {470, 360});
    ASSERT_NE(icon.object, nullptr);
    EXPECT_EQ(icon.object->name(), "Icon");
    EXPECT_EQ(icon.handler, World::Find("UI/Lower")->GetComponent<Button>());

    const UiHit blocked = rt().ui().HitTest(scenes(), {640, 110});
    ASSERT_NE(blocked.object, nullptr);
    EXPECT_EQ(blocked.object->name(), "Blocker");
    EXPECT_EQ(blocked.handler, nullptr);
}

TEST_F(UiTouches, AButtonFiresOnlyOnAReleaseInsideTheButtonItWasPressedOn) {
    const Button* lower = World::Find("UI/Lower")->GetComponent<Button>();

    Push(1, PointerPhase::Down, {600, 300});
    Frames(1);
    EXPECT_TRUE(lower->pressed());
    Push(1, PointerPhase::Move, {20, 20});
    Frames(1);
    EXPECT_FALSE(lower->pressed()) << "the pressed look goes when the touch leaves";
    Push(1, PointerPhase::Up, {20, 20});
    Frames(1);
    EXPECT_TRUE(CountsIn(Probe::Journal()).empty()) << "released outside";

    Push(1, PointerPhase::Down, {20, 20});
    Push(1, PointerPhase::Up, {600, 300});
    Frames(1);
    EXPECT_TRUE(CountsIn(Probe::Journal()).empty()) << "pressed outside, released inside";

    Push(1, PointerPhase::Down, {600, 300});
    Push(1, PointerPhase::Up, {700, 360});
    Frames(1);
    EXPECT_TRUE(CountsIn(Probe::Journal()).empty()) << "released on another button";

    Push(1, PointerPhase::Down, {600, 300});
    Push(1, PointerPhase::Move, {20, 20});
    Push(2, PointerPhase::Down, {700, 360});  // a second finger meanwhile
    Push(1, PointerPhase::Up, {610, 310});
    Frames(1);
    EXPECT_EQ(CountsIn(Probe::Journal()), Strings{"p.count1"}) << "dragged out and back in";
    Push(2, PointerPhase::Up, {700, 360});
    Frames(1);
    EXPECT_EQ(CountsIn(Probe::Journal()), (Strings{"p.count1", "p.count2"}));
    EXPECT_FALSE(lower->pressed());
}

TEST_F(UiTouches, AButtonMadeNonInteractableWhileHeldFiresNothing) {
    Button* lower = World::Find("UI/Lower")->GetComponent<Button>();
    Push(1, PointerPhase::Down, {600, 300});
    Frames(1);
    lower->interactable = false;
    EXPECT_FALSE(lower->pressed());
    Push(1, PointerPhase::Up, {600, 300});
    Frames(1);
    EXPECT_TRUE(CountsIn(Probe::Journal()).empty());
}

TEST_F(UiTouches, AButtonWhoseObjectGoesInactiveWhileHeldFiresNothing) {
    Push(1, PointerPhase::Down, {600, 300});
    Frames(1);
    World::Find("UI/Lower")->SetActive(false);
    Push(1, PointerPhase::Up, {600, 300});
    Frames(1);
    EXPECT_TRUE(CountsIn(Probe::Journal()).empty());
}

// The second tap of a double tap lands on whatever the first one brought on screen: a button
// takes a touch only once it has been shown for 0.25 s and its panel is no longer fading.
TEST_F(UiTouches, AButtonTakesNoTouchUntilItHasSettled) {
    SceneObject* ghost = World::Find("UI")->children().back();  // inactive: Find cannot see it
    ghost->SetActive(true);  // a button covering the screen comes on
    Frames(6);               // 0.1 s
    Tap({600, 300});
    EXPECT_TRUE(CountsIn(Probe::Journal()).empty()) << "too soon: it swallows the tap";
    Push(1, PointerPhase::Down, {600, 300});
    Frames(8);  // 0.25 s passes while the finger is down
    Push(1, PointerPhase::Up, {600, 300});
    Frames(1);
    EXPECT_TRUE(CountsIn(Probe::Journal()).empty()) << "it went down too soon";
    Tap({600, 300});
    EXPECT_EQ(CountsIn(Probe::Journal()), Strings{"p.count3"}) << "settled";

    ghost->SetActive(false);
    Probe::Journal().clear();
    World::Find("UI/FadedGroup")->GetComponent<UiGroup>()->alpha = 0.5f;  // fading in or out
    Tap({1090, 610});
    EXPECT_TRUE(CountsIn(Probe::Journal()).empty()) << "a panel still fading";
    World::Find("UI/FadedGroup")->GetComponent<UiGroup>()->alpha = 1;
    Tap({1090, 610});
    EXPECT_EQ(CountsIn(Probe::Journal()), Strings{"p.count10"}) << "fully shown";
}

// Records a slider's value each time its change binding fires.
class SliderReader : public Component {
public:
    Ref<Slider> slider;
    static std::vector<float>& Seen() {
        static std::vector<float> seen;
        return seen;
    }
    void Read() { Seen().push_back(slider->value); }
    static void Reflect(TypeBuilder<SliderReader>& t) {
        t.field("slider", &SliderReader::slider);
        t.op("Read", &SliderReader::Read);
    }
};

class SliderDrags : public RuntimeFixture {
protected:
    SliderDrags()
        : RuntimeFixture(
              {[](TypeRegistry& types) { types.Register<SliderReader>("SliderReader"); }}) {}

    void SetUp() override {
        SliderReader::Seen().clear();
        // The slider spans 340..940 x 340..380; its range is 0..10.
        LoadSceneText(R"({"objects": [
            {"name": "UI", "components": [{"type": "Canvas"}], "children": [
                {"name": "Volume", "components": [
                    {"type": "RectTransform", "sizeDelta": [600, 40]},
                    {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 5,
                     "onValueChanged": [{"target": "Reader", "component": "SliderReader",
                                         "operation": "Read"}]}]}]},
            {"name": "Reader", "components": [{"type": "SliderReader", "slider": "UI/Volume"}]}
        ]})");
        slider_ = World::Find("UI/Volume")->GetComponent<Slider>();
    }
    void Push(PointerPhase phase, vec2 at) { rt().input().pointers().Push({1, phase, at}); }
    Slider* slider_ = nullptr;
};

TEST_F(SliderDrags, ADragSetsTheValueAlongTheSliderAndFiresTheBindingsWithIt) {
    Push(PointerPhase::Down, {490, 360});
    Frames(1);
    EXPECT_FLOAT_EQ(slider_->value, 2.5f);
    EXPECT_TRUE(slider_->dragging());
    Push(PointerPhase::Move, {790, 200});  // off the slider vertically: only x counts
    Frames(1);
    Push(PointerPhase::Move, {2000, 360});  // past the end
    Frames(1);
    Push(PointerPhase::Move, {1500, 360});  // still past the end: no change, no call
    Push(PointerPhase::Up, {1500, 360});
    Frames(1);
    EXPECT_EQ(SliderReader::Seen(), (std::vector<float>{2.5f, 7.5f, 10.0f}));
    EXPECT_FALSE(slider_->dragging());

    Push(PointerPhase::Move, {340, 360});  // a move with no touch down does nothing
    Frames(1);
    EXPECT_FLOAT_EQ(slider_->value, 10.0f);
}

TEST_F(SliderDrags, DirectionsMapThePointerOntoTheRange) {
    const ScreenRect rect{{100, 100}, {200, 100}};
    const struct {
        SliderDirection direction;
        vec2 at;
        float value;
    } cases[] = {
        {SliderDirection::LeftToRight, {150, 150}, 2.5f},
        {SliderDirection::RightToLeft, {150, 150}, 7.5f},
        {SliderDirection::BottomToTop, {150, 175}, 2.5f},
        {SliderDirection::TopToBottom, {150, 175}, 7.5f},
        {SliderDirection::LeftToRight, {50, 150}, 0.0f},
    };
    for (const auto& c : cases) {
        slider_->direction = c.direction;
        EXPECT_FLOAT_EQ(slider_->ValueAt(c.at, rect), c.value) << static_cast<int>(c.direction);
    }
}

TEST_F(SliderDrags, ANonInteractableSliderIgnoresDrags) {
    slider_->interactable = false;
    Push(PointerPhase::Down, {490, 360});
    Push(PointerPhase::Move, {790, 360});
    Push(PointerPhase::Up, {790, 360});
    Frames(1);
    EXPECT_FLOAT_EQ(slider_->value, 5.0f);
    EXPECT_TRUE(SliderReader::Seen().empty());
}

}  // namespace
}  // namespace deepreef::testing

// The UI through the real renderer, off screen, over a black screen (no camera): panels, filled
// bars, text, buttons' looks, sliders and the animator's group alpha.
#include <string>

#include "platform/render/render_test_fixture.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_group.h"

namespace deepreef::testing {
namespace {

// A canvas at one unit per pixel with `widgets` as its children.
std::string CanvasWith(const std::string& widgets) {
    // The constant pixel size lets the tests use widget coordinates directly as picture
    // coordinates. The text goes between the brackets unchanged, so callers put the commas between
    // several widgets themselves.
    return R"({"objects": [{"name": "UI", "components": [{"type": "Canvas", "scaleMode": "ConstantPixelSize"}],
                            "children": [)" +
           widgets + "]}]}";
}

// A widget anchored at the top-left corner at (x, y) of size (w, h), with more components.
std::string Widget(const std::string& name, int x, int y, int w, int h,
                   const std::string& components, const std::string& children = "") {
    // `components` is pasted in after the RectTransform entry and a comma, so it must hold at
    // least one JSON object and may hold several separated by commas. The "children" key is left
    // out when there are none. Nothing is escaped, so names must not contain quotes or
    // backslashes.
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
               "pivot": [0, 0], "anchoredPosition": [)" +
           std::to_string(x) + "," + std::to_string(y) + R"(], "sizeDelta": [)" +
           std::to_string(w) + "," + std::to_string(h) + "]}, " + components + "]" +
           (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}

class RenderUi : public RenderFixture {};

TEST_F(RenderUi, PanelFillsItsRectangleAndNothingElse) {
    LoadSceneText(CanvasWith(
        Widget("Panel", 100, 50, 200, 120, R"({"type": "Image", "color": "#3080e0ff"})")));
    Frames(1);
    const Picture p = Render("panel");
    // The right and bottom bounds are exclusive, so x 100 to 300 and y 50 to 170 is exactly the
    // panel's 200 by 120 pixels. The colour is #3080e0 in decimal.
    const int inside = p.CountNear(100, 50, 300, 170, {48, 128, 224}, 2);
    EXPECT_EQ(inside, 200 * 120);
    // The strips above and to the right are searched with a wider tolerance than the panel, so
    // that a slightly blended edge spilling over would be counted too.
    EXPECT_EQ(p.CountNear(0, 0, kWidth, 50, {48, 128, 224}, 30), 0);
    EXPECT_EQ(p.CountNear(300, 0, kWidth, kHeight, {48, 128, 224}, 30), 0);
}

TEST_F(RenderUi, BarShowsOnlyItsFilledFraction) {
    struct Case {
        const char* fill;
        float amount;
        int filledX;  // a column that must be filled
        int emptyX;   // a column that must not
    };
    // Each fill text closes the "fillMethod" string and opens a "fillOrigin" one, whose closing
    // quote comes from the template below. A quarter of the 300 pixel bar is 75: from the start it
    // covers x 100 to 175, so 110 is filled and 200 empty; from the end it covers 325 to 400, so
    // 390 is filled and 300 empty.
    for (const Case& c : {Case{"Horizontal\", \"fillOrigin\": \"Start", 0.25f, 110, 200},
                          Case{"Horizontal\", \"fillOrigin\": \"End", 0.25f, 390, 300}}) {
        LoadSceneText(CanvasWith(
            Widget("Bar", 100, 100, 300, 20,
                   std::string(R"({"type": "Image", "color": "#20e040ff", "fillMethod": ")") +
                       c.fill + R"(", "fillAmount": )" + std::to_string(c.amount) + "}")));
        Frames(1);
        const Picture p = Render(std::string("bar-") + (c.filledX < c.emptyX ? "start" : "end"));
        EXPECT_TRUE(NearColor(p.At(c.filledX, 110), {32, 224, 64}, 3)) << c.fill;
        EXPECT_TRUE(NearColor(p.At(c.emptyX, 110), {0, 0, 0}, 3)) << c.fill;
    }
}

TEST_F(RenderUi, TextDrawsItsGlyphsInItsColourWhereItIsAligned) {
    LoadSceneText(CanvasWith(
        Widget(
            "Left", 20, 20, 400, 60,
            R"({"type": "Text", "text": "Air 100", "fontSize": 40, "color": "#ffff00ff", "alignment": "Left"})") +
        "," +
        Widget("Empty", 20, 200, 400, 60, R"({"type": "Text", "text": "", "fontSize": 40})")));
    Frames(1);
    const Picture p = Render("text");
    // The box has 24000 pixels. The count must exceed 300 to show that something was drawn and
    // stay under 12000 to rule out a solid block.
    const int glyphPixels = p.CountNear(20, 20, 420, 80, {255, 255, 0}, 40);
    EXPECT_GT(glyphPixels, 300) << "the glyphs are drawn";
    EXPECT_LT(glyphPixels, 400 * 60 / 2) << "as glyphs, not a block";
    // A tolerance of 100 also counts dimmer yellows, so even faint glyph edges would show up in
    // the right half.
    EXPECT_EQ(p.CountNear(220, 20, 420, 80, {255, 255, 0}, 100), 0)
        << "left-aligned: the right part stays empty";
    EXPECT_EQ(p.CountNear(20, 200, 420, 260, {0, 0, 0}, 0), 400 * 60)
        << "an empty text draws nothing";
}

TEST_F(RenderUi, ButtonsLookPressedUnderATouchGreyWhenNotInteractableAndBrightWhenSelected) {
    // The Button object is left open on purpose: each widget below closes it with a brace, some
    // after adding fields of their own.
    const std::string image = R"({"type": "Image", "color": "#e0a030ff"}, {"type": "Button")";
    LoadSceneText(
        CanvasWith(Widget("Normal", 20, 20, 100, 50, image + "}") + "," +
                   Widget("Held", 140, 20, 100, 50, image + "}") + "," +
                   Widget("Off", 260, 20, 100, 50, image + R"(, "interactable": false})") + "," +
                   Widget("Chosen", 380, 20, 100, 50,
                          image + R"(, "interactable": false, "selectedLook": true})")));
    Frames(15);  // a button takes touches once it has been shown for 0.25 s
    // The point (190, 45) is the centre of Held, which spans x 140 to 240 and y 20 to 70.
    rt().input().pointers().Push({1, PointerPhase::Down, {190, 45}});
    // The touch is queued, and it takes a frame for the button to act on it.
    Frames(1);
    ASSERT_TRUE(World::Find("UI/Held")->GetComponent<Button>()->pressed());
    const Picture p = Render("buttons");
    // The averages are taken over areas 10 pixels inside each button, away from its edges.
    const glm::vec3 normal = p.Mean(30, 30, 110, 60);
    const glm::vec3 held = p.Mean(150, 30, 230, 60);
    const glm::vec3 off = p.Mean(270, 30, 350, 60);
    // 224 is the red of #e0a030, so a normal button shows its image colour unchanged.
    EXPECT_NEAR(normal.x, 224, 2);
    EXPECT_LT(held.x, normal.x - 30) << "pressed is darker";
    EXPECT_NEAR(held.y / held.x, normal.y / normal.x, 0.05) << "but the same hue";
    // The spread between red and blue measures how colourful a button is. Normal has 224 - 48 =
    // 176, so the disabled one must stay below about 59.
    EXPECT_LT(off.x - off.z, (normal.x - normal.z) / 3) << "disabled is greyed";
    // This button is not interactable either, yet its selected look must win over the grey.
    const glm::vec3 chosen = p.Mean(390, 30, 470, 60);
    EXPECT_GT(chosen.z, normal.z + 40) << "a chosen tab is lifted towards white";
    EXPECT_GT(chosen.x - chosen.z, (normal.x - normal.z) / 2) << "and keeps its colour";
}

TEST_F(RenderUi, GroupAlphaFadesTheWholeSubtreeAndZeroHidesIt) {
    // Two components in one text, which Widget pastes into its list as they are.
    const std::string panel =
        R"({"type": "Image", "color": "#ffffffff"}, {"type": "UiGroup", "alpha": 0.5})";
    LoadSceneText(CanvasWith(
        Widget("Faded", 20, 20, 100, 100, panel,
               Widget("Child", 0, 0, 50, 50, R"({"type": "Image", "color": "#ff0000ff"})"))));
    Frames(1);
    const Picture half = Render("half");
    // This point lies in Faded but outside Child, which ends at 70.
    EXPECT_TRUE(NearColor(half.At(100, 100), {128, 128, 128}, 3))
        << "white at half opacity over black";
    // Red at half opacity over the grey already there: 255 / 2 + 128 / 2 is about 191 for red, and
    // 128 / 2 = 64 for green and blue.
    EXPECT_TRUE(NearColor(half.At(30, 30), {191, 64, 64}, 3))
        << "the child fades with its parent, over it";
    // No frame runs between this change and the render, so the alpha has to be read when the
    // picture is painted.
    World::Find("UI/Faded")->GetComponent<UiGroup>()->alpha = 0;
    const Picture hidden = Render("hidden");
    // With a tolerance of 0, even a trace of the panel or its child would lower the count.
    EXPECT_EQ(hidden.CountNear(0, 0, 200, 200, {0, 0, 0}, 0), 200 * 200);
}

TEST_F(RenderUi, SliderFillsUpToItsValueAndPutsItsKnobThere) {
    LoadSceneText(
        CanvasWith(Widget("Volume", 100, 100, 400, 20, R"({"type": "Slider", "value": 0.25})")));
    Frames(1);
    const Picture p = Render("slider");
    // The slider spans x 100 to 500, so the value 0.25 falls at 100 + 0.25 * 400 = 200. Column 150
    // is inside the filled part and 400 well beyond the knob.
    const glm::ivec4 filled = p.At(150, 110);
    const glm::ivec4 track = p.At(400, 110);
    EXPECT_GT(filled.z, 180) << "the filled part is bright";
    EXPECT_LT(track.z, filled.z - 80) << "the rest is the dark track";
    EXPECT_GT(p.At(200, 110).x, 200) << "the white knob at a quarter of the way";
}

}  // namespace
}  // namespace deepreef::testing

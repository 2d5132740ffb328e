// Widget rectangles on phone screens of different shapes: anchors, pivots and the canvas's
// scale to fit, from hand-made scenes through the content loader.
#include <gtest/gtest.h>

#include "platform/device/screen.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_layout.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

// A 1280x720 reference canvas with a corner-anchored button, a stretched panel inset by 20
// units, a centred box and a child anchored to the panel's bottom-left corner.
constexpr const char* kLayout = R"({"objects": [
    {"name": "UI", "components": [{"type": "Canvas", "referenceResolution": [1280, 720],
                                   "scaleMode": "ScaleToFit"}],
     "children": [
        {"name": "TopRight", "components": [{"type": "RectTransform", "anchorMin": [1, 0],
            "anchorMax": [1, 0], "pivot": [1, 0], "anchoredPosition": [-10, 10],
            "sizeDelta": [200, 80]}]},
        {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [1, 1], "sizeDelta": [-40, -40]}],
         "children": [
            {"name": "Corner", "components": [{"type": "RectTransform", "anchorMin": [0, 1],
                "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [5, -5],
                "sizeDelta": [50, 50]}]},
            {"name": "Fill"}]},
        {"name": "Centre", "components": [{"type": "RectTransform", "sizeDelta": [300, 100]}]}]}
]})";

// One widget's hierarchy path and the rectangle it should get, as top-left corner and size in
// screen pixels, with y growing downwards.
struct Expected {
    const char* path;
    ScreenRect rect;
};

// The scale is expected of all the widgets listed in a case, since they hang from the one canvas.
// A path left out, such as Fill on the larger screens, is not checked there.
struct ScreenCase {
    int width;
    int height;
    float scale;
    std::vector<Expected> rects;
};

// Serves both TEST_P and TEST_F. GetParam has a value only inside the parameterised test, so the
// TEST_F bodies below must not call it.
class WidgetLayout : public RuntimeFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(WidgetLayout, PlacesWidgetsForTheScreen) {
    const ScreenCase& c = GetParam();
    LoadSceneText(kLayout);
    // Resizing after the load means the rectangles have to follow the current screen, not the one
    // the scene was loaded on.
    Screen::Resize(c.width, c.height, ScreenOrientation::LandscapeLeft);
    for (const Expected& e : c.rects) {
        const SceneObject* o = World::Find(e.path);
        ASSERT_NE(o, nullptr) << e.path;
        // Corner at 1920x1080 shows the steps: the panel's bottom-left is (30, 1050), the offset
        // (5, -5) scales to (7.5, -7.5), and the bottom-left pivot puts the 75 pixel box's top at
        // 1042.5 - 75 = 967.5.
        const UiPlacement p = PlaceWidget(*o);
        EXPECT_FLOAT_EQ(p.scale, c.scale) << e.path;
        EXPECT_FLOAT_EQ(p.rect.min.x, e.rect.min.x) << e.path;
        EXPECT_FLOAT_EQ(p.rect.min.y, e.rect.min.y) << e.path;
        EXPECT_FLOAT_EQ(p.rect.size.x, e.rect.size.x) << e.path;
        EXPECT_FLOAT_EQ(p.rect.size.y, e.rect.size.y) << e.path;
    }
}

// On a stretched axis sizeDelta is added to the anchored span, so Panel is 1280 - 40 = 1240 wide
// at the reference size. Fill has no RectTransform and takes its parent's rectangle. At 2340x1080
// the ratios are 1.828 and 1.5 and the smaller wins, so TopRight ends at 2340 - 15 = 2325 and
// starts 300 pixels before that, at 2025.
INSTANTIATE_TEST_SUITE_P(Screens, WidgetLayout,
                         ::testing::Values(
                             // 16:9 at the reference size: one unit is one pixel.
                             ScreenCase{1280,
                                        720,
                                        1.0f,
                                        {{"UI/TopRight", {{1070, 10}, {200, 80}}},
                                         {"UI/Panel", {{20, 20}, {1240, 680}}},
                                         {"UI/Panel/Corner", {{25, 645}, {50, 50}}},
                                         {"UI/Panel/Fill", {{20, 20}, {1240, 680}}},
                                         {"UI/Centre", {{490, 310}, {300, 100}}}}},
                             // 16:9 larger: everything scales by 1.5.
                             ScreenCase{1920,
                                        1080,
                                        1.5f,
                                        {{"UI/TopRight", {{1605, 15}, {300, 120}}},
                                         {"UI/Panel", {{30, 30}, {1860, 1020}}},
                                         {"UI/Panel/Corner", {{37.5f, 967.5f}, {75, 75}}},
                                         {"UI/Centre", {{735, 465}, {450, 150}}}}},
                             // 19.5:9: the height limits the scale; the extra width goes to
                             // stretched widgets and corner widgets stay in their corners.
                             ScreenCase{2340,
                                        1080,
                                        1.5f,
                                        {{"UI/TopRight", {{2025, 15}, {300, 120}}},
                                         {"UI/Panel", {{30, 30}, {2280, 1020}}},
                                         {"UI/Panel/Corner", {{37.5f, 967.5f}, {75, 75}}},
                                         {"UI/Centre", {{945, 465}, {450, 150}}}}}));

// A null canvas is how PlaceWidget reports that no ancestor is a canvas, so callers can test it
// before using the rectangle.
TEST_F(WidgetLayout, ObjectsOffEveryCanvasHaveNoPlacement) {
    LoadSceneText(R"({"objects": [{"name": "World", "children": [{"name": "Rock"}]}]})");
    EXPECT_EQ(PlaceWidget(*World::Find("World/Rock")).canvas, nullptr);
}

// A mode and a screen size with the scale they should give against a 1280x720 reference.
struct ScaleCase {
    CanvasScaleMode mode;
    vec2 screen;
    float scale;
};

TEST(CanvasScale, FollowsTheScaleMode) {
    const ScaleCase cases[] = {
        {CanvasScaleMode::ScaleToFit, {2340, 1080}, 1.5f},
        {CanvasScaleMode::ScaleToFit, {1080, 2340}, 0.84375f},  // portrait: the width limits
        {CanvasScaleMode::MatchWidth, {2340, 1080}, 1.828125f},
        {CanvasScaleMode::MatchHeight, {2340, 1080}, 1.5f},
        {CanvasScaleMode::ConstantPixelSize, {2340, 1080}, 1.0f},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_FLOAT_EQ(Canvas::ScaleFor(c.mode, {1280, 720}, c.screen), c.scale)
            << static_cast<int>(c.mode) << " on " << c.screen.x << "x" << c.screen.y;
    }
    // One zero side is enough to fall back to 1: the height alone would have given 1080 / 720 =
    // 1.5.
    EXPECT_FLOAT_EQ(Canvas::ScaleFor(CanvasScaleMode::ScaleToFit, {0, 720}, {1920, 1080}), 1.0f)
        << "a broken reference size does not divide by zero";
}

// The expected list runs from back to front. The two canvases with the default order keep their
// hierarchy order, while Off with 9 and Inner with 7 would both come after Top if they were
// collected.
TEST_F(WidgetLayout, CanvasesDrawInSortOrderThenHierarchyOrder) {
    LoadSceneText(R"({"objects": [
        {"name": "Top", "components": [{"type": "Canvas", "sortOrder": 5}]},
        {"name": "FirstZero", "components": [{"type": "Canvas"}]},
        {"name": "Off", "active": false, "components": [{"type": "Canvas", "sortOrder": 9}]},
        {"name": "SecondZero", "components": [{"type": "Canvas"}],
         "children": [{"name": "Inner", "components": [{"type": "Canvas", "sortOrder": 7}]}]},
        {"name": "Back", "components": [{"type": "Canvas", "sortOrder": -1}]}
    ]})");
    std::vector<Canvas*> canvases;
    CollectCanvases(scenes(), canvases);
    std::vector<std::string> names;
    for (const Canvas* c : canvases) names.push_back(c->object().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Back", "FirstZero", "SecondZero", "Top"}))
        << "inactive canvases and canvases inside canvases are not roots";
}

}  // namespace
}  // namespace deepreef::testing

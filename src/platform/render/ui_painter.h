// Turns the running canvases into the frame's UI draw list, in the UI's draw order
// (ui_layout.h). What each widget looks like:
//   Image        its colour over its rectangle, or its sprite tinted by it (nine-sliced when the
//                sprite has a border); with a fill method only the filled part shows
//   Text         its string in its colour, size and alignment
//   Slider       a track (unless the slider has its own image), the filled part up to the value
//                and a knob at the value
//   TouchStick   a ring around the touch's centre (the rectangle's centre while idle) and a
//                knob showing the deflection
//   Button       under a touch: darker (pressed); not interactable: greyed and faded
// A UiGroup's alpha multiplies the opacity of its whole subtree (nested groups multiply) and its
// pulse tints the subtree towards warning red; a group at alpha 0 hides its subtree.
#pragma once

#include <vector>

#include "platform/render/ui_draw_list.h"
#include "platform/scene/scene_manager.h"

namespace deepreef {

class Canvas;

// How ancestors change a widget's look.
struct WidgetLook {
    float alpha = 1;
    float pulse = 0;  // share of the warning colour: the group's pulse times its strength
    bool pressed = false;
    bool disabled = false;
    bool selected = false;  // a chosen tab: brighter, never greyed
};

// The look `object` inherits from itself and its ancestors up to `top` (its canvas's object).
WidgetLook LookOf(const SceneObject& object, const SceneObject& top);
// `color` as the look shows it.
Color ApplyLook(Color color, const WidgetLook& look);

class UiPainter {
public:
    void Paint(const SceneManager& scenes, UiDrawList& out);

private:
    std::vector<Canvas*> canvases_;
};

}  // namespace deepreef

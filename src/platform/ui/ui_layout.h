// Where widgets are on the screen, and the order they are drawn in: canvases by sort order
// (equal orders in hierarchy order), then inside a canvas parents before children and earlier
// siblings before later ones, so later siblings are on top. Rectangles are worked out from the
// root canvas down whenever they are asked for, so a screen resize needs no update.
#pragma once

#include <vector>

#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace deepreef {

struct UiPlacement {
    ScreenRect rect;
    float scale = 1;                 // screen pixels per canvas unit
    const Canvas* canvas = nullptr;  // the root canvas; nullptr when the object is on none
};

// The rectangle of `child` inside its parent's rectangle (the whole parent when it has no
// RectTransform).
ScreenRect PlaceChild(const SceneObject& child, const ScreenRect& parent, float scale);

// The placement of `object`, through its ancestors up to the root canvas.
UiPlacement PlaceWidget(const SceneObject& object);

// The running root canvases in draw order, into `out` (cleared first; keep the vector between
// calls so that it does not allocate again).
void CollectCanvases(const SceneManager& scenes, std::vector<Canvas*>& out);

// Visits the canvas's object and its active descendants in draw order with each one's screen
// rectangle. `visit(SceneObject&, const ScreenRect&)` returns false to skip that object's
// children. The visit must not change the hierarchy.
template <class Visit>
void VisitWidgets(const Canvas& canvas, Visit&& visit);

namespace ui_detail {

template <class Visit>
void VisitTree(SceneObject& object, const ScreenRect& rect, float scale, Visit& visit) {
    if (!visit(object, rect)) return;
    for (SceneObject* child : object.children()) {
        if (child->activeInHierarchy()) {
            VisitTree(*child, PlaceChild(*child, rect, scale), scale, visit);
        }
    }
}

}  // namespace ui_detail

template <class Visit>
void VisitWidgets(const Canvas& canvas, Visit&& visit) {
    if (!canvas.isActiveAndEnabled()) return;
    ui_detail::VisitTree(canvas.object(), Canvas::screenRect(), canvas.scaleFactor(), visit);
}

}  // namespace deepreef

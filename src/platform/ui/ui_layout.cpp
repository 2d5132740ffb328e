/*
 * Works out widget rectangles by recursion up to the root canvas and back down, and gathers the
 * root canvases in draw order. No placement is kept, so each request walks the ancestors again.
 */
#include "platform/ui/ui_layout.h"

namespace deepreef {

ScreenRect PlaceChild(const SceneObject& child, const ScreenRect& parent, float scale) {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    return rt != nullptr ? rt->Place(parent, scale) : parent;
}

UiPlacement PlaceWidget(const SceneObject& object) {
    if (const Canvas* canvas = object.GetComponent<Canvas>();
        canvas != nullptr && canvas->isRoot()) {
        return {Canvas::screenRect(), canvas->scaleFactor(), canvas};
    }
    // No root canvas was met on the way up: the placement with a null canvas is handed back down
    // unchanged.
    if (object.parent() == nullptr) return {};
    UiPlacement placement = PlaceWidget(*object.parent());
    if (placement.canvas != nullptr)
        placement.rect = PlaceChild(object, placement.rect, placement.scale);
    return placement;
}

void CollectCanvases(const SceneManager& scenes, std::vector<Canvas*>& out) {
    out.clear();
    scenes.ForEachActive([&out](SceneObject& o) {
        Canvas* canvas = o.GetComponent<Canvas>();
        if (canvas != nullptr && canvas->enabled() && canvas->isRoot()) out.push_back(canvas);
    });
    // Insertion sort: stable, and it needs no buffer (there are only a few canvases).
    for (std::size_t i = 1; i < out.size(); ++i) {
        Canvas* moving = out[i];
        std::size_t j = i;
        // Strictly greater, so equal orders keep their hierarchy order: 2, 1a, 1b becomes 1a, 1b,
        // 2.
        for (; j > 0 && out[j - 1]->sortOrder > moving->sortOrder; --j) out[j] = out[j - 1];
        out[j] = moving;
    }
}

}  // namespace deepreef

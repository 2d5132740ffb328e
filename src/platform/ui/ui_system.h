// Touches on the UI, run in the frame's input phase once the input source has queued the frame's
// pointer events. A pointer that goes down is given to the top-most raycast target under it —
// canvases in draw order, later widgets on top (ui_layout.h) — where a raycast target is an
// active widget carrying a usable pointer handler or an image that takes touches. The touch then
// belongs to the nearest pointer handler at or above that widget (a button's label or icon leads
// to the button); if that handler cannot be used now (a non-interactable button), nothing
// happens. Hidden groups (UiGroup alpha 0), inactive objects and unusable handlers are never
// hit. The handler that took a pointer gets its moves and its release.
#pragma once

#include <vector>

#include "platform/math/math.h"

namespace deepreef {

class Canvas;
class PointerHandler;
class PointerQueue;
struct PointerEvent;
class SceneManager;
class SceneObject;

struct UiHit {
    SceneObject* object = nullptr;      // the top-most raycast target under the point
    PointerHandler* handler = nullptr;  // the handler that gets a touch there (nullptr: none)
};

// One runtime's touch handling; it keeps the list of canvases between hit tests so that a hit
// test does not allocate.
class UiSystem {
public:
    [[nodiscard]] UiHit HitTest(const SceneManager& scenes, vec2 point);
    // Hands this frame's pointer events (and a scripted drag's step at game time `now`) to the
    // widgets and clears the queue.
    void HandlePointerEvents(const SceneManager& scenes, PointerQueue& queue, double now);

private:
    void PointerDown(const SceneManager& scenes, PointerQueue& queue, const PointerEvent& e);
    void PointerUp(const SceneManager& scenes, PointerQueue& queue, const PointerEvent& e);

    std::vector<Canvas*> canvases_;
};

}  // namespace deepreef

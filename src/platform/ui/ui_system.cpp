/*
 * Takes the queued pointer events in order and turns them into calls on pointer handlers. A down
 * runs a hit test and records the handler it finds as a capture in the queue; moves and the up
 * then follow that capture by pointer id, wherever the pointer has gone. Captures hold handles,
 * resolved again for each event, so a handler whose handle no longer resolves is skipped.
 */
#include "platform/ui/ui_system.h"

#include "platform/input/input_state.h"
#include "platform/log/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_layout.h"

namespace deepreef {
namespace {

bool IsRaycastTarget(const SceneObject& o) {
    for (const auto& c : o.components()) {
        if (const auto* image = dynamic_cast<const Image*>(c.get()); image != nullptr) {
            if (image->blocksTouches()) return true;
        } else if (const auto* handler = dynamic_cast<const PointerHandler*>(c.get())) {
            if (handler->acceptsPointer()) return true;
        }
    }
    return false;
}

bool IsHidden(const SceneObject& o) {
    const UiGroup* group = o.GetComponent<UiGroup>();
    return group != nullptr && group->enabled() && group->hidden();
}

// The nearest enabled handler at or above `hit`, up to the canvas; nullptr when there is none or
// it cannot be used now.
PointerHandler* HandlerFor(const SceneObject& hit, const SceneObject& canvasObject) {
    for (const SceneObject* o = &hit; o != nullptr; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* handler = dynamic_cast<PointerHandler*>(c.get());
            if (handler != nullptr && handler->enabled()) {
                // The search ends at the first enabled handler even when it refuses, so a touch on
                // an unusable button's label does not fall through to a handler further up.
                return handler->acceptsPointer() ? handler : nullptr;
            }
        }
        if (o == &canvasObject) break;
    }
    return nullptr;
}

PointerHandler* Resolve(Handle h) {
    Ref<PointerHandler> ref;
    ref.Reset(h);
    return ref.get();
}

}  // namespace

void UiSystem::PointerDown(const SceneManager& scenes, PointerQueue& queue, const PointerEvent& e) {
    if (PointerCapture* lost = queue.FindCapture(e.id)) {
        // A second down without an up (a lost release): end the first touch where it was.
        const PointerCapture old = *lost;
        // Released before the handler is told, so its code runs with the old capture gone; the
        // copy keeps the handle and the position for the call.
        queue.ReleaseCapture(e.id);
        if (PointerHandler* h = Resolve(old.handler)) h->OnPointerUp(old.lastPosition, false);
    }
    const UiHit hit = HitTest(scenes, e.position);
    if (hit.handler == nullptr) return;
    // Captured before OnPointerDown, so a handler hears of a touch only when its moves and release
    // can be routed to it.
    if (queue.AddCapture(e.id, hit.handler->handle(), e.position) == nullptr) {
        Log::Warning("more than " + std::to_string(PointerQueue::kMaxPointers) +
                     " touches at once; pointer " + std::to_string(e.id) + " is ignored");
        return;
    }
    hit.handler->OnPointerDown(e.position);
}

namespace {

void PointerMove(PointerQueue& queue, const PointerEvent& e) {
    PointerCapture* capture = queue.FindCapture(e.id);
    if (capture == nullptr) return;
    const vec2 delta = e.position - capture->lastPosition;
    // Stored even if the handler has gone, and before the call: x positions 10, 14, 20 give deltas
    // 4 and 6.
    capture->lastPosition = e.position;
    if (PointerHandler* h = Resolve(capture->handler)) h->OnPointerMove(e.position, delta);
}

}  // namespace

void UiSystem::PointerUp(const SceneManager& scenes, PointerQueue& queue, const PointerEvent& e) {
    const PointerCapture* capture = queue.FindCapture(e.id);
    if (capture == nullptr) return;
    PointerHandler* h = Resolve(capture->handler);
    const vec2 delta = e.position - capture->lastPosition;
    queue.ReleaseCapture(e.id);
    if (h == nullptr) return;
    // An up can land away from the last reported position; the handler gets that final stretch as
    // a move before its release.
    if (delta != vec2(0)) h->OnPointerMove(e.position, delta);
    h->OnPointerUp(e.position, HitTest(scenes, e.position).handler == h);
}

UiHit UiSystem::HitTest(const SceneManager& scenes, vec2 point) {
    CollectCanvases(scenes, canvases_);
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        SceneObject* top = nullptr;
        VisitWidgets(**it, [&](SceneObject& o, const ScreenRect& rect) {
            // Skips the whole subtree, not just this object.
            if (IsHidden(o)) return false;
            // Visits run in draw order, so the last match is the top-most. Children are visited
            // even when the point is outside their parent's rectangle.
            if (rect.Contains(point) && IsRaycastTarget(o)) top = &o;
            return true;
        });
        // The first canvas from the top with a target ends the search even without a handler, so a
        // blocking image shields the canvases beneath it.
        if (top != nullptr) return {top, HandlerFor(*top, (*it)->object())};
    }
    return {};
}

void UiSystem::HandlePointerEvents(const SceneManager& scenes, PointerQueue& queue, double now) {
    // Stepped first, so a scripted drag's movement is handled in this same frame.
    queue.StepDrag(now);
    // By index: a binding fired here may queue further events, which then run in this frame.
    for (std::size_t i = 0; i < queue.events().size(); ++i) {
        // A copy, because the handlers called below may push to the queue while this event is
        // still in use.
        const PointerEvent e = queue.events()[i];
        switch (e.phase) {
            case PointerPhase::Down:
                PointerDown(scenes, queue, e);
                break;
            case PointerPhase::Move:
                PointerMove(queue, e);
                break;
            case PointerPhase::Up:
                PointerUp(scenes, queue, e);
                break;
        }
    }
    queue.ClearEvents();
}

}  // namespace deepreef

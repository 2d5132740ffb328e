/*
 * Turns anchors, pivot, size and offset into a pixel rectangle inside the parent's.
 */
#include "platform/ui/rect_transform.h"

namespace deepreef {

ScreenRect RectTransform::Place(const ScreenRect& parent, float scale) const {
    const vec2 boxMin = parent.min + anchorMin * parent.size;
    const vec2 boxMax = parent.min + anchorMax * parent.size;
    const vec2 size = glm::max(boxMax - boxMin + sizeDelta * scale, vec2(0));
    // Parent 1000x500 at the origin, scale 2, the header's corner button: size is (400, 160),
    // pivotAt (980, 20), so the top-left corner is (580, 20).
    const vec2 pivotAt = glm::mix(boxMin, boxMax, pivot) + anchoredPosition * scale;
    return {pivotAt - pivot * size, size};
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin);
    t.field("anchorMax", &RectTransform::anchorMax);
    t.field("pivot", &RectTransform::pivot);
    t.field("sizeDelta", &RectTransform::sizeDelta);
    t.field("anchoredPosition", &RectTransform::anchoredPosition);
}

}  // namespace deepreef

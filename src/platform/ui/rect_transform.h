// The rectangle of a widget, relative to its parent's rectangle. All in the UI's frame: x right,
// y down, (0, 0) the top-left corner. Anchors and the pivot are fractions of a rectangle; sizes
// and offsets are canvas units.
//   anchorMin, anchorMax  corners of the anchor box in the parent (equal: a point anchor; apart:
//                         the widget stretches with the parent)
//   sizeDelta             the widget's size minus the anchor box's size
//   pivot                 the widget's own reference point, as a fraction of its size
//   anchoredPosition      the pivot's offset from the matching point of the anchor box
// Examples: a 200x80 button in the top-right corner, 10 units in: anchors (1, 0), pivot (1, 0),
// anchoredPosition (-10, 10), sizeDelta (200, 80). A full-screen panel: anchorMin (0, 0),
// anchorMax (1, 1), sizeDelta (0, 0). A widget under a canvas without a RectTransform fills its
// parent.
#pragma once

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/ui/screen_rect.h"

namespace deepreef {

class RectTransform : public Component {
public:
    vec2 anchorMin{0.5f, 0.5f};
    vec2 anchorMax{0.5f, 0.5f};
    vec2 pivot{0.5f, 0.5f};
    vec2 sizeDelta{100, 100};
    vec2 anchoredPosition{0, 0};

    // This widget's rectangle in screen pixels inside `parent` (screen pixels), where one canvas
    // unit is `scale` pixels. Negative sizes collapse to zero.
    ScreenRect Place(const ScreenRect& parent, float scale) const;

    static void Reflect(TypeBuilder<RectTransform>& t);
};

}  // namespace deepreef

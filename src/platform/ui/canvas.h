// The root of a user interface: it covers the whole screen and scales its widgets from a
// reference resolution to the screen's size. Widgets are laid out in canvas units (pixels of
// the reference resolution); one canvas unit is scaleFactor() screen pixels.
//   ConstantPixelSize  one unit is one pixel
//   ScaleToFit         the reference rectangle fits inside the screen: min(w / refW, h / refH)
//   MatchWidth         the reference width fills the screen's width
//   MatchHeight        the reference height fills the screen's height
// Canvases draw in increasing sort order (equal orders in hierarchy order), so the highest
// order is on top. A canvas inside another canvas is laid out as a plain widget of its parent,
// with the outer canvas's scale and draw order.
#pragma once

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/ui/screen_rect.h"

namespace deepreef {

enum class CanvasScaleMode {
    ConstantPixelSize = 0,
    ScaleToFit = 1,
    MatchWidth = 2,
    MatchHeight = 3
};

template <>
struct EnumNames<CanvasScaleMode> {
    static const std::vector<std::pair<std::string, int>>* Get();
};

class Canvas : public Component {
public:
    vec2 referenceResolution{1280, 720};
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleToFit;
    int sortOrder = 0;

    // Screen pixels per canvas unit on the current screen.
    float scaleFactor() const;
    // The whole screen.
    static ScreenRect screenRect();
    // True when no ancestor carries a canvas: this canvas covers the screen.
    bool isRoot() const;

    // The scale for a reference resolution on a screen; a degenerate reference gives 1.
    static float ScaleFor(CanvasScaleMode mode, vec2 reference, vec2 screen);

    static void Reflect(TypeBuilder<Canvas>& t);
};

}  // namespace deepreef

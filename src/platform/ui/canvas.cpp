/*
 * Works out how many screen pixels one canvas unit covers, from the scale mode, the reference
 * resolution and the current screen size, and tells outermost canvases from nested ones.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/device/screen.h"
#include "platform/scene/scene_object.h"

namespace deepreef {

const std::vector<std::pair<std::string, int>>* EnumNames<CanvasScaleMode>::Get() {
    static const std::vector<std::pair<std::string, int>> names = {
        {"ConstantPixelSize", 0}, {"ScaleToFit", 1}, {"MatchWidth", 2}, {"MatchHeight", 3}};
    return &names;
}

float Canvas::ScaleFor(CanvasScaleMode mode, vec2 reference, vec2 screen) {
    // Checked before the mode, so no division by zero can follow.
    if (reference.x <= 0 || reference.y <= 0) return 1;
    switch (mode) {
        case CanvasScaleMode::ConstantPixelSize:
            return 1;
        case CanvasScaleMode::ScaleToFit:
            // A 1280 x 720 reference on a 1920 x 1200 screen gives min(1.5, 1.67) = 1.5, leaving
            // spare height.
            return std::min(screen.x / reference.x, screen.y / reference.y);
        case CanvasScaleMode::MatchWidth:
            return screen.x / reference.x;
        case CanvasScaleMode::MatchHeight:
            return screen.y / reference.y;
    }
    // Reached only by a mode value outside the enum.
    return 1;
}

float Canvas::scaleFactor() const {
    const vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return ScaleFor(scaleMode, referenceResolution, screen);
}

ScreenRect Canvas::screenRect() {
    return {vec2(0),
            vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))};
}

bool Canvas::isRoot() const {
    // The search has to start above this object; if it counted this canvas, no canvas would be a
    // root.
    return object().GetComponentInAncestors<Canvas>() == nullptr;
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution);
    t.field("scaleMode", &Canvas::scaleMode);
    t.field("sortOrder", &Canvas::sortOrder);
}

}  // namespace deepreef

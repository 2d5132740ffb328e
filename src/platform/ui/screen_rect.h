// A rectangle on the screen in pixels: origin at the top-left corner of the screen, y down.
#pragma once

#include "platform/math/math.h"

namespace deepreef {

struct ScreenRect {
    vec2 min{0};   // top-left corner
    vec2 size{0};  // width, height

    vec2 max() const { return min + size; }
    vec2 center() const { return min + 0.5f * size; }
    // Edges included on the top and left, excluded on the bottom and right, so that rectangles
    // that share an edge never both contain a point.
    [[nodiscard]] bool Contains(vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

}  // namespace deepreef

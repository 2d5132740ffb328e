// Levels of detail: the same model built with fewer triangles for when it shows small on screen.
// Every level keeps the full model's silhouette, colours, size and origin; the coarser levels
// drop parts too small to see and go round curves in fewer steps. Which models have coarser
// builds is in mesh_kind.h.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace deepreef::mesh {

enum class Detail : std::uint8_t {
    Full,    // up close
    Middle,  // a model a hundred or so pixels across
    Far,     // a model a few dozen pixels across
    Tiny,    // a model a handful of pixels across: its shape and colours, nothing more
};

inline constexpr std::array kAllDetails = {Detail::Full, Detail::Middle, Detail::Far, Detail::Tiny};
inline constexpr int kDetailCount = static_cast<int>(kAllDetails.size());

// The value a builder uses at each level, e.g. ByDetail(detail, 16, 10, 6, 4) segments round.
template <class T>
constexpr T ByDetail(Detail detail, T full, T middle, T far, T tiny) {
    switch (detail) {
        case Detail::Full:
            return full;
        case Detail::Middle:
            return middle;
        case Detail::Far:
            return far;
        case Detail::Tiny:
            return tiny;
    }
    return full;
}

// For a part already as coarse as it goes at the far level: the tiny one builds it the same.
template <class T>
constexpr T ByDetail(Detail detail, T full, T middle, T far) {
    return ByDetail(detail, full, middle, far, far);
}

// Whether `detail` is `level` or coarser still.
constexpr bool AtLeastAsCoarse(Detail detail, Detail level) {
    return static_cast<int>(detail) >= static_cast<int>(level);
}

// The finer of two levels.
constexpr Detail Finer(Detail a, Detail b) {
    return AtLeastAsCoarse(a, b) ? b : a;
}

constexpr std::string_view DetailName(Detail detail) {
    return ByDetail<std::string_view>(detail, "Full", "Middle", "Far", "Tiny");
}

// The sizes the coarser builds take over at, as the radius in pixels of the model's bounding
// sphere on screen (scaled down by the share of its colour any fog lets through: the renderer
// asks with that). Below these sizes a change of level alters few pixels, and those slightly.
inline constexpr float kMiddleDetailBelowPixels = 60;
inline constexpr float kFarDetailBelowPixels = 20;
inline constexpr float kTinyDetailBelowPixels = 6;

// The coarsest level that looks like the full model at that size on screen.
constexpr Detail DetailForScreenRadius(float radiusPixels) {
    return radiusPixels >= kMiddleDetailBelowPixels ? Detail::Full
           : radiusPixels >= kFarDetailBelowPixels  ? Detail::Middle
           : radiusPixels >= kTinyDetailBelowPixels ? Detail::Far
                                                    : Detail::Tiny;
}

}  // namespace deepreef::mesh

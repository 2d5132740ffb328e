// Stepping through the cells of a regular grid in the order a ray crosses them, one axis at a
// time: shared by the broadphase grid and the heightfield.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace deepreef::physics {

struct WalkAxis {
    int cell = 0;
    int step = 0;                                                 // -1, 0 or +1
    float nextCrossing = std::numeric_limits<float>::infinity();  // ray distance of the next wall
    float crossingInterval = std::numeric_limits<float>::infinity();
};

// The axis of a ray coordinate `origin + direction * t`, starting at distance `start` in `cell`
// of a grid with walls at gridOrigin + k * cellSize.
inline WalkAxis StartWalkAxis(float origin, float direction, float gridOrigin, float cellSize,
                              int cell, float start) {
    constexpr float kParallelComponent = 1e-12f;
    WalkAxis axis;
    axis.cell = cell;
    if (std::abs(direction) < kParallelComponent) return axis;
    axis.step = direction > 0.0f ? 1 : -1;
    const float wall = gridOrigin + static_cast<float>(cell + (axis.step > 0 ? 1 : 0)) * cellSize;
    axis.nextCrossing = std::max(start, (wall - origin) / direction);
    axis.crossingInterval = cellSize / std::abs(direction);
    return axis;
}

// The axis whose wall the ray crosses first.
template <class Axes>
WalkAxis& FirstCrossing(Axes& axes) {
    return *std::min_element(
        std::begin(axes), std::end(axes),
        [](const WalkAxis& a, const WalkAxis& b) { return a.nextCrossing < b.nextCrossing; });
}

}  // namespace deepreef::physics

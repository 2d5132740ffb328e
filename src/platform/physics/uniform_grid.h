// The broadphase: a uniform grid of cubic cells over axis-aligned bounds.
//
// Cells are integer coordinates hashed into an open-addressing table, so the grid covers
// unbounded space and costs memory only where items are. Items that would span more than
// `maxCellsPerItem` cells (the seabed, a long wall) are set aside as oversize: the caller tests
// those against everything directly. Every walk visits cells in an order fixed by the items and
// their bounds, never by memory addresses.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/aabb.h"
#include "platform/physics/grid_walk.h"
#include "platform/physics/ray.h"

namespace deepreef::physics {

class UniformGrid {
public:
    UniformGrid(float cellSize, int maxCellsPerItem);

    // Replaces the contents with items 0..bounds.size() - 1. Storage is reused: once the grid has
    // seen a scene of this size it allocates nothing.
    void Build(std::span<const Aabb> bounds);

    std::span<const std::uint32_t> Oversize() const { return oversize_; }
    bool IsGridded(std::uint32_t item) const { return gridded_[item] != 0; }

    // onPair(i, j), i < j, once for every two gridded items whose bounds overlap.
    template <class OnPair>
    void ForEachOverlappingPair(OnPair&& onPair) const;

    // onItem(i) once for every gridded item whose bounds overlap `box`.
    template <class OnItem>
    void ForEachOverlapping(const Aabb& box, OnItem&& onItem) const;

    // For each occupied cell the ray crosses within maxDistance, nearest first: onItem(i) for
    // each of its items, then afterCell(cellExitDistance), which ends the walk by returning true.
    // Items spanning several cells come up in each.
    template <class OnItem, class AfterCell>
    void WalkRay(const Ray& ray, float maxDistance, OnItem&& onItem, AfterCell&& afterCell) const;

private:
    struct CellCoord {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t z = 0;
        friend bool operator==(const CellCoord&, const CellCoord&) = default;
    };
    struct CellBox {
        CellCoord min;
        CellCoord max;
    };
    struct Cell {
        CellCoord coord;
        std::uint32_t head = 0;  // its last entry in entries_
    };
    // One item in one cell; a cell's entries are chained from its last to its first.
    struct Entry {
        std::uint32_t item = 0;
        std::uint32_t next = 0;
    };
    static constexpr std::uint32_t kNone = 0xffffffffu;

    CellCoord CellOf(glm::vec3 point) const;
    CellBox CellBoxOf(const Aabb& box) const { return {CellOf(box.min), CellOf(box.max)}; }
    // Indices into cells_; Find gives kNone for a cell without items.
    std::uint32_t FindOrInsert(const CellCoord& coord, std::uint32_t hash);
    std::uint32_t Find(const CellCoord& coord) const;
    void GrowTable();
    template <class OnItem>
    void ForEachInCell(const Cell& cell, OnItem&& onItem) const {
        for (std::uint32_t e = cell.head; e != kNone; e = entries_[e].next)
            onItem(entries_[e].item);
    }
    // The lowest cell two cell boxes share: where a pair of them is reported.
    static CellCoord SharedCorner(const CellBox& a, const CellBox& b) {
        return {std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y), std::max(a.min.z, b.min.z)};
    }
    static std::int64_t CellCount(const CellBox& box);
    template <class OnCell>
    static void ForEachCoord(const CellBox& box, OnCell&& onCell);

    float cellSize_;
    float inverseCellSize_;
    int maxCellsPerItem_;

    std::vector<Aabb> bounds_;
    std::vector<CellBox> cellBoxes_;
    std::vector<std::uint32_t> oversize_;
    std::vector<std::uint8_t> gridded_;
    Aabb griddedBounds_;

    // Occupied cells in first-use order, found through an open-addressing table of indices into
    // them: both stay small enough to sit in cache while the grid is built.
    std::vector<Cell> cells_;
    std::vector<std::uint32_t> slots_;  // power-of-two size; cell index + 1, or 0 where free
    std::vector<Entry> entries_;
};

// floor(coordinate / cellSize) without the library call, which would dominate building the
// grid; clamped far beyond any level so that cell spans never overflow.
inline UniformGrid::CellCoord UniformGrid::CellOf(glm::vec3 point) const {
    constexpr float kLimit = 1 << 30;
    const auto index = [&](float coordinate) {
        const float scaled = std::min(kLimit, std::max(-kLimit, coordinate * inverseCellSize_));
        const auto truncated = static_cast<std::int32_t>(scaled);
        return scaled < static_cast<float>(truncated) ? truncated - 1 : truncated;
    };
    return {index(point.x), index(point.y), index(point.z)};
}

// Saturates far above any sensible per-item limit instead of overflowing.
inline std::int64_t UniformGrid::CellCount(const CellBox& box) {
    constexpr std::int64_t kSpanLimit = std::int64_t{1} << 20;
    const std::int64_t x = std::min(kSpanLimit, std::int64_t{box.max.x} - box.min.x + 1);
    const std::int64_t y = std::min(kSpanLimit, std::int64_t{box.max.y} - box.min.y + 1);
    const std::int64_t z = std::min(kSpanLimit, std::int64_t{box.max.z} - box.min.z + 1);
    return x * y * z;
}

template <class OnCell>
void UniformGrid::ForEachCoord(const CellBox& box, OnCell&& onCell) {
    for (std::int32_t z = box.min.z; z <= box.max.z; ++z) {
        for (std::int32_t y = box.min.y; y <= box.max.y; ++y) {
            for (std::int32_t x = box.min.x; x <= box.max.x; ++x) onCell(CellCoord{x, y, z});
        }
    }
}

template <class OnPair>
void UniformGrid::ForEachOverlappingPair(OnPair&& onPair) const {
    for (const Cell& cell : cells_) {
        for (std::uint32_t e = cell.head; e != kNone; e = entries_[e].next) {
            const std::uint32_t j = entries_[e].item;
            for (std::uint32_t f = entries_[e].next; f != kNone; f = entries_[f].next) {
                const std::uint32_t i = entries_[f].item;  // entered before j, so i < j
                if (!Overlaps(bounds_[i], bounds_[j])) continue;
                if (SharedCorner(cellBoxes_[i], cellBoxes_[j]) != cell.coord) continue;
                onPair(i, j);
            }
        }
    }
}

template <class OnItem>
void UniformGrid::ForEachOverlapping(const Aabb& box, OnItem&& onItem) const {
    const CellBox query = CellBoxOf(box);
    if (CellCount(query) > static_cast<std::int64_t>(bounds_.size())) {
        // Cheaper to look at every item than at every cell.
        for (std::uint32_t item = 0; item < bounds_.size(); ++item) {
            if (IsGridded(item) && Overlaps(bounds_[item], box)) onItem(item);
        }
        return;
    }
    ForEachCoord(query, [&](const CellCoord& coord) {
        const std::uint32_t cell = Find(coord);
        if (cell == kNone) return;
        ForEachInCell(cells_[cell], [&](std::uint32_t item) {
            if (Overlaps(bounds_[item], box) && SharedCorner(query, cellBoxes_[item]) == coord) {
                onItem(item);
            }
        });
    });
}

template <class OnItem, class AfterCell>
void UniformGrid::WalkRay(const Ray& ray, float maxDistance, OnItem&& onItem,
                          AfterCell&& afterCell) const {
    float distance = 0.0f;
    float exit = 0.0f;
    if (cells_.empty() || !ClipRayToAabb(ray, griddedBounds_, maxDistance, distance, exit)) {
        return;
    }
    const CellCoord start = CellOf(ray.origin + ray.direction * distance);
    const CellCoord end = CellOf(ray.origin + ray.direction * exit);
    std::array<WalkAxis, 3> axes;
    const std::array<std::int32_t, 3> startCell = {start.x, start.y, start.z};
    for (int k = 0; k < 3; ++k) {
        axes[k] =
            StartWalkAxis(ray.origin[k], ray.direction[k], 0.0f, cellSize_, startCell[k], distance);
    }
    // Rounding can never make the walk longer than the cells between its two ends, plus slack.
    std::int64_t stepsLeft = std::int64_t{4} + std::abs(std::int64_t{end.x} - start.x) +
                             std::abs(std::int64_t{end.y} - start.y) +
                             std::abs(std::int64_t{end.z} - start.z);
    while (stepsLeft-- > 0) {
        WalkAxis& crossing = FirstCrossing(axes);
        const float cellExit = std::min(crossing.nextCrossing, exit);
        const std::uint32_t cell = Find(CellCoord{axes[0].cell, axes[1].cell, axes[2].cell});
        if (cell != kNone) {
            ForEachInCell(cells_[cell], onItem);
            if (afterCell(cellExit)) return;
        }
        if (cellExit >= exit) return;
        crossing.cell += crossing.step;
        crossing.nextCrossing += crossing.crossingInterval;
    }
}

}  // namespace deepreef::physics

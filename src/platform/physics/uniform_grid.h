// The broadphase: a uniform grid of cubic cells over axis-aligned bounds.
//
// Cells are integer coordinates hashed into an open-addressing table, so the grid covers
// unbounded space and costs memory only where items are. Items that would span more than
// `maxCellsPerItem` cells (the seabed, a long wall) are set aside as oversize: the caller tests
// those against everything directly.
//
// Items are numbered by the caller (a collider's index) and stay in the grid until removed; moving
// one within the cells it already covers costs next to nothing, so a scene that moves a little
// each step does not pay for rebuilding the grid. Walks visit items in an order set by the calls
// made, never by memory addresses.
//
// Items can be marked as leads (the colliders with bodies) when pairs are wanted only with a lead
// in them: each cell chains its leads apart from the rest, so a crowd without a lead costs nothing
// to pair. Not thread-safe, walks included (they bring cached bounds up to date).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/aabb.h"
#include "platform/physics/grid_walk.h"
#include "platform/physics/index_set.h"
#include "platform/physics/ray.h"

namespace deepreef::physics {

class UniformGrid {
public:
    UniformGrid(float cellSize, int maxCellsPerItem);

    // Puts the item in the grid with these bounds, or moves it there. Storage grows to the
    // highest item and the busiest scene seen and is reused, so a settled scene allocates nothing.
    void Set(std::uint32_t item, const Aabb& bounds, bool lead);
    // Takes the item out; nothing happens when it is not in.
    void Remove(std::uint32_t item);
    void Clear();

    bool Contains(std::uint32_t item) const { return items_.Contains(item); }
    // For items in the grid:
    bool IsGridded(std::uint32_t item) const { return gridded_[item] != 0; }
    bool IsLead(std::uint32_t item) const { return lead_[item] != 0; }
    const Aabb& Bounds(std::uint32_t item) const { return bounds_[item]; }

    std::span<const std::uint32_t> Items() const { return items_.members(); }
    std::span<const std::uint32_t> Oversize() const { return oversize_.members(); }
    // The leads, gridded or not.
    std::span<const std::uint32_t> Leads() const { return leads_.members(); }

    // onPair(i, j), i < j, once for every two gridded items whose bounds overlap, at least one
    // of them a lead.
    template <class OnPair>
    void ForEachOverlappingPair(OnPair&& onPair) const;

    // onItem(i) once for every gridded item whose bounds overlap `box`.
    template <class OnItem>
    void ForEachOverlapping(const Aabb& box, OnItem&& onItem) const;
    // The same for the gridded leads only.
    template <class OnItem>
    void ForEachOverlappingLead(const Aabb& box, OnItem&& onItem) const;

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
        friend bool operator==(const CellBox&, const CellBox&) = default;
    };
    static constexpr std::uint32_t kNone = 0xffffffffu;
    // A cell's two chains: its leads and the rest.
    enum Chain : std::uint8_t { kLeads = 0, kOthers = 1 };
    struct Cell {
        CellCoord coord;
        std::array<std::uint32_t, 2> heads{kNone, kNone};  // each chain's first entry
        std::uint32_t entryCount = 0;
    };
    // One item in one cell: a link in the cell's chain and in the list of the item's entries.
    // Free entries are listed through `next`.
    struct Entry {
        std::uint32_t item = 0;
        std::uint32_t cell = 0;
        std::uint32_t previous = kNone;
        std::uint32_t next = kNone;
        std::uint32_t nextOfItem = kNone;
    };
    // Bounds that are worked out again only after the items they cover changed.
    struct CachedBounds {
        Aabb box;
        bool any = false;
        bool stale = false;
    };

    CellCoord CellOf(glm::vec3 point) const;
    CellBox CellBoxOf(const Aabb& box) const { return {CellOf(box.min), CellOf(box.max)}; }
    // Indices into cells_; Find gives kNone for a cell never used since the table was last
    // cleared.
    std::uint32_t FindOrInsert(const CellCoord& coord);
    std::uint32_t Find(const CellCoord& coord) const;
    void GrowTable();
    void Insert(std::uint32_t item);
    void Unlink(std::uint32_t item);
    void LinkEntry(std::uint32_t item, std::uint32_t cell, Chain chain);
    // Starts the cell table afresh once most of its cells have emptied.
    void DropEmptyCells();
    const Aabb* GriddedBounds() const;
    const Aabb* LeadBounds() const;
    template <class Members>
    void Refresh(CachedBounds& cached, const Members& members) const;

    template <class OnItem>
    void ForEachInChain(std::uint32_t head, OnItem&& onItem) const {
        for (std::uint32_t e = head; e != kNone; e = entries_[e].next) onItem(entries_[e].item);
    }
    template <class OnItem>
    void ForEachInCell(const Cell& cell, OnItem&& onItem) const {
        ForEachInChain(cell.heads[kLeads], onItem);
        ForEachInChain(cell.heads[kOthers], onItem);
    }
    // ForEachOverlapping over the given chains of the cells the box covers, or over `candidates`
    // directly when there are fewer of them than cells.
    template <class OnItem>
    void ForEachOverlappingIn(const Aabb& box, std::span<const Chain> chains,
                              std::span<const std::uint32_t> candidates, OnItem&& onItem) const;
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

    // By item:
    std::vector<Aabb> bounds_;
    std::vector<CellBox> cellBoxes_;
    std::vector<std::uint8_t> gridded_;
    std::vector<std::uint8_t> lead_;
    std::vector<std::uint32_t> firstEntry_;
    IndexSet items_;
    IndexSet oversize_;
    IndexSet leads_;
    mutable CachedBounds griddedBounds_;  // clips ray walks
    mutable CachedBounds leadBounds_;     // of the gridded leads

    // Cells in first-use order, found through an open-addressing table of indices into them.
    std::vector<Cell> cells_;
    std::vector<std::uint32_t> slots_;  // power-of-two size; cell index + 1, or 0 where free
    std::size_t occupiedCells_ = 0;
    std::vector<Entry> entries_;
    std::uint32_t freeEntries_ = kNone;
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

// From each gridded lead's cells: the leads after it and everything else, each pair in the lowest
// cell its two items share.
template <class OnPair>
void UniformGrid::ForEachOverlappingPair(OnPair&& onPair) const {
    for (const std::uint32_t lead : leads_.members()) {
        if (!IsGridded(lead)) continue;
        const Aabb& bounds = bounds_[lead];
        const CellBox& cells = cellBoxes_[lead];
        for (std::uint32_t e = firstEntry_[lead]; e != kNone; e = entries_[e].nextOfItem) {
            const Cell& cell = cells_[entries_[e].cell];
            const auto pair = [&](std::uint32_t other) {
                if (!Overlaps(bounds, bounds_[other])) return;
                if (SharedCorner(cells, cellBoxes_[other]) != cell.coord) return;
                onPair(std::min(lead, other), std::max(lead, other));
            };
            ForEachInChain(cell.heads[kLeads], [&](std::uint32_t other) {
                if (other > lead) pair(other);
            });
            ForEachInChain(cell.heads[kOthers], pair);
        }
    }
}

template <class OnItem>
void UniformGrid::ForEachOverlappingIn(const Aabb& box, std::span<const Chain> chains,
                                       std::span<const std::uint32_t> candidates,
                                       OnItem&& onItem) const {
    const CellBox query = CellBoxOf(box);
    if (CellCount(query) > static_cast<std::int64_t>(candidates.size())) {
        for (const std::uint32_t item : candidates) {
            if (IsGridded(item) && Overlaps(bounds_[item], box)) onItem(item);
        }
        return;
    }
    ForEachCoord(query, [&](const CellCoord& coord) {
        const std::uint32_t cell = Find(coord);
        if (cell == kNone) return;
        for (const Chain chain : chains) {
            ForEachInChain(cells_[cell].heads[chain], [&](std::uint32_t item) {
                if (Overlaps(bounds_[item], box) &&
                    SharedCorner(query, cellBoxes_[item]) == coord) {
                    onItem(item);
                }
            });
        }
    });
}

template <class OnItem>
void UniformGrid::ForEachOverlapping(const Aabb& box, OnItem&& onItem) const {
    static constexpr std::array<Chain, 2> kBothChains = {kLeads, kOthers};
    if (occupiedCells_ == 0) return;
    ForEachOverlappingIn(box, kBothChains, items_.members(), onItem);
}

template <class OnItem>
void UniformGrid::ForEachOverlappingLead(const Aabb& box, OnItem&& onItem) const {
    static constexpr std::array<Chain, 1> kLeadChain = {kLeads};
    const Aabb* leads = LeadBounds();
    if (leads == nullptr || !Overlaps(box, *leads)) return;
    ForEachOverlappingIn(box, kLeadChain, leads_.members(), onItem);
}

template <class OnItem, class AfterCell>
void UniformGrid::WalkRay(const Ray& ray, float maxDistance, OnItem&& onItem,
                          AfterCell&& afterCell) const {
    float distance = 0.0f;
    float exit = 0.0f;
    const Aabb* gridded = GriddedBounds();
    if (gridded == nullptr || !ClipRayToAabb(ray, *gridded, maxDistance, distance, exit)) return;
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

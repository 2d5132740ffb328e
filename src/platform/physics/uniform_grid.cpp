#include "platform/physics/uniform_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/loop/log.h"

namespace deepreef::physics {
namespace {

constexpr std::size_t kMinTableSize = 64;

std::uint32_t Hash(std::int32_t x, std::int32_t y, std::int32_t z) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(y) * 0x85EBCA77u;
    h ^= static_cast<std::uint32_t>(z) * 0xC2B2AE3Du;
    return h ^ (h >> 15);
}

}  // namespace

UniformGrid::UniformGrid(float cellSize, int maxCellsPerItem)
    : cellSize_(cellSize), maxCellsPerItem_(maxCellsPerItem) {
    if (!(cellSize_ > 0.0f) || !std::isfinite(cellSize_)) {
        Log::Error("physics: broadphase cell size " + std::to_string(cellSize) +
                   " is not a positive number; using 8");
        cellSize_ = 8.0f;
    }
    if (maxCellsPerItem_ < 1) {
        Log::Error("physics: broadphase limit of cells per collider must be at least 1; using 64");
        maxCellsPerItem_ = 64;
    }
    inverseCellSize_ = 1.0f / cellSize_;
}

void UniformGrid::Build(std::span<const Aabb> bounds) {
    const auto itemCount = static_cast<std::uint32_t>(bounds.size());
    bounds_.assign(bounds.begin(), bounds.end());
    cellBoxes_.resize(itemCount);
    gridded_.resize(itemCount);
    oversize_.clear();
    cells_.clear();
    entries_.clear();
    slots_.resize(std::max(kMinTableSize, slots_.size()));
    std::fill(slots_.begin(), slots_.end(), 0u);
    griddedBounds_ = {};

    bool anyGridded = false;
    for (std::uint32_t item = 0; item < itemCount; ++item) {
        const CellBox box = CellBoxOf(bounds[item]);
        cellBoxes_[item] = box;
        gridded_[item] = CellCount(box) <= maxCellsPerItem_;
        if (!gridded_[item]) {
            oversize_.push_back(item);
            continue;
        }
        griddedBounds_ = anyGridded ? Union(griddedBounds_, bounds[item]) : bounds[item];
        anyGridded = true;
        ForEachCoord(box, [&](const CellCoord& coord) {
            Cell& cell = cells_[FindOrInsert(coord, Hash(coord.x, coord.y, coord.z))];
            entries_.push_back({item, cell.head});
            cell.head = static_cast<std::uint32_t>(entries_.size() - 1);
        });
    }
}

std::uint32_t UniformGrid::FindOrInsert(const CellCoord& coord, std::uint32_t hash) {
    const auto mask = static_cast<std::uint32_t>(slots_.size() - 1);
    for (std::uint32_t slot = hash & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == 0) {
            const auto added = static_cast<std::uint32_t>(cells_.size());
            cells_.push_back({coord, kNone});
            slots_[slot] = added + 1;
            if (cells_.size() * 2 > slots_.size()) GrowTable();
            return added;
        }
        if (cells_[slots_[slot] - 1].coord == coord) return slots_[slot] - 1;
    }
}

// Keeps the table at most half full, so probe chains stay short.
void UniformGrid::GrowTable() {
    slots_.assign(slots_.size() * 2, 0u);
    const auto mask = static_cast<std::uint32_t>(slots_.size() - 1);
    for (std::uint32_t cell = 0; cell < cells_.size(); ++cell) {
        const CellCoord& coord = cells_[cell].coord;
        std::uint32_t slot = Hash(coord.x, coord.y, coord.z) & mask;
        while (slots_[slot] != 0) slot = (slot + 1) & mask;
        slots_[slot] = cell + 1;
    }
}

std::uint32_t UniformGrid::Find(const CellCoord& coord) const {
    if (slots_.empty()) return kNone;
    const auto mask = static_cast<std::uint32_t>(slots_.size() - 1);
    for (std::uint32_t slot = Hash(coord.x, coord.y, coord.z) & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == 0) return kNone;
        if (cells_[slots_[slot] - 1].coord == coord) return slots_[slot] - 1;
    }
}

}  // namespace deepreef::physics

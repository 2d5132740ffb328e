/*
 * Set turns an item's bounds into a box of cells and links one entry for each cell covered, or
 * lists the item as oversize when the box holds too many. An entry sits in two lists at once: the
 * doubly linked chain of its cell and the list of its item, which lets Unlink reach the item's
 * cells without a search. Links are indices, not pointers, so the vectors may reallocate. Changes
 * only mark the cached bounds stale, and the const queries work them out again. Unlink must run
 * while gridded_ and lead_ hold the old values, Insert after they hold the new.
 */
#include "platform/physics/uniform_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"

namespace deepreef::physics {
namespace {

// Room for a scene's worth of items, cells and cell entries up front, so that items moving into
// cells never used before, or taking numbers never used before, do not allocate; the table keeps
// twice as many slots as cells.
constexpr std::size_t kReservedItems = 4096;
constexpr std::size_t kReservedCells = 4096;
constexpr std::size_t kReservedEntries = 4 * kReservedCells;

// Unsigned arithmetic wraps, so negative coordinates are fine. The final shift folds high bits
// into the low ones that the slot mask keeps; without it, x = 0 and x = 8192 would start at the
// same slot of an 8192-slot table.
std::uint32_t Hash(std::int32_t x, std::int32_t y, std::int32_t z) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(y) * 0x85EBCA77u;
    h ^= static_cast<std::uint32_t>(z) * 0xC2B2AE3Du;
    return h ^ (h >> 15);
}

}  // namespace

UniformGrid::UniformGrid(float cellSize, int maxCellsPerItem)
    : cellSize_(cellSize), maxCellsPerItem_(maxCellsPerItem) {
    // Written as a negation so that NaN, which fails every comparison, is caught too.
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
    bounds_.reserve(kReservedItems);
    cellBoxes_.reserve(kReservedItems);
    gridded_.reserve(kReservedItems);
    lead_.reserve(kReservedItems);
    firstEntry_.reserve(kReservedItems);
    items_.Reserve(kReservedItems);
    oversize_.Reserve(kReservedItems);
    leads_.Reserve(kReservedItems);
    cells_.reserve(kReservedCells);
    entries_.reserve(kReservedEntries);
    // The size must stay a power of two, because probes wrap with size - 1 as a mask.
    slots_.assign(2 * kReservedCells, 0u);
}

void UniformGrid::Set(std::uint32_t item, const Aabb& bounds, bool lead) {
    const CellBox box = CellBoxOf(bounds);
    const bool gridded = CellCount(box) <= maxCellsPerItem_;
    if (Contains(item)) {
        // Even a move within the same cells can change the union of bounds, so this comes before
        // the early return.
        if (gridded_[item] != 0) griddedBounds_.stale = true;
        if (lead_[item] != 0) leadBounds_.stale = true;
        // With cells of 8, a move from 1-3 to 4-6 on an axis stays in cell 0 and keeps its links.
        // An oversize item has no links, so its cell box does not matter.
        const bool sameCells = gridded == (gridded_[item] != 0) && lead == (lead_[item] != 0) &&
                               (!gridded || box == cellBoxes_[item]);
        bounds_[item] = bounds;
        cellBoxes_[item] = box;
        if (sameCells) return;
        Unlink(item);
    } else if (item >= bounds_.size()) {
        bounds_.resize(item + 1);
        cellBoxes_.resize(item + 1);
        gridded_.resize(item + 1);
        lead_.resize(item + 1);
        firstEntry_.resize(item + 1);
    }
    // resize fills new elements with 0, which is a valid entry index, so the end marker must be in
    // place before LinkEntry copies it into nextOfItem.
    firstEntry_[item] = kNone;
    bounds_[item] = bounds;
    cellBoxes_[item] = box;
    gridded_[item] = gridded ? 1 : 0;
    lead_[item] = lead ? 1 : 0;
    // Must come before DropEmptyCells, which refiles only the members of items_.
    items_.Insert(item);
    Insert(item);
    DropEmptyCells();
}

void UniformGrid::Remove(std::uint32_t item) {
    if (!Contains(item)) return;
    Unlink(item);
    // Erased before DropEmptyCells, or a fresh start of the table would file the item again.
    items_.Erase(item);
    DropEmptyCells();
}

void UniformGrid::Clear() {
    items_.Clear();
    oversize_.Clear();
    leads_.Clear();
    cells_.clear();
    std::fill(slots_.begin(), slots_.end(), 0u);
    occupiedCells_ = 0;
    entries_.clear();
    freeEntries_ = kNone;
    griddedBounds_ = {};
    leadBounds_ = {};
}

// Files the item (whose fields are set) under its cells, or with the oversize ones.
void UniformGrid::Insert(std::uint32_t item) {
    if (lead_[item] != 0) {
        leads_.Insert(item);
        leadBounds_.stale = true;
    }
    if (gridded_[item] == 0) {
        oversize_.Insert(item);
        return;
    }
    griddedBounds_.stale = true;
    const Chain chain = lead_[item] != 0 ? kLeads : kOthers;
    ForEachCoord(cellBoxes_[item],
                 [&](const CellCoord& coord) { LinkEntry(item, FindOrInsert(coord), chain); });
}

void UniformGrid::LinkEntry(std::uint32_t item, std::uint32_t cellIndex, Chain chain) {
    std::uint32_t e = freeEntries_;
    // Reuses the most recently freed entry before growing the vector.
    if (e != kNone) {
        freeEntries_ = entries_[e].next;
    } else {
        e = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Cell& cell = cells_[cellIndex];
    const std::uint32_t head = cell.heads[chain];
    entries_[e] = {item, cellIndex, kNone, head, firstEntry_[item]};
    if (head != kNone) entries_[head].previous = e;
    cell.heads[chain] = e;
    firstEntry_[item] = e;
    if (cell.entryCount++ == 0) ++occupiedCells_;
}

// Takes the item off its cells (or out of the oversize ones) and out of the leads.
void UniformGrid::Unlink(std::uint32_t item) {
    const Chain chain = lead_[item] != 0 ? kLeads : kOthers;
    std::uint32_t e = firstEntry_[item];
    while (e != kNone) {
        Entry& entry = entries_[e];
        Cell& cell = cells_[entry.cell];
        // No previous entry means this one heads its chain, so the cell's head has to move on
        // instead.
        if (entry.previous != kNone) {
            entries_[entry.previous].next = entry.next;
        } else {
            cell.heads[chain] = entry.next;
        }
        if (entry.next != kNone) entries_[entry.next].previous = entry.previous;
        if (--cell.entryCount == 0) --occupiedCells_;
        const std::uint32_t following = entry.nextOfItem;
        // The free list reuses next, so this must wait until both neighbours have been joined
        // through it.
        entry.next = freeEntries_;
        freeEntries_ = e;
        e = following;
    }
    firstEntry_[item] = kNone;
    if (gridded_[item] != 0) griddedBounds_.stale = true;
    if (lead_[item] != 0) leadBounds_.stale = true;
    oversize_.Erase(item);
    leads_.Erase(item);
}

// Cells stay in the table when they empty, so that items moving back and forth reuse them; once
// most are empty the table starts afresh and every item is filed again.
void UniformGrid::DropEmptyCells() {
    constexpr std::size_t kKeptEmptyCells = 1024;
    // With 3000 occupied cells the table may hold 7024 before it is rebuilt. Afterwards only
    // occupied cells remain, so the next rebuild is a long way off.
    if (cells_.size() <= 2 * occupiedCells_ + kKeptEmptyCells) return;
    cells_.clear();
    std::fill(slots_.begin(), slots_.end(), 0u);
    occupiedCells_ = 0;
    entries_.clear();
    freeEntries_ = kNone;
    oversize_.Clear();
    leads_.Clear();
    for (const std::uint32_t item : items_.members()) {
        firstEntry_[item] = kNone;
        Insert(item);
    }
}

std::uint32_t UniformGrid::FindOrInsert(const CellCoord& coord) {
    const auto mask = static_cast<std::uint32_t>(slots_.size() - 1);
    for (std::uint32_t slot = Hash(coord.x, coord.y, coord.z) & mask;; slot = (slot + 1) & mask) {
        // A free slot ends the search. Single cells are never taken out of the table, so no gap
        // can cut a probe chain short.
        if (slots_[slot] == 0) {
            const auto added = static_cast<std::uint32_t>(cells_.size());
            cells_.push_back({coord});
            slots_[slot] = added + 1;
            // The 4097th cell doubles 8192 slots to 16384. The rebuild moves slots only, so the
            // index in added stays right.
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
    const auto mask = static_cast<std::uint32_t>(slots_.size() - 1);
    for (std::uint32_t slot = Hash(coord.x, coord.y, coord.z) & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == 0) return kNone;
        if (cells_[slots_[slot] - 1].coord == coord) return slots_[slot] - 1;
    }
}

template <class Members>
void UniformGrid::Refresh(CachedBounds& cached, const Members& members) const {
    if (!cached.stale) return;
    cached.any = false;
    for (const std::uint32_t item : members) {
        // The members include oversize items, which have no cells and would stretch the box for
        // nothing.
        if (gridded_[item] == 0) continue;
        cached.box = cached.any ? Union(cached.box, bounds_[item]) : bounds_[item];
        cached.any = true;
    }
    cached.stale = false;
}

const Aabb* UniformGrid::GriddedBounds() const {
    Refresh(griddedBounds_, items_.members());
    return griddedBounds_.any ? &griddedBounds_.box : nullptr;
}

const Aabb* UniformGrid::LeadBounds() const {
    Refresh(leadBounds_, leads_.members());
    return leadBounds_.any ? &leadBounds_.box : nullptr;
}

}  // namespace deepreef::physics

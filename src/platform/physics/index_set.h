// A set of small integer indices with constant-time insert, erase and membership, listed in a
// packed array (in an order set by the calls made, not by value). Storage grows to the highest
// index seen and is reused.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace deepreef::physics {

class IndexSet {
public:
    bool Contains(std::uint32_t index) const {
        return index < positions_.size() && positions_[index] != kAbsent;
    }

    void Insert(std::uint32_t index) {
        if (index >= positions_.size()) positions_.resize(index + 1, kAbsent);
        if (positions_[index] != kAbsent) return;
        positions_[index] = static_cast<std::uint32_t>(members_.size());
        members_.push_back(index);
    }

    // The last member takes the erased one's place.
    void Erase(std::uint32_t index) {
        if (!Contains(index)) return;
        const std::uint32_t position = positions_[index];
        const std::uint32_t last = members_.back();
        members_[position] = last;
        positions_[last] = position;
        members_.pop_back();
        positions_[index] = kAbsent;
    }

    // Room for indices below `count`, so that filling the set up to there does not allocate.
    void Reserve(std::size_t count) {
        members_.reserve(count);
        if (positions_.size() < count) positions_.resize(count, kAbsent);
    }

    void Clear() {
        for (const std::uint32_t index : members_) positions_[index] = kAbsent;
        members_.clear();
    }

    std::span<const std::uint32_t> members() const { return members_; }
    std::size_t size() const { return members_.size(); }
    bool empty() const { return members_.empty(); }

private:
    static constexpr std::uint32_t kAbsent = 0xffffffffu;
    std::vector<std::uint32_t> members_;
    std::vector<std::uint32_t> positions_;  // index -> place in members_, or kAbsent
};

}  // namespace deepreef::physics

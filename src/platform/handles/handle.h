// Generational handles. Anything that refers to a scene object or a component across frames holds
// a Handle; it reads as empty once its target is destroyed, so a stale reference can never reach
// freed memory or a newer object that reused the slot.
#pragma once

#include <cstdint>
#include <vector>

namespace deepreef {

struct Handle {
    std::uint32_t index = 0;
    std::uint32_t serial = 0;  // 0 = empty; serials are unique for the whole process

    bool empty() const { return serial == 0; }
    friend bool operator==(const Handle&, const Handle&) = default;
};

// The next handle serial. One counter serves every table of the process, so a handle never
// matches a later occupant of its slot, nor a slot of another runtime's table.
std::uint32_t NextHandleSerial();

// A table of live targets addressed by handles.
template <class T>
class SlotTable {
public:
    Handle Add(T* target) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({});
        }
        slots_[index] = {target, NextHandleSerial()};
        return {index, slots_[index].serial};
    }

    void Remove(Handle h) {
        if (Get(h) == nullptr) return;
        slots_[h.index] = {};
        free_.push_back(h.index);
    }

    [[nodiscard]] T* Get(Handle h) const {
        if (h.serial == 0 || h.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.index];
        return s.serial == h.serial ? s.target : nullptr;
    }

private:
    struct Slot {
        T* target = nullptr;
        std::uint32_t serial = 0;
    };

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace deepreef

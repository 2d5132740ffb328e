/*
 * Passes the start and end of a touch to the input state as a held virtual key.
 */
#include "platform/ui/touch_key_button.h"

#include "platform/handles/runtime_context.h"
#include "platform/input/input_state.h"

namespace deepreef {

const std::vector<std::pair<std::string, int>>* EnumNames<VirtualKey>::Get() {
    static const std::vector<std::pair<std::string, int>> names = [] {
        std::vector<std::pair<std::string, int>> list;
        // Relies on the keys running from 0 to Count - 1 without gaps.
        for (int k = 0; k < static_cast<int>(VirtualKey::Count); ++k) {
            list.emplace_back(VirtualKeyName(static_cast<VirtualKey>(k)), k);
        }
        return list;
    }();
    return &names;
}

void TouchKeyButton::Hold(bool held) {
    // Only changes go on, so being disabled after a normal release does not release the key twice.
    if (held == held_) return;
    held_ = held;
    context().Get<InputState>().HoldByTouch(key, held);
}

void TouchKeyButton::Reflect(TypeBuilder<TouchKeyButton>& t) {
    t.field("key", &TouchKeyButton::key);
}

}  // namespace deepreef

// An on-screen key: holds a virtual key of the touch-input layer (P pause, L next view,
// V camera switch, fire, ascend, descend) while a touch that went down on it lasts. A tap within
// one frame still reads as pressed, and held, for that frame.
#pragma once

#include "platform/input/input_state.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/pointer_handler.h"

namespace deepreef {

template <>
struct EnumNames<VirtualKey> {
    static const std::vector<std::pair<std::string, int>>* Get();
};

class TouchKeyButton : public PointerHandler {
public:
    VirtualKey key = VirtualKey::Fire;

    bool held() const { return held_; }

    void OnPointerDown(vec2 position) override { Hold(true); }
    void OnPointerUp(vec2 position, bool overSelf) override { Hold(false); }
    void OnDisable() override { Hold(false); }

    static void Reflect(TypeBuilder<TouchKeyButton>& t);

private:
    void Hold(bool held);

    bool held_ = false;
};

}  // namespace deepreef

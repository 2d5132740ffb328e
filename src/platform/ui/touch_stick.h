// An on-screen movement stick: a touch that goes down in the stick's rectangle sets the centre
// where it lands; dragging it `radius` canvas units away gives full deflection. The axes (x right,
// y up, length at most 1) go to the touch-input layer's stick while the touch lasts and back to
// 0 on release.
#pragma once

#include "platform/reflect/type_builder.h"
#include "platform/ui/pointer_handler.h"

namespace deepreef {

class TouchStick : public PointerHandler {
public:
    float radius = 80;

    bool held() const { return held_; }
    vec2 axes() const { return axes_; }
    // Where the touch went down (screen pixels): the centre to draw the stick around.
    vec2 centre() const { return centre_; }

    void OnPointerDown(vec2 position) override;
    void OnPointerMove(vec2 position, vec2 delta) override;
    void OnPointerUp(vec2 position, bool overSelf) override { Release(); }
    void OnDisable() override { Release(); }

    static void Reflect(TypeBuilder<TouchStick>& t);

private:
    void Release();

    bool held_ = false;
    vec2 centre_{0};
    vec2 axes_{0};
    float pixelRadius_ = 1;
};

}  // namespace deepreef

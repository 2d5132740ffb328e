// A box of water in the hunting scene, given by the BoxCollider on its object. Each frame it
// checks whether the viewer's camera is inside: on entering it stores 1 under `storeKey`, on
// leaving 0. It starts with the viewer outside, without writing.
#pragma once

#include <string>

#include "platform/reflect/type_builder.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"

namespace deepreef {

class WaterVolume : public Component {
public:
    Ref<Camera> viewer;  // the diver's view; empty: the active camera
    std::string storeKey = "CheckWater";

    bool viewerInside() const { return inside_; }

    void OnStart() override;
    void OnLateUpdate() override;
    static void Reflect(TypeBuilder<WaterVolume>& t);

private:
    bool inside_ = false;
};

}  // namespace deepreef

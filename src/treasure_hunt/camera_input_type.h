// The steering style that goes with the shown camera: the diver's swimming controller uses
// third-person steering while CameraManager.currentCameraInput is ThirdPersonCamera.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/reflect/type_builder.h"

namespace deepreef {

enum class CameraInputType : int { FirstPersonCamera = 0, ThirdPersonCamera = 1 };

template <>
struct EnumNames<CameraInputType> {
    static const std::vector<std::pair<std::string, int>>* Get() {
        static const std::vector<std::pair<std::string, int>> names = {{"FirstPersonCamera", 0},
                                                                       {"ThirdPersonCamera", 1}};
        return &names;
    }
};

}  // namespace deepreef

// MyScubaTank: an air-tank pickup. When the diver's collider enters its trigger it stores 1
// under "TankFull" and switches itself off; the controller refills the air on its next frame of
// play and clears the flag.
#pragma once

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class MyScubaTank : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace deepreef

// MyScubaTank: an air-tank pickup. When the diver's collider is in its trigger while a level is
// being played (PlayState.GameStart) it stores 1 under "TankFull" and switches itself off; the
// controller refills the air on its next frame of play and clears the flag. While play is stopped
// it is not picked up; a diver still in it when play runs again picks it up then.
#pragma once

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class MyScubaTank : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

private:
    void PickUp(const Collider& other);
};

}  // namespace deepreef

// FishAttack: a fish's chase of the diver. While the level is played (PlayState::GameStart), a
// collider tagged "Player" staying inside the fish's attack-range trigger starts the chase, and
// leaving it ends it; a contact with the diver ends it too (MyHeathDemage). While chasing, every
// played frame the fish faces the diver and closes in by `speed` units: a step per frame, not
// scaled by the frame time. The fish's swimming (AIMove) goes on in the same frames.
#pragma once

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class FishAttack : public Component {
public:
    bool Attack = false;
    ObjectRef MyPlayer;  // the diver whose presence in range started the chase
    float speed = 0;     // world units per frame

    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // The range handlers, given the other collider's object.
    void RangeStay(SceneObject& other);
    void RangeExit(const SceneObject& other);

    static void Reflect(TypeBuilder<FishAttack>& t);
};

}  // namespace deepreef

// NextPoint: one checkpoint of a level's route. When the diver's collider (tag "Player") enters
// its trigger it pays 50 coins, reveals the next checkpoint (or the chest) and switches itself
// off. It does not look at PlayState: a checkpoint pays even while paused or after a failure.
#pragma once

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class NextPoint : public Component {
public:
    ObjectRef NextEndPoint;  // the next checkpoint, or the chest

    static constexpr int kCoins = 50;

    void OnTriggerEnter(Collider& other) override;

    static void Reflect(TypeBuilder<NextPoint>& t);
};

}  // namespace deepreef

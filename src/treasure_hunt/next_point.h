// NextPoint: one checkpoint of a level's route. When the diver's collider (tag "Player") is in
// its trigger while a level is being played (PlayState.GameStart) it pays 50 coins, reveals the
// next checkpoint (or the chest) and switches itself off. While play is stopped (before Play,
// paused, after the end) it pays nothing; a diver still in it when play runs again collects it
// then.
#pragma once

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class NextPoint : public Component {
public:
    ObjectRef NextEndPoint;  // the next checkpoint, or the chest

    static constexpr int kCoins = 50;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

    static void Reflect(TypeBuilder<NextPoint>& t);

private:
    void Collect(const Collider& other);
};

}  // namespace deepreef

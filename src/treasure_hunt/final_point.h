// FinalPoint: the goal chest at the end of a level's route. When the diver's collider enters its
// trigger while a level is being played it pays 100 coins, unlocks the next level in the menu,
// stops play and the clock, ends the controller's run, opens its lid (its own animation player's
// clip), hides the play HUD and asks the live controller for the complete panel 3.5 seconds later.
// The chest stays where it is; a second entry finds play stopped and does nothing. Without a live
// controller (a chest outside its scene's controller) it does nothing at all.
#pragma once

#include "platform/animation/animation_player.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class FinalPoint : public Component {
public:
    Ref<AnimationPlayer> MyAnim;  // found on the chest's own object at start

    static constexpr int kCoins = 100;
    static constexpr float kClearDelay = 3.5f;

    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;

    static void Reflect(TypeBuilder<FinalPoint>& t);
};

}  // namespace deepreef

// A creature touching the diver during a treasure hunt. The creatures belong to the hunting
// module and report the touch here; what it does to the hunt belongs to the treasure-hunt
// controller, which sets the ending when it starts and clears it when it is destroyed (a clear by
// another owner leaves it in place). With no ending set, a report does nothing.
#pragma once

#include <functional>

namespace deepreef {

class Component;

// `ending` is given the delay, in seconds, after which the hunt is to be failed.
void SetCreatureTouchEnding(const Component& owner, std::function<void(float)> ending);
void ClearCreatureTouchEnding(const Component& owner);
// Ends the live treasure hunt as a creature's touch does.
void EndTreasureHuntByCreatureTouch(float failDelay);

}  // namespace deepreef

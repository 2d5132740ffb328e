#include "core/creature_touch.h"

#include <utility>

#include "core/owned_handler.h"

namespace deepreef {
namespace {

// Class-wide like the controllers' Instance fields: a handler whose owner is gone never runs.
OwnedHandler<float>& Ending() {
    static OwnedHandler<float> ending;
    return ending;
}

}  // namespace

void SetCreatureTouchEnding(const Component& owner, std::function<void(float)> ending) {
    Ending().Set(owner, std::move(ending));
}

void ClearCreatureTouchEnding(const Component& owner) {
    Ending().ClearIfOwnedBy(owner);
}

void EndTreasureHuntByCreatureTouch(float failDelay) {
    Ending().Run(failDelay);
}

}  // namespace deepreef

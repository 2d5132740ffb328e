/*
 * Registers four component types under names equal to their class names; the kit headers are
 * included because registering a template argument needs its full definition.
 */
#include "platform/kits/kit_types.h"

#include "platform/kits/first_person_shooter.h"
#include "platform/kits/swimmer_controller.h"
#include "platform/kits/underwater_effect.h"
#include "platform/kits/water_volume.h"

namespace deepreef {

void RegisterKitTypes(TypeRegistry& r) {
    r.Register<SwimmerController>("SwimmerController");
    r.Register<UnderwaterEffect>("UnderwaterEffect");
    r.Register<FirstPersonShooter>("FirstPersonShooter");
    r.Register<WaterVolume>("WaterVolume");
}

}  // namespace deepreef

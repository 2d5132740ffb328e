// Something a first-person weapon can hurt: a component on an object of the creature layer. Each
// pellet of a shot that hits the object calls OnWeaponHit once.
#pragma once

namespace deepreef {

class WeaponTarget {
public:
    virtual ~WeaponTarget() = default;
    virtual void OnWeaponHit(float damage) = 0;
};

}  // namespace deepreef

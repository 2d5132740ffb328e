// Registers the physics components (colliders and the rigid body) with the type registry.
#pragma once

namespace deepreef {

void RegisterPhysicsTypes();

}  // namespace deepreef

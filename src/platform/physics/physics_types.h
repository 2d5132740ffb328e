// Registers the physics components (colliders and the rigid body) with the type registry.
#pragma once

namespace deepreef {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace deepreef

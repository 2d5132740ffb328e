// Registers the gameplay kits (swimmer, underwater effect, first-person shooter, water volume)
// with the type registry.
#pragma once

namespace deepreef {

class TypeRegistry;

void RegisterKitTypes(TypeRegistry& types);

}  // namespace deepreef

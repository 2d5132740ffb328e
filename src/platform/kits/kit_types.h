// Registers the gameplay kits (swimmer, underwater effect, first-person shooter, water volume)
// with the type registry.
#pragma once

namespace deepreef {

void RegisterKitTypes();

}  // namespace deepreef

// The runtime's own component types (widgets, animation, sound, cameras and renderers, physics,
// the kits), registered into each runtime at its start.
#pragma once

namespace deepreef {

class TypeRegistry;

void RegisterPlatformTypes(TypeRegistry& types);

}  // namespace deepreef

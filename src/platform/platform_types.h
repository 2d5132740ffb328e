// Registers the runtime's own component types once (later calls do nothing).
#pragma once

namespace deepreef {

void RegisterPlatformTypes();

}  // namespace deepreef

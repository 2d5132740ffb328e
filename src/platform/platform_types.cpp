/*
 * Fills the shared type registry with the built-in component types in one fixed order, partly by
 * direct calls and partly through two helper functions.
 */
#include "platform/platform_types.h"

#include "platform/audio/audio_source.h"
#include "platform/device/device_script.h"
#include "platform/reflect/type_builder.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/service_script.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace deepreef {

void RegisterPlatformTypes() {
    static bool registered = false;
    if (registered) return;
    // Set before the work, so a call made from within a registration returns at once instead of
    // starting over.
    registered = true;
    TypeRegistry& r = TypeRegistry::Get();
    r.Register<Text>("Text");
    r.Register<Button>("Button");
    r.Register<Slider>("Slider");
    RegisterDeviceScript();
    RegisterServiceScript();
    r.Register<AudioSource>("AudioSource");
    r.Register<Camera>("Camera");
    r.Register<MeshRenderer>("MeshRenderer");
    r.Register<Light>("Light");
}

}  // namespace deepreef

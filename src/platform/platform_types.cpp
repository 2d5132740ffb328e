#include "platform/platform_types.h"

#include "platform/reflect/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace deepreef {

void RegisterPlatformTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    TypeRegistry& r = TypeRegistry::Get();
    r.Register<Text>("Text");
    r.Register<Button>("Button");
    r.Register<Slider>("Slider");
}

}  // namespace deepreef

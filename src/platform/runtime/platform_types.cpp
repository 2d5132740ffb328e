/*
 * Fills a type registry with the built-in component types, each under a text name, then passes the
 * same registry on to the physics and kit functions for theirs. The Runtime constructor calls it
 * before the game's own registrations run.
 */
#include "platform/runtime/platform_types.h"

#include "platform/animation/animation_player.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/kits/kit_types.h"
#include "platform/physics/physics_types.h"
#include "platform/reflect/type_builder.h"
#include "platform/render/camera.h"
#include "platform/render/glow_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/notice.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_key_button.h"
#include "platform/ui/touch_look_area.h"
#include "platform/ui/touch_stick.h"
#include "platform/ui/ui_group.h"

namespace deepreef {

void RegisterPlatformTypes(TypeRegistry& r) {
    // The name is a separate string, not derived from the class, so renaming a class leaves the
    // registered name as it was until the string is changed too.
    r.Register<Text>("Text");
    r.Register<Button>("Button");
    r.Register<Slider>("Slider");
    r.Register<Canvas>("Canvas");
    r.Register<RectTransform>("RectTransform");
    r.Register<Image>("Image");
    r.Register<UiGroup>("UiGroup");
    r.Register<Notice>("Notice");
    r.Register<TouchStick>("TouchStick");
    r.Register<TouchLookArea>("TouchLookArea");
    r.Register<TouchKeyButton>("TouchKeyButton");
    r.Register<Animator>("Animator");
    r.Register<AnimationPlayer>("AnimationPlayer");
    r.Register<AudioSource>("AudioSource");
    r.Register<Camera>("Camera");
    r.Register<MeshRenderer>("MeshRenderer");
    r.Register<GlowRenderer>("GlowRenderer");
    r.Register<Light>("Light");
    // These two groups keep their own lists, so a new physics or kit component is added there and
    // not above.
    RegisterPhysicsTypes(r);
    RegisterKitTypes(r);
}

}  // namespace deepreef

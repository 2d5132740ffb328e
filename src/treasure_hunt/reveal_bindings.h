// RevealBindings: fires its bindings each time its object comes into view in the scene (becomes
// active in the scene while the component is enabled), so that content can hang a sound on a
// panel appearing or a checkpoint being revealed. Put it on objects that start hidden: one
// active when the scene loads fires at once.
#pragma once

#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/control_binding.h"

namespace deepreef {

class RevealBindings : public Component {
public:
    std::vector<ControlBinding> onReveal;

    void OnEnable() override;

    static void Reflect(TypeBuilder<RevealBindings>& t);
};

}  // namespace deepreef

/*
 * Each enabling fires the bindings in list order; nothing here limits it to once.
 */
#include "treasure_hunt/reveal_bindings.h"

namespace deepreef {

void RevealBindings::Reflect(TypeBuilder<RevealBindings>& t) {
    t.field("onReveal", &RevealBindings::onReveal);
}

void RevealBindings::OnEnable() {
    for (const ControlBinding& binding : onReveal) binding.Fire();
}

}  // namespace deepreef

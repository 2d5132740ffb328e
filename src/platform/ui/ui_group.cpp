/*
 * Registers the group's opacity and blink values for reflection under their field names.
 */
#include "platform/ui/ui_group.h"

namespace deepreef {

void UiGroup::Reflect(TypeBuilder<UiGroup>& t) {
    t.field("alpha", &UiGroup::alpha);
    t.field("pulse", &UiGroup::pulse);
    t.field("pulseStrength", &UiGroup::pulseStrength);
}

}  // namespace deepreef

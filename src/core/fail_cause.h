// Why a level run failed, and the fail panel's line that says so. The level controller knows
// the road its run ended by (the clock ran out, the air ran out, a creature caught the diver)
// and has FailCauseText write that road's message, from content, into its label as the fail
// panel opens. A scene whose runs cannot end by a road leaves its message empty; should a run
// end by it all the same, the error is logged and the label keeps what it had.
#pragma once

#include <string>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace deepreef {

enum class FailCause { OutOfTime, OutOfAir, Caught };

class FailCauseText : public Component {
public:
    Ref<Text> label;
    std::string outOfTime;
    std::string outOfAir;
    std::string caught;

    void Show(FailCause cause);

    static void Reflect(TypeBuilder<FailCauseText>& t);
};

}  // namespace deepreef

// A binding of a control (a button press, a slider change) to an operation: the target object,
// the component type on it, the operation's name and, for operations that take one, the 32-bit
// integer argument fixed in the content.
#pragma once

#include <string>

#include "platform/handles/refs.h"
#include "platform/reflect/type_builder.h"

namespace deepreef {

struct ControlBinding {
    ObjectRef target;
    std::string component;
    std::string operation;
    int argument = 0;

    // Calls the operation (with `argument` when it takes one). A binding whose target is gone or
    // does not carry the component logs an error and does nothing.
    void Fire() const;
    // What is wrong with this binding among `types` ("" when nothing): a missing target, an
    // unknown component type or operation, or an argument given to an operation without one
    // (and the reverse).
    [[nodiscard]] std::string Problem(const TypeRegistry& types, bool argumentGiven) const;

    static void Reflect(RecordBuilder<ControlBinding>& r);
};

}  // namespace deepreef

/*
 * Resolves a control's target, component and operation at the moment it fires, and calls the
 * operation on the component found. The same lookups, made one at a time in Problem, give the text
 * for a failed call and for the check registered with the reflected record.
 */
#include "platform/scene/control_binding.h"

#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace deepreef {

void ControlBinding::Reflect(RecordBuilder<ControlBinding>& r) {
    r.name("ControlBinding");
    r.field("target", &ControlBinding::target);
    r.field("component", &ControlBinding::component);
    r.field("operation", &ControlBinding::operation);
    r.field("argument", &ControlBinding::argument);
    r.check(
        [](const void* record, const std::vector<std::string>& given, const TypeRegistry& types) {
            // The argument defaults to 0, so its value can't show whether the content set it; the
            // list of given field names can.
            bool argumentGiven = false;
            for (const std::string& g : given) argumentGiven = argumentGiven || g == "argument";
            return static_cast<const ControlBinding*>(record)->Problem(types, argumentGiven);
        });
}

void ControlBinding::Fire() const {
    SceneObject* o = target.get();
    const TypeRegistry& types = o != nullptr ? o->types() : Current<TypeRegistry>();
    const TypeInfo* type = types.Find(component);
    const OpInfo* op = type != nullptr ? type->FindOp(operation) : nullptr;
    Component* c = (o != nullptr && type != nullptr) ? o->GetComponent(*type) : nullptr;
    if (c == nullptr || op == nullptr) {
        // Passes the argument state that the operation's arity expects, so the message names the
        // failed lookup and not an argument mismatch.
        Log::Error("control binding " + component + "." + operation + ": " +
                   Problem(types, op != nullptr && op->arity == 1));
        return;
    }
    op->invoker->Call(*c, argument);
}

// Reports only the first problem met: type, operation, argument, then target and its component.
std::string ControlBinding::Problem(const TypeRegistry& types, bool argumentGiven) const {
    const TypeInfo* type = types.Find(component);
    if (type == nullptr) return "no component type \"" + component + "\"";
    const OpInfo* op = type->FindOp(operation);
    if (op == nullptr) return component + " has no operation \"" + operation + "\"";
    if (op->arity == 1 && !argumentGiven) return operation + " takes an integer argument";
    if (op->arity == 0 && argumentGiven) return operation + " takes no argument";
    SceneObject* o = target.get();
    if (o == nullptr) return "no target object";
    if (o->GetComponent(*type) == nullptr) return o->Path() + " has no " + component;
    return {};
}

}  // namespace deepreef

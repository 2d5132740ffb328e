#include "platform/loop/log.h"
#include "platform/reflect/type_builder.h"

namespace deepreef {

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (const auto& t : types_) {
        if (t->name == name) return t.get();
    }
    return nullptr;
}

TypeInfo& TypeRegistry::Add(std::string name) {
    assert(Find(name) == nullptr && "a component type is registered twice");
    types_.push_back(std::make_unique<TypeInfo>());
    types_.back()->name = std::move(name);
    return *types_.back();
}

}  // namespace deepreef

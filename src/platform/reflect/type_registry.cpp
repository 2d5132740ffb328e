/*
 * Keeps a runtime's type tables in registration order and finds them by scanning names or by a
 * hash lookup on the C++ type.
 */
#include "platform/reflect/type_builder.h"

namespace deepreef {

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (const auto& t : types_) {
        if (t->name == name) return t.get();
    }
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(const std::type_info& cppType) const {
    const auto it = byCppType_.find(cppType);
    return it != byCppType_.end() ? it->second : nullptr;
}

TypeInfo& TypeRegistry::Add(std::string name, const std::type_info& cppType) {
    assert(Find(name) == nullptr && "a component type is registered twice");
    types_.push_back(std::make_unique<TypeInfo>());
    types_.back()->name = std::move(name);
    // The table keeps its address when types_ grows, so this borrowed pointer stays valid.
    byCppType_[cppType] = types_.back().get();
    return *types_.back();
}

}  // namespace deepreef

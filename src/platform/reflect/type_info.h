// Per-type tables of fields and operations. Content, template copies, control bindings and
// delayed named calls all reach components through these tables, by the C++ names.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/field_type.h"

namespace deepreef {

class Component;
class TypeRegistry;

// Gives the address of one field inside an owner (a Component* for component types, the record
// itself for records).
struct FieldAccessor {
    virtual ~FieldAccessor() = default;
    virtual void* Address(void* owner) const = 0;
};

// A bound content must keep a number field within (on every axis of a vector); the loader
// refuses a value outside it.
enum class FieldBound { Any, NonNegative, Positive };

struct FieldInfo {
    std::string name;
    const FieldType* type;
    std::shared_ptr<const FieldAccessor> access;
    // A reference (or list of references) that content must fill: an empty one is a fault.
    bool required = false;
    FieldBound bound = FieldBound::Any;

    void* Address(void* owner) const { return access->Address(owner); }
    const void* Address(const void* owner) const {
        return access->Address(const_cast<void*>(owner));
    }
};

// An operation callable by name: no argument, or one 32-bit integer.
struct OpInvoker {
    virtual ~OpInvoker() = default;
    virtual void Call(Component& target, int argument) const = 0;
};

struct OpInfo {
    std::string name;
    int arity;  // 0 or 1
    std::shared_ptr<const OpInvoker> invoker;
};

// Which lifecycle callbacks a type overrides; only those types are enrolled for them.
struct CallbackSet {
    bool update = false;
    bool lateUpdate = false;
    bool physicsStep = false;
};

struct TypeInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::unique_ptr<Component> (*create)() = nullptr;  // null for abstract types
    bool (*isInstance)(const Component&) = nullptr;
    CallbackSet callbacks;

    [[nodiscard]] const FieldInfo* FindField(std::string_view fieldName) const;
    [[nodiscard]] const OpInfo* FindOp(std::string_view opName) const;
};

struct RecordInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    // Optional content check run once references are resolved: returns what is wrong with one
    // record ("" when nothing), given the field names the content wrote.
    std::string (*problem)(const void* record, const std::vector<std::string>& givenFields,
                           const TypeRegistry& types) = nullptr;
    [[nodiscard]] const FieldInfo* FindField(std::string_view fieldName) const;
};

}  // namespace deepreef

/*
 * Finds a field or operation in a type's or record's table by name, and gives a readable word for
 * each field kind. The lookups share one linear search and return null when nothing matches, so
 * callers must check the result.
 */
#include "platform/reflect/type_info.h"

namespace deepreef {
namespace {

// The first match wins, so a later entry with the same name is never found. The pointer leads into
// the vector itself and goes stale if the table grows.
template <class Table>
auto FindByName(const Table& table, std::string_view name) -> decltype(&table.front()) {
    for (const auto& entry : table) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    return FindByName(fields, fieldName);
}

const OpInfo* TypeInfo::FindOp(std::string_view opName) const {
    return FindByName(ops, opName);
}

const FieldInfo* RecordInfo::FindField(std::string_view fieldName) const {
    return FindByName(fields, fieldName);
}

std::string_view FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int:
            return "integer";
        case FieldKind::Float:
            return "number";
        case FieldKind::Bool:
            return "boolean";
        case FieldKind::Text:
            return "text";
        case FieldKind::Vec2:
            return "2-vector";
        case FieldKind::Vec3:
            return "3-vector";
        case FieldKind::Quat:
            return "rotation";
        case FieldKind::Color:
            return "colour";
        case FieldKind::Object:
            return "object reference";
        case FieldKind::Component:
            return "component reference";
        case FieldKind::Prefab:
            return "prefab reference";
        case FieldKind::Asset:
            return "asset name";
        case FieldKind::Record:
            return "record";
        case FieldKind::List:
            return "list";
    }
    // Reached when the value is none of the enumerators.
    return "value";
}

}  // namespace deepreef

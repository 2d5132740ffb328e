// Describes the C++ type of a reflected field so that content loading, template copies and run
// reports can read and write it generically.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace deepreef {

struct TypeInfo;
struct RecordInfo;

enum class FieldKind {
    Int,        // int (also enums, stored as their int value)
    Float,      // float
    Bool,       // bool
    Text,       // std::string
    Vec2,       // glm::vec2
    Vec3,       // glm::vec3
    Quat,       // glm::quat (written in content as Euler angles in degrees)
    Color,      // Color
    Object,     // ObjectRef
    Component,  // Ref<T>
    Prefab,     // PrefabRef
    Asset,      // AssetRef<T>: a named asset (audio clip, sprite)
    Record,     // a plain struct with its own field table
    List,       // std::vector of any of the above
};

[[nodiscard]] std::string_view FieldKindName(FieldKind kind);

struct ListOps {
    std::size_t (*size)(const void* list);
    void (*resize)(void* list, std::size_t n);
    void* (*at)(void* list, std::size_t i);
    const void* (*atConst)(const void* list, std::size_t i);
};

struct FieldType {
    FieldKind kind;
    // Copies a whole value (lists and records included) from src to dst of this type.
    void (*copy)(void* dst, const void* src);
    // Component: the C++ type of the referenced component (its table is found in the runtime's
    // TypeRegistry).
    const std::type_info* componentType = nullptr;
    // Record: the record's info.
    const RecordInfo* const* record = nullptr;
    // List: the element type and the list operations.
    const FieldType* element = nullptr;
    ListOps list{};
    // Asset: the asset family's name and a lookup that tells whether a name exists.
    const char* assetFamily = nullptr;
    bool (*assetExists)(std::string_view name) = nullptr;
    void (*setAssetName)(void* slot, const std::string& name) = nullptr;
    const std::string& (*assetName)(const void* slot) = nullptr;
    // Int fields of an enum type may be written by name in content.
    const std::vector<std::pair<std::string, int>>* enumNames = nullptr;
};

}  // namespace deepreef

// Registration of component and record types. Each component type T has
//     static void Reflect(TypeBuilder<T>& t);
// which lists its fields (in declaration order) and its public operations by their C++ names:
//     t.field("speed", &T::speed);
//     t.field("radius", &T::radius, FieldBound::Positive);   // content must give more than 0
//     t.op("PlayBtnFunction", &T::PlayBtnFunction);     // no argument
//     t.op("LevelModeBtn", &T::LevelModeBtn);           // one 32-bit integer
// and is registered once into each runtime's TypeRegistry at start-up: types.Register<T>("T").
// A plain record R held in a component's fields has static void Reflect(RecordBuilder<R>&).
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/handles/refs.h"
#include "platform/handles/runtime_context.h"
#include "platform/math/math.h"
#include "platform/reflect/asset_ref.h"
#include "platform/reflect/type_info.h"

namespace deepreef {

class Component;
class TypeRegistry;

// This general template gives null, meaning no names. An enum that content may write by name needs
// a specialisation, declared before a field of that enum is first described.
template <class E>
struct EnumNames {
    static const std::vector<std::pair<std::string, int>>* Get() { return nullptr; }
};

template <class R>
class RecordBuilder;

namespace reflect_detail {

template <class V>
struct IsVector : std::false_type {};
// Matches vectors with the default allocator; a vector with another allocator falls through to the
// static_assert in MakeFieldType.
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
    using Element = E;
};

template <class V>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class V>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type {
    using Target = T;
};

// A record is told from a component by the builder its Reflect accepts: a Reflect that takes
// TypeBuilder<R>& does not satisfy this concept.
template <class R>
concept Record = requires(RecordBuilder<R>& b) {
    R::Reflect(b);
};

// Assigns rather than constructs, so dst must already hold a live V.
template <class V>
void CopyValue(void* dst, const void* src) {
    *static_cast<V*>(dst) = *static_cast<const V*>(src);
}

template <class Owner, class V>
struct MemberAccessor final : FieldAccessor {
    explicit MemberAccessor(V Owner::*m) : member(m) {}
    void* Address(void* owner) const override {
        // A component's owner arrives as a void* made from a Component*, so it has to go back
        // through Component* before the downcast. Casting straight to Owner would give a wrong
        // address wherever Component is not at the start of Owner.
        if constexpr (std::is_base_of_v<Component, Owner>) {
            return &(static_cast<Owner*>(static_cast<Component*>(owner))->*member);
        } else {
            return &(static_cast<Owner*>(owner)->*member);
        }
    }
    V Owner::*member;
};

template <class R>
const RecordInfo* BuildRecord();

}  // namespace reflect_detail

// Declared ahead because it and MakeFieldType call each other: a list of lists of int needs a
// descriptor for the outer list, one for the inner list and one for int.
template <class V>
const FieldType* FieldTypeFor();

namespace reflect_detail {

template <class V>
FieldType MakeFieldType() {
    FieldType t{FieldKind::Int, &CopyValue<V>};
    if constexpr (std::is_same_v<V, int>) {
        t.kind = FieldKind::Int;
    } else if constexpr (std::is_enum_v<V>) {
        // The field is described as an Int, so its memory is handled as a whole int; a one-byte
        // enum would let a write spill into the members beside it.
        static_assert(sizeof(V) == sizeof(int), "reflected enums are stored as int");
        t.kind = FieldKind::Int;
        t.enumNames = EnumNames<V>::Get();
    } else if constexpr (std::is_same_v<V, float>) {
        t.kind = FieldKind::Float;
    } else if constexpr (std::is_same_v<V, bool>) {
        t.kind = FieldKind::Bool;
    } else if constexpr (std::is_same_v<V, std::string>) {
        t.kind = FieldKind::Text;
    } else if constexpr (std::is_same_v<V, glm::vec2>) {
        t.kind = FieldKind::Vec2;
    } else if constexpr (std::is_same_v<V, glm::vec3>) {
        t.kind = FieldKind::Vec3;
    } else if constexpr (std::is_same_v<V, glm::quat>) {
        t.kind = FieldKind::Quat;
    } else if constexpr (std::is_same_v<V, Color>) {
        t.kind = FieldKind::Color;
    } else if constexpr (std::is_same_v<V, ObjectRef>) {
        t.kind = FieldKind::Object;
    } else if constexpr (std::is_same_v<V, PrefabRef>) {
        t.kind = FieldKind::Prefab;
    } else if constexpr (IsRef<V>::value) {
        t.kind = FieldKind::Component;
        // Keeps the C++ type rather than a TypeInfo, because this descriptor is shared by the
        // whole process while each runtime has its own table for the target.
        t.componentType = &typeid(typename IsRef<V>::Target);
    } else if constexpr (IsAssetRef<V>::value) {
        using Target = typename IsAssetRef<V>::Target;
        t.kind = FieldKind::Asset;
        t.assetFamily = Target::kAssetFamily;
        // A family whose assets are costly to make may say whether one exists without making it.
        if constexpr (requires(std::string_view name) { Target::AssetExists(name); }) {
            t.assetExists = [](std::string_view name) { return Target::AssetExists(name); };
        } else {
            t.assetExists = [](std::string_view name) {
                return Target::FindAsset(name) != nullptr;
            };
        }
        // Goes through SetName so that the reference drops its cached lookup and the next get()
        // resolves the new name.
        t.setAssetName = [](void* slot, const std::string& name) {
            static_cast<V*>(slot)->SetName(name);
        };
        t.assetName = [](const void* slot) -> const std::string& {
            return static_cast<const V*>(slot)->name();
        };
    } else if constexpr (IsVector<V>::value) {
        using E = typename IsVector<V>::Element;
        t.kind = FieldKind::List;
        t.element = FieldTypeFor<E>();
        t.list.size = [](const void* l) { return static_cast<const V*>(l)->size(); };
        // Elements added by growing are value-initialised. A resize can move the storage, so
        // element addresses taken before it must be fetched again.
        t.list.resize = [](void* l, std::size_t n) { static_cast<V*>(l)->resize(n); };
        // There is no range check: i must be below size. Taking an element's address also means
        // that std::vector<bool> does not compile here.
        t.list.at = [](void* l, std::size_t i) -> void* { return &(*static_cast<V*>(l))[i]; };
        t.list.atConst = [](const void* l, std::size_t i) -> const void* {
            return &(*static_cast<const V*>(l))[i];
        };
    } else if constexpr (Record<V>) {
        // Static for two reasons: BuildRecord then runs once per record type, and the address kept
        // in t.record stays valid after this function returns.
        static const RecordInfo* info = BuildRecord<V>();
        t.kind = FieldKind::Record;
        t.record = &info;
    } else {
        // The condition depends on V, so it fires when an unsupported type is actually used and
        // not for the template itself.
        static_assert(sizeof(V) == 0, "this field type cannot be reflected");
    }
    return t;
}

}  // namespace reflect_detail

// Builds the descriptor on the first call for V and returns the same address from then on, so a
// FieldInfo or a list descriptor can hold the plain pointer without owning it.
template <class V>
const FieldType* FieldTypeFor() {
    static const FieldType type = reflect_detail::MakeFieldType<V>();
    return &type;
}

// Collects the fields of a component type or record type.
template <class Owner>
class FieldListBuilder {
public:
    explicit FieldListBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}

    // Base is the class that declares the member, which may be a base of Owner: &T::speed has the
    // type float Base::* when Base declares speed. The accessor is made for Base, not Owner, so
    // the entry still works when inherit copies it into a derived type's table.
    template <class V, class Base>
    void field(std::string name, V Base::*member, FieldBound bound = FieldBound::Any) {
        static_assert(std::is_base_of_v<Base, Owner>);
        fields_.push_back({std::move(name), FieldTypeFor<V>(),
                           std::make_shared<reflect_detail::MemberAccessor<Base, V>>(member)});
        fields_.back().bound = bound;
    }
    // A reference field that content must fill.
    template <class V, class Base>
    void required(std::string name, V Base::*member) {
        // field appends, so back() is the entry just made; its bound stays Any.
        field(std::move(name), member);
        fields_.back().required = true;
    }

private:
    std::vector<FieldInfo>& fields_;
};

template <class R>
class RecordBuilder : public FieldListBuilder<R> {
public:
    explicit RecordBuilder(RecordInfo& info) : FieldListBuilder<R>(info.fields), info_(info) {}
    void name(std::string n) { info_.name = std::move(n); }
    // Holds one function per record: a second call replaces the first.
    void check(std::string (*problem)(const void*, const std::vector<std::string>&,
                                      const TypeRegistry&)) {
        info_.problem = problem;
    }

private:
    RecordInfo& info_;
};

// Appends to a static table without clearing it, so a second call would list the fields twice. The
// static pointer in MakeFieldType keeps it to one call per record type.
template <class R>
const RecordInfo* reflect_detail::BuildRecord() {
    static RecordInfo info;
    RecordBuilder<R> builder(info);
    R::Reflect(builder);
    return &info;
}

namespace reflect_detail {

template <class T>
struct NoArgOp final : OpInvoker {
    explicit NoArgOp(void (T::*f)()) : fn(f) {}
    // The downcast is unchecked, so the target must really be a T. The integer is ignored, as the
    // operation takes none.
    void Call(Component& target, int) const override { (static_cast<T&>(target).*fn)(); }
    void (T::*fn)();
};

template <class T>
struct IntArgOp final : OpInvoker {
    explicit IntArgOp(void (T::*f)(int)) : fn(f) {}
    void Call(Component& target, int argument) const override {
        (static_cast<T&>(target).*fn)(argument);
    }
    void (T::*fn)(int);
};

// Tells an override by the type of the member pointer: when neither T nor a class between it and
// Component declares OnUpdate, &T::OnUpdate has the type void (Component::*)(), Base is deduced as
// Component and the result is false. An override in an intermediate base counts as true for T as
// well.
template <class T, class Base>
constexpr bool Overrides(void (Base::*)()) {
    return !std::is_same_v<Base, Component>;
}

}  // namespace reflect_detail

template <class T>
class TypeBuilder : public FieldListBuilder<T> {
public:
    TypeBuilder(TypeInfo& info, const TypeRegistry& registry)
        : FieldListBuilder<T>(info.fields), info_(info), registry_(registry) {}

    // The method's signature picks the overload and with it the arity: void() is stored with 0,
    // void(int) below with 1.
    template <class Base>
    void op(std::string name, void (Base::*fn)()) {
        info_.ops.push_back(
            {std::move(name), 0, std::make_shared<reflect_detail::NoArgOp<Base>>(fn)});
    }
    template <class Base>
    void op(std::string name, void (Base::*fn)(int)) {
        info_.ops.push_back(
            {std::move(name), 1, std::make_shared<reflect_detail::IntArgOp<Base>>(fn)});
    }
    // Takes over the fields and operations of an already registered base type.
    template <class Base>
    void inherit();

private:
    TypeInfo& info_;
    const TypeRegistry& registry_;
};

// The component types a runtime knows, by name and by C++ type. Each runtime fills its own at
// start-up, so two runtimes in one process share nothing.
class TypeRegistry {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // Adds the entry first, then fills it in, with Reflect last. A type that calls inherit<Base>()
    // in its Reflect therefore needs Base registered earlier.
    template <class T>
    const TypeInfo& Register(std::string name) {
        TypeInfo& info = Add(std::move(name), typeid(T));
        // An abstract type cannot be made, so its create stays null and must be tested before a
        // call.
        if constexpr (!std::is_abstract_v<T>) {
            info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        }
        // Also true for instances of types derived from T.
        info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        info.callbacks.update = reflect_detail::Overrides<T>(&T::OnUpdate);
        info.callbacks.lateUpdate = reflect_detail::Overrides<T>(&T::OnLateUpdate);
        info.callbacks.physicsStep = reflect_detail::Overrides<T>(&T::OnPhysicsStep);
        TypeBuilder<T> builder(info, *this);
        // Reflect is optional. One that T merely inherits takes TypeBuilder<Base>&, which this
        // builder does not match, so base fields reach T through inherit alone.
        if constexpr (requires { T::Reflect(builder); }) T::Reflect(builder);
        return info;
    }

    [[nodiscard]] const TypeInfo* Find(std::string_view name) const;
    [[nodiscard]] const TypeInfo* Find(const std::type_info& cppType) const;
    // The table of a type that must have been registered.
    template <class T>
    [[nodiscard]] const TypeInfo& Of() const {
        // Looks up exactly T: a registered type derived from T does not stand in for it.
        const TypeInfo* info = Find(typeid(T));
        assert(info != nullptr && "component type used before it was registered");
        return *info;
    }
    const std::vector<std::unique_ptr<TypeInfo>>& All() const { return types_; }

private:
    TypeInfo& Add(std::string name, const std::type_info& cppType);
    // Owns the tables. Each sits in its own allocation, so references from Register and the
    // pointers in byCppType_ survive growth of the vector.
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::type_index, const TypeInfo*> byCppType_;
};

// Appends copies at the point of the call, so calling it first puts the base's fields ahead of T's
// own. The copies share the base's accessors and invokers. Creation, the instance test and
// callbacks are not copied, since Register works them out for T itself.
template <class T>
template <class Base>
void TypeBuilder<T>::inherit() {
    static_assert(std::is_base_of_v<Base, T>);
    const TypeInfo& base = registry_.template Of<Base>();
    info_.fields.insert(info_.fields.end(), base.fields.begin(), base.fields.end());
    info_.ops.insert(info_.ops.end(), base.ops.begin(), base.ops.end());
}

// The current runtime's table of T.
template <class T>
[[nodiscard]] const TypeInfo& TypeOf() {
    return Current<TypeRegistry>().Of<T>();
}

}  // namespace deepreef

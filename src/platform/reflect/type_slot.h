// Where each registered C++ component type finds its reflection table.
#pragma once

namespace deepreef {

struct TypeInfo;

template <class T>
struct TypeSlot {
    static inline const TypeInfo* info = nullptr;
};

}  // namespace deepreef

// Where a component's delayed named calls go: the runtime's scheduler, which provides itself to
// the runtime context as this interface (the scheduler sits above the scene graph).
#pragma once

#include <string_view>

namespace deepreef {

class Component;

class DelayedCalls {
public:
    virtual ~DelayedCalls() = default;
    // Runs `target`'s operation `name` after `delay` seconds, then every `period` seconds when
    // `period` is given (a period of 0 or less is refused with an error).
    virtual void Invoke(const Component& target, std::string_view name, float delay) = 0;
    virtual void InvokeRepeating(const Component& target, std::string_view name, float delay,
                                 float period) = 0;
    virtual void Cancel(const Component& target, std::string_view name) = 0;
};

}  // namespace deepreef

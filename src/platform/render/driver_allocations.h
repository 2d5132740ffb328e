// The GL driver (EGL, Mesa and its rasteriser threads) makes allocations while it loads and
// starts that it keeps for the life of the process and never frees. In sanitizer builds the leak
// checker is told to look away while an object of this class lives; elsewhere it does nothing.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace deepreef {

class DriverAllocationsIgnored {
public:
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocationsIgnored() {
        __lsan_disable();
    }
    ~DriverAllocationsIgnored() {
        __lsan_enable();
    }
#else
    DriverAllocationsIgnored() = default;
#endif
    DriverAllocationsIgnored(const DriverAllocationsIgnored&) = delete;
    DriverAllocationsIgnored& operator=(const DriverAllocationsIgnored&) = delete;
};

}  // namespace deepreef

// The GL driver (EGL, Mesa and its rasteriser threads) makes allocations while it loads and
// starts that it keeps for the life of the process and never frees. In sanitizer builds the leak
// checker is told to look away while an object of this class lives; elsewhere it does nothing.
// Once the driver has started, the leak checker's exit pass is also skipped for the process: it
// stops every thread to scan their stacks, and the driver's threads make it crash there. Address
// and undefined-behaviour checks stay on.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace deepreef {

// Records that the GL driver has been loaded in this process.
void NoteDriverStarted();

class DriverAllocationsIgnored {
public:
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocationsIgnored() {
        NoteDriverStarted();
        __lsan_disable();
    }
    ~DriverAllocationsIgnored() {
        __lsan_enable();
    }
#else
    DriverAllocationsIgnored() {
        NoteDriverStarted();
    }
#endif
    DriverAllocationsIgnored(const DriverAllocationsIgnored&) = delete;
    DriverAllocationsIgnored& operator=(const DriverAllocationsIgnored&) = delete;
};

}  // namespace deepreef

// Heap allocations made by the calling thread. This test program replaces the global operator new
// to count them, so that a test can check what a stretch of frames allocates; other threads (the
// sound worker, the store's writer) keep their own counts.
#pragma once

#include <cstdint>

namespace deepreef::testing {

[[nodiscard]] std::uint64_t ThreadAllocations();

}  // namespace deepreef::testing

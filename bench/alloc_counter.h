// Heap allocations made by this process so far (the benchmark program replaces operator new).
#pragma once

#include <cstdint>

namespace deepreef::bench {

std::uint64_t AllocationCount();

}  // namespace deepreef::bench

// Heap allocations made by this process so far (the benchmark program replaces operator new).
#pragma once

#include <cstdint>

namespace deepreef::bench {

std::uint64_t AllocationCount();
// Of those made while telling them apart, the ones made for the GL driver (or its shader
// compiler): telling them apart reads the stack at each allocation, so it is for stretches that
// allocate little, such as drawing frames.
void TellDriverAllocationsApart(bool on);
std::uint64_t DriverAllocationCount();

}  // namespace deepreef::bench

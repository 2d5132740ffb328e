// The benchmark program: Google Benchmark's main plus a counting allocator, so benchmarks can
// report heap allocations per iteration (counter "allocs"), the GL driver's apart. Started with the
// first-load flag it is the child of a first-load measurement instead (first_load.h).
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <typeinfo>

#include "alloc_counter.h"
#include "first_load.h"

namespace {
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<std::uint64_t> g_driverAllocations{0};
std::atomic<bool> g_tellingDriverApart{false};

// The object file (program or shared library) holding `address`, by its load address.
const void* ObjectHolding(const void* address) {
    Dl_info info{};
    return dladdr(address, &info) != 0 ? info.dli_fbase : nullptr;
}

// Whether the stack of the allocation being made runs through a library other than this
// program, the C and C++ libraries and the benchmark library: the GL driver, or the compiler it
// runs for its shaders. (This program's copies of the C++ library's templates serve the driver
// too, so the first caller alone does not tell.)
bool MadeForTheDriver() {
    static const std::array<const void*, 4> kOurs = {
        ObjectHolding(reinterpret_cast<const void*>(&ObjectHolding)),
        ObjectHolding(reinterpret_cast<const void*>(&typeid(std::bad_alloc))),
        ObjectHolding(reinterpret_cast<const void*>(&std::malloc)),
        ObjectHolding(reinterpret_cast<const void*>(
            static_cast<std::size_t (*)()>(&benchmark::RunSpecifiedBenchmarks)))};
    constexpr int kDeepest = 64;
    std::array<void*, kDeepest> frames{};
    const int depth = backtrace(frames.data(), kDeepest);
    for (int f = 0; f < depth; ++f) {
        if (std::find(kOurs.begin(), kOurs.end(), ObjectHolding(frames[f])) == kOurs.end())
            return true;
    }
    return false;
}

void* CountedAllocation(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_tellingDriverApart.load(std::memory_order_relaxed) && MadeForTheDriver())
        g_driverAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

std::uint64_t deepreef::bench::AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

void deepreef::bench::TellDriverAllocationsApart(bool on) {
    g_tellingDriverApart.store(on);
}

std::uint64_t deepreef::bench::DriverAllocationCount() {
    return g_driverAllocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    if (void* p = CountedAllocation(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocation(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

int main(int argc, char** argv) {
    if (argc == 3 && argv[1] == deepreef::bench::kFirstLoadFlag) {
        return deepreef::bench::RunFirstLoadChild(argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

/*
 * Replaces the global allocation operators so that each allocating form goes through one function,
 * which raises a per-thread count and calls malloc, while the deletes hand the memory to free and
 * leave the count alone.
 */
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so reaching it from operator new never allocates or runs code first.
constinit thread_local std::uint64_t t_allocations = 0;

void* Allocate(std::size_t size) noexcept {
    ++t_allocations;
    // malloc(0) may return null, which operator new would take for exhausted memory, so one byte
    // is asked for.
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

std::uint64_t deepreef::testing::ThreadAllocations() {
    return t_allocations;
}

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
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

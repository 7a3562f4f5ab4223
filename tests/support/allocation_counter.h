#pragma once
// Counts heap allocations while CountAllocations is set, so that a test can
// show that a hot path allocates nothing. The header replaces the global
// operators new and delete of the program: include it in exactly one file of
// a test program.
#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> CountAllocations{false};
std::atomic<long> Allocations{0};
} // namespace

void *operator new(std::size_t size)
{
    if (CountAllocations.load(std::memory_order_relaxed))
        Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

#pragma once
// Counts every heap allocation of the test program that includes it, for tests that check a warm path
// allocates nothing. It replaces the global operator new and delete, so exactly one source of a test
// program may include it.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> g_Allocations{0};

void* operator new(std::size_t size) {
    ++g_Allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

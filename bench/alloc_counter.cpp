// SPDX-License-Identifier: MIT
// Counts heap allocations, so a benchmark can report how many one frame makes.
#include "alloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Replaces global new and delete with malloc and free, adding one to a counter shared by all
// threads on each new. The difference between two readings is what was allocated between them.
// While tracing, new also prints its call stack.
std::atomic<long long> g_allocations{0};
std::atomic<bool> g_trace{false};
thread_local bool t_inTrace = false;  // the stack walk may allocate itself once

void PrintStack() {
    if (t_inTrace) return;
    t_inTrace = true;
    void* frames[32];
    const int n = backtrace(frames, 32);
    static const char kRule[] = "--- allocation\n";
    (void)!write(STDERR_FILENO, kRule, sizeof kRule - 1);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    t_inTrace = false;
}
}  // namespace

long long AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

void TraceAllocations(bool on) {
    // Read from the environment once, on the first call; later changes have no effect.
    static const bool wanted = std::getenv("LIFTOFF_ALLOC_TRACE") != nullptr;
    g_trace.store(on && wanted, std::memory_order_relaxed);
}

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_trace.load(std::memory_order_relaxed)) PrintStack();
    // malloc(0) may return null, which would look like exhausted memory here.
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

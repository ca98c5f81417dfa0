// SPDX-License-Identifier: MIT
#pragma once
// A fixed ring of commands from one producer thread (the main loop) to one consumer thread (the
// audio callback). Neither side ever waits or allocates: a full ring refuses the push, which the
// producer counts, and an empty ring pops nothing.
#include <array>
#include <atomic>
#include <cstddef>

namespace platform::audio {

template <class T, size_t Capacity>
class CommandQueue {
    static_assert((Capacity & (Capacity - 1)) == 0, "Capacity: a power of two");

  public:
    // Producer only. False when the ring is full; the command is then dropped.
    bool Push(const T& item) {
        const size_t head = head_.load(std::memory_order_relaxed);
        if (head - tail_.load(std::memory_order_acquire) >= Capacity) return false;
        items_[head & (Capacity - 1)] = item;
        head_.store(head + 1, std::memory_order_release);
        return true;
    }
    // Consumer only. False when nothing is waiting.
    bool Pop(T& out) {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire)) return false;
        out = items_[tail & (Capacity - 1)];
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

  private:
    std::array<T, Capacity> items_{};
    // Counters only grow; their difference is the number waiting. Apart, so the two threads do
    // not share a cache line.
    alignas(64) std::atomic<size_t> head_{0};
    alignas(64) std::atomic<size_t> tail_{0};
};

}  // namespace platform::audio

// SPDX-License-Identifier: MIT
#pragma once
// Timed routines as C++20 coroutines: `co_await WaitSeconds{1}` inside a Routine.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>  // the browser build's C++ library, before C++20's header
#endif
#include <cstdint>
#include <exception>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

#if __has_include(<coroutine>)
namespace coro = std;
#else
namespace coro = std::experimental;
#endif

// Describes what a suspended routine waits for, and is the link between a coroutine and its host.
// A co_await on a WaitAwaiter stores one in the routine's promise, then RoutineHost reads it there
// to decide when to resume. A Routine owns its coroutine frame until Release hands it to the host,
// which then destroys it on completion, Stop or Clear.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds } kind = Kind::NextFrame;
    float seconds = 0;
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Holds the body back until the host's first resume, so creating a Routine runs none of
        // its statements.
        coro::suspend_always initial_suspend() noexcept { return {}; }
        // Keeps the frame after the body ends, so that the host can still ask done() and destroy
        // it itself.
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(coro::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    // Leaves this Routine empty, so its destructor does not destroy the frame the host now owns.
    coro::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

  private:
    coro::coroutine_handle<promise_type> handle_;
};

struct WaitAwaiter {
    RoutineWait wait;
    // Suspends even for a wait of zero seconds, so the routine goes on in a later Update at the
    // earliest.
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) noexcept {
        h.promise().wait = wait;
    }
    void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() {
    return {{RoutineWait::Kind::NextFrame, 0}};
}
inline WaitAwaiter WaitSeconds(float s) {
    return {{RoutineWait::Kind::GameSeconds, s}};
}
inline WaitAwaiter WaitSecondsRealtime(float s) {
    return {{RoutineWait::Kind::RealSeconds, s}};
}

using RoutineId = uint64_t;

// Runs routines between frames, after tweens. A routine first runs at Start.
class RoutineHost {
  public:
    ~RoutineHost() { Clear(); }
    RoutineId Start(Routine routine);
    void Stop(RoutineId id);
    bool IsRunning(RoutineId id) const { return running_.count(id) != 0; }
    void Update(float gameDt, float realDt);
    void Clear();
    size_t Count() const { return running_.size(); }

  private:
    struct Entry {
        coro::coroutine_handle<Routine::promise_type> handle;
        // Seconds left of the current wait; not used for NextFrame.
        float remaining = 0;
    };
    void Step(RoutineId id);
    std::unordered_map<RoutineId, Entry> running_;
    // Ids in start order, kept because the unordered map has no order of its own.
    std::vector<RoutineId> order_;
    // Begins at 1 because Start returns 0 for an empty routine; Clear does not reset it, so old
    // ids are not reused.
    RoutineId next_ = 1;
};

}  // namespace platform

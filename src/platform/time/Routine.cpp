// SPDX-License-Identifier: MIT
#include "platform/time/Routine.h"

#include <algorithm>

namespace platform {

// Runs coroutines across frames: Start takes over a routine's handle, and Step resumes it until
// its next wait or its end. Update counts the waits down and calls Step on those that are due. An
// entry in running_ means the routine is live, while order_ keeps the start order and may hold
// ended ids until Update sweeps them.
RoutineId RoutineHost::Start(Routine routine) {
    auto h = routine.Release();
    if (!h) return 0;
    RoutineId id = next_++;
    running_[id] = Entry{h, 0};
    order_.push_back(id);
    // Runs the body up to its first wait before the caller has the id; a routine that ends here is
    // already gone from running_.
    Step(id);
    return id;
}

void RoutineHost::Stop(RoutineId id) {
    auto it = running_.find(id);
    if (it == running_.end()) return;
    it->second.handle.destroy();
    running_.erase(it);
}

void RoutineHost::Step(RoutineId id) {
    auto it = running_.find(id);
    if (it == running_.end()) return;
    auto h = it->second.handle;
    h.resume();
    // Resuming may also start other routines, and an insertion can rehash the map and invalidate
    // the earlier iterator.
    it = running_.find(id);  // the routine may have stopped itself
    if (it == running_.end()) return;
    if (h.done()) {
        h.destroy();
        running_.erase(it);
        return;
    }
    // Each wait starts from its full length, so overshoot is dropped: a 1 s wait at 0.4 s a frame
    // resumes on the third update, at -0.2.
    it->second.remaining = h.promise().wait.seconds;
}

void RoutineHost::Update(float gameDt, float realDt) {
    // Start order is run order; routines started now wait for the next update.
    const size_t n = order_.size();
    for (size_t i = 0; i < n && i < order_.size(); ++i) {  // a routine may clear the host
        const RoutineId id = order_[i];
        auto it = running_.find(id);
        if (it == running_.end()) continue;
        const RoutineWait& w = it->second.handle.promise().wait;
        if (w.kind == RoutineWait::Kind::GameSeconds) it->second.remaining -= gameDt;
        if (w.kind == RoutineWait::Kind::RealSeconds) it->second.remaining -= realDt;
        if (w.kind == RoutineWait::Kind::NextFrame || it->second.remaining <= 1e-6f) Step(id);
    }
    // Swept only after the loop, so the indexes above stay put while routines end.
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [this](RoutineId id) { return running_.count(id) == 0; }),
                 order_.end());
}

void RoutineHost::Clear() {
    for (auto& [id, e] : running_) e.handle.destroy();
    running_.clear();
    order_.clear();
}

}  // namespace platform

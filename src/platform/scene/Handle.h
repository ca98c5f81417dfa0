// SPDX-License-Identifier: MIT
#pragma once
// A pointer that knows when the engine has destroyed what it points at.
#include <cassert>
#include <memory>

#include "platform/core/Log.h"

namespace platform {

// Reached through -> or * on a handle whose object is gone, or that was never set: the caller
// should have asked first. Debug builds stop here; release builds say so and go on.
inline void ReportGoneHandle() {
    Log::Error("Handle: -> or * used on an object that is gone (destroyed, or never set)");
    assert(!"Handle: -> or * used on an object that is gone");
}

// Objects and components carry a life token; handles watch it.
class LifeToken {
  public:
    LifeToken() : token_(std::make_shared<char>(0)) {}
    LifeToken(const LifeToken&) : token_(std::make_shared<char>(0)) {}
    LifeToken& operator=(const LifeToken&) { return *this; }
    std::weak_ptr<char> Watch() const { return token_; }

  private:
    std::shared_ptr<char> token_;
};

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) : ptr_(p) {
        if (p != nullptr) life_ = p->Life().Watch();
    }
    T* get() const { return (ptr_ != nullptr && !life_.expired()) ? ptr_ : nullptr; }
    // Only for a handle known to be alive: use get() or bool to ask.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    void reset() { *this = Handle(); }

  private:
    T* Checked() const {
        T* p = get();
        if (p == nullptr) ReportGoneHandle();
        return p;
    }
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace platform

#pragma once
// A pointer that knows when the engine has destroyed what it points at.
#include <memory>

namespace platform {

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
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    void reset() { *this = Handle(); }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace platform

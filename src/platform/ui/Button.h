// SPDX-License-Identifier: MIT
#pragma once
// A control that runs its press handlers when a press lands on it (or on a widget inside it).
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {

class Button : public Component {
  public:
    using Handler = std::function<void()>;
    using ListenerId = uint64_t;

    bool interactable = true;
    void Configure(const nlohmann::json& v) override;

    // Handlers run in the order they were added. The id removes exactly that handler.
    ListenerId AddListener(Handler fn);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners();
    size_t listenerCount() const { return listeners_.size(); }

    // Runs the handlers, whether or not the button is interactable (input checks that first).
    // A handler may add or remove handlers; the press runs the ones present when it began.
    void Press();
    // What a press on the screen does: nothing unless the button is enabled and interactable.
    bool CanPress() const { return enabled && interactable; }
    // Runs first on every press of any button (the game's click sound); null: none.
    static void SetPressHook(void (*hook)()) { pressHook_ = hook; }

  private:
    struct Listener {
        ListenerId id;
        Handler fn;
    };
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
    static inline void (*pressHook_)() = nullptr;
};

}  // namespace platform

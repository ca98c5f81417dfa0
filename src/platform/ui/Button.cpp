// SPDX-License-Identifier: MIT
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/core/JsonRead.h"

namespace platform {

void Button::Configure(const nlohmann::json& v) {
    interactable = platform::JsonRead(v, "interactable", interactable);
}

Button::ListenerId Button::AddListener(Handler fn) {
    ListenerId id = nextId_++;
    listeners_.push_back({id, std::move(fn)});
    return id;
}

void Button::RemoveListener(ListenerId id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const Listener& l) { return l.id == id; }),
                     listeners_.end());
}

void Button::RemoveAllListeners() {
    listeners_.clear();
}

void Button::Press() {
    if (pressHook_ != nullptr) pressHook_();
    // A handler may close the window and so change the list: run from a copy.
    std::vector<Listener> running = listeners_;
    for (const Listener& l : running)
        if (l.fn) l.fn();
}

}  // namespace platform

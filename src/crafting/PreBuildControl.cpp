// SPDX-License-Identifier: MIT
#include "crafting/PreBuildControl.h"

#include "platform/core/Log.h"

using platform::GameObject;

// Caches the marker's child objects on first use and shows at most the one whose index equals the
// stage; the stage is not stored but read back from which child is active.
void PreBuildControl::Gather() {
    if (!transShow.empty()) return;
    for (size_t i = 0; i < gameObject()->childCount(); ++i)
        transShow.emplace_back(gameObject()->GetChild(i));
}

void PreBuildControl::SetView(int stage) {
    Gather();
    if (stage < 0 || stage >= static_cast<int>(transShow.size()))
        platform::Log::Error("PreBuildControl: no model for stage " + std::to_string(stage));
    // Runs even after the error above: no index matches such a stage, so every model is hidden.
    for (size_t i = 0; i < transShow.size(); ++i)
        if (GameObject* model = transShow[i].get()) model->SetActive(static_cast<int>(i) == stage);
}

int PreBuildControl::ShownStage() const {
    for (size_t i = 0; i < transShow.size(); ++i)
        if (const GameObject* model = transShow[i].get(); model != nullptr && model->activeSelf())
            return static_cast<int>(i);
    return -1;
}

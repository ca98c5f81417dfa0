// SPDX-License-Identifier: MIT
#pragma once
// The pre-build marker at the place of a function being built for the first time: one model
// per stage (0 a staked-out plot, 1 the frame going up, 2 nearly standing), one shown at once.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class PreBuildControl : public platform::Component {
  public:
    // The stage models, in child order ("stage 0", "stage 1", "stage 2").
    std::vector<platform::Handle<platform::GameObject>> transShow;

    void Awake() override { Gather(); }
    // Shows only the model of `stage`; a stage without a model shows none.
    void SetView(int stage);
    // The stage shown, or -1 when none is.
    int ShownStage() const;

  private:
    void Gather();
};

// SPDX-License-Identifier: MIT
#pragma once
// The interface's root: four layers, each drawn above the one before. There is one per run.
#include "foundation/core/Enums.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class UIRootTwoD : public platform::Component {
  public:
    static UIRootTwoD* Instance();

    platform::GameObject* normalCanvas = nullptr;
    platform::GameObject* modalCanvas = nullptr;
    platform::GameObject* tipCanvas = nullptr;
    platform::GameObject* systemCanvas = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Puts the window into the layer of its type, keeping its local position, rotation, scale.
    void SortWindow(platform::GameObject* winTransform, WindowType winType);
    platform::GameObject* LayerFor(WindowType winType) const;

  private:
    platform::GameObject* FindOrMakeLayer(const char* name, int sortingOrder);
};

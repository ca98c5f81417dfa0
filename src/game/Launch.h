// SPDX-License-Identifier: MIT
#pragma once
#include "foundation/core/Singleton.h"

// The single entry into the game's logic: settings at creation, the level at its start,
// the scheduler each frame and the background objects each physics step.
class Launch : public SceneSingleton<Launch> {
  public:
    static constexpr std::string_view kTypeName = "Launch";

    void Awake() override;  // the settings step; no duplicate check
    void Start() override { InitClient(); }
    void Update() override;
    void FixedUpdate() override;

    void InitClient();
    void InitLogic();
};

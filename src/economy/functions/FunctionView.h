// SPDX-License-Identifier: MIT
#pragma once
// One function standing in the world: its saved state, the model of its level, and the ring
// round which workers stand when they deliver or craft there.
#include <string>
#include <vector>

#include "foundation/core/Enums.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class OccupyControl;

class FunctionView : public platform::Component {
  public:
    static constexpr float kHouseRingRadius = 0.8f;
    static constexpr float kRingRadius = 0.38f;
    static constexpr float kInnerRingRadius = 0.4f;

    FunctionCdt functionCdt = FunctionCdt::Axe;
    platform::Handle<platform::GameObject> ObjectGo;
    platform::Handle<OccupyControl> occupyControl;
    platform::Handle<platform::GameObject> trans;
    std::string FUNCTIONSTATE;
    const std::string FUNCTIONSTATE_ = "FUNCTIONSTATE";
    FunctionState m_functionState = FunctionState::None;
    std::vector<platform::Handle<platform::GameObject>> GradeModel;  // levels 1 to 4

    FunctionState functionState() const { return m_functionState; }
    void SetFunctionState(FunctionState state);

    void OnStart(FunctionCdt cdt, platform::GameObject* object);
    int GetLv() const;
    void ShowLvModel(int lv);
    void SetView();
    void ChangeState(FunctionState state);
};

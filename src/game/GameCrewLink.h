// SPDX-License-Identifier: MIT
#pragma once
// The game's crew link: forwards every question of the lower layers to the roster and the
// scheduler, and the rocket's two windows to the installed screen (ScreenLink).
#include "foundation/core/CrewLink.h"

class GameCrewLink : public CrewLink {
  public:
    int EnabledWorkers() const override;
    int ReadyWorkers() const override;
    void BeginCraft(platform::Vec3 site) override;
    void TriggerCraft() override;
    int PlayerNum() const override;
    int FlyFriend(int num) override;
    void AllPlayerToWait() override;
    WorkThings workThings() const override;
    void ShowCon(const std::string& text) override;
    void OpenGameOver() override;
    void JudegToReGo() override;
    void ApplyPlayerSpeed(float speed) override;
    float InitSpeed() const override;
};

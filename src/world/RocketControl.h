#pragma once
// The escape rocket on the "Rocket" set piece. The background objects only keep the reference;
// the rocket's states, deliveries, crafting and launch come with the rocket's own work.
#include "foundation/core/Enums.h"
#include "platform/scene/Component.h"

class RocketControl : public platform::Component {
  public:
    // Filled in with the rocket: offers the rocket to build (state Lock, saved).
    void ShowThis() {}
    // Filled in with the rocket: a tap on it starts a build while it is offered.
    void BuildThis() {}
    // Filled in with the rocket: the first slot (wood, stone, ore) whose need is above 0, or None.
    PickCdt JudgeHaveMat() const { return PickCdt::None; }
    // Filled in with the rocket: the need of the slot JudgeHaveMat() names.
    int JudgeMatNum() const { return 0; }
    // Filled in with the rocket: num units of that kind were delivered (saved).
    void DecreaseMatNum(PickCdt pickCdt, int num) { (void)pickCdt, (void)num; }
    // Filled in with the rocket: a worker arrived; crafting starts once every need is met.
    void JudgeToCraft() {}
};

#pragma once
// The escape rocket on the "Rocket" set piece. The background objects only keep the reference;
// the rocket's states, deliveries, crafting and launch come with the rocket's own work.
#include "platform/scene/Component.h"

class RocketControl : public platform::Component {
  public:
    // Filled in with the rocket: offers the rocket to build (state Lock, saved).
    void ShowThis() {}
};

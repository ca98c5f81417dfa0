// SPDX-License-Identifier: MIT
#pragma once
// Runs timed routines for the game; it sits on the boot object and lives as long as the run.
#include "foundation/core/Singleton.h"
#include "platform/time/Routine.h"

class CoDelegator : public SceneSingleton<CoDelegator> {
  public:
    static constexpr std::string_view kTypeName = "CoDelegator";
    platform::RoutineId start(platform::Routine routine);
    void stop(platform::RoutineId id);
};

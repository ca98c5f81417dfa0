// SPDX-License-Identifier: MIT
#include "foundation/scene/CoDelegator.h"

// Passes routines to the engine's scheduler; the id that start returns is what stop takes.
platform::RoutineId CoDelegator::start(platform::Routine routine) {
    return platform::Engine::Get().routines().Start(std::move(routine));
}

void CoDelegator::stop(platform::RoutineId id) {
    platform::Engine::Get().routines().Stop(id);
}

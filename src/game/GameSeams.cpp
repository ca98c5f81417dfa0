// SPDX-License-Identifier: MIT
#include "game/GameSeams.h"

#include <memory>

#include "game/GameCrewLink.h"

void InstallGameSeams() {
    CrewLink::Install(std::make_unique<GameCrewLink>());
}

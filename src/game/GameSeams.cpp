// SPDX-License-Identifier: MIT
#include "game/GameSeams.h"

#include <memory>

#include "crafting/QueueCraftSite.h"
#include "game/GameCrewLink.h"
#include "game/GameLevelEffects.h"
#include "game/GameScreenLink.h"
#include "windows/LocalAdProvider.h"

// Gives the lower layers their working links; Boot calls it before instantiating the start scene,
// so objects that wake there already reach the game's implementations.
void InstallGameSeams() {
    CrewLink::Install(std::make_unique<GameCrewLink>());
    ScreenLink::Install(std::make_unique<GameScreenLink>());
    LevelEffects::Install(std::make_unique<GameLevelEffects>());
    CraftSite::Install(std::make_unique<QueueCraftSite>());
    AdNetworks::Install(std::make_unique<LocalAdNetworks>());
}

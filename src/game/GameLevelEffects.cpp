// SPDX-License-Identifier: MIT
#include "game/GameLevelEffects.h"

#include "crafting/TaskMgr.h"
#include "economy/functions/FunctionMgr.h"
#include "economy/functions/FunctionView.h"
#include "windows/GetWindow.h"
#include "workers/PlayerMgr.h"
#include "world/BackgroundMgr.h"
#include "world/CameraMgr.h"
#include "world/RocketControl.h"

// Turns level-up notices into calls on the managers and windows that show or act on them. The
// methods hold no state of their own: they pick a target by function, and functions without a
// special effect fall through silently.
void GameLevelEffects::FirstBuilt(FunctionCdt function) {
    if (function == FunctionCdt::Pickaxe) GetWindow::OpenThis(GetCdt::Pickaxe);
    if (function == FunctionCdt::Axe) GetWindow::OpenThis(GetCdt::Axe);
}

void GameLevelEffects::ShowLevel(FunctionCdt function) {
    // A function without a view is skipped, so a level-up needs nothing placed in the world.
    if (FunctionView* view = FunctionMgr::Instance().GetView(function)) view->SetView();
}

void GameLevelEffects::LevelUpEffect(FunctionCdt function) {
    switch (function) {
        case FunctionCdt::Tower:
            PlayerMgr::Instance().AddNewFriend();
            break;
        case FunctionCdt::Backpack:
            TaskMgr::Instance().GuideToUpgrade();
            break;
        case FunctionCdt::Smelter:
            TaskMgr::Instance().SetCanMetal(true);
            break;
        case FunctionCdt::Platform:
            // Every Platform level offers the escape rocket again.
            if (RocketControl* rocket = BackgroundMgr::Instance().rocketControl.get())
                rocket->ShowThis();
            break;
        default:
            break;
    }
}

void GameLevelEffects::GuideStep() {
    TaskMgr& task = TaskMgr::Instance();
    // Outside the guide the step is ignored, so the counter does not move once the guide is None.
    if (task.Guide() != GuideCdt::None) task.GuideNumAdd();
}

void GameLevelEffects::ChangeView(int level) {
    CameraMgr::Instance().ChangeView(level);
}

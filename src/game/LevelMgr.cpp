// SPDX-License-Identifier: MIT
#include "game/LevelMgr.h"

#include "ads/AdManager.h"
#include "crafting/TaskMgr.h"
#include "crafting/TipSumMgr.h"
#include "economy/BuildMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/UpgradeMgr.h"
#include "economy/functions/FunctionMgr.h"
#include "foundation/core/LocalSave.h"
#include "foundation/scene/TimeMgr.h"
#include "game/BattleMgr.h"
#include "platform/Engine.h"
#include "platform/nav/NavTileFile.h"
#include "windows/MainWindow.h"
#include "workers/PlayerMgr.h"
#include "world/BackgroundMgr.h"
#include "world/CameraMgr.h"
#include "world/CollectMgr.h"

void LevelMgr::Init() {
    GameLevel::Instance().Load();
    InitLv();
}

// Each manager may use every manager started before it: the stock exists before the
// catalogue applies levels, the camp fire before any worker is built.
void LevelMgr::InitLv() {
    CurrencyMgr::Instance().Init();
    TipSumMgr::Instance().Init();
    BackgroundMgr::Instance().Init();
    CollectMgr::Instance().Init();
    CameraMgr::Instance().Init();
    TaskMgr::Instance().Init();
    TimeMgr::Instance().Init();
    BattleMgr::Instance().Init();
    BuildMgr::Instance().Init();
    UpgradeMgr::Instance().Init();
    FunctionMgr::Instance().Init();
    // The ground is walkable once the set pieces, the fields and the sites stand. Its tile is
    // shipped baked (liftoff-navbake); a level that no longer matches it builds its own.
    platform::Engine& engine = platform::Engine::Get();
    engine.navigation().BuildFromScene(engine.scene(), platform::DefaultNavBuildSettings(),
                                       engine.resources().root() + "/" + platform::kBakedNavTile);
    PlayerMgr::Instance().Init();
    AdManager::Instance().LoadData();
    MainWindow::OpenThis();
    SetView();
}

void LevelMgr::SetView() {
    CollectMgr::Instance().SetView();
    BuildMgr::Instance().SetView();
    FunctionMgr::Instance().SetView();
}

// Not the reverse of the start: the catalogue and the skills stop before the battle manager.
void LevelMgr::Clear() {
    CurrencyMgr::Instance().Clear();
    TipSumMgr::Instance().Clear();
    BackgroundMgr::Instance().Clear();
    CollectMgr::Instance().Clear();
    CameraMgr::Instance().Clear();
    TaskMgr::Instance().Clear();
    TimeMgr::Instance().Clear();
    BuildMgr::Instance().Clear();
    UpgradeMgr::Instance().Clear();
    BattleMgr::Instance().Clear();
    FunctionMgr::Instance().Clear();
    PlayerMgr::Instance().Clear();
    platform::Engine::Get().navigation().Clear();
}

void LevelMgr::GoToWorld(int Lv) {
    Clear();
    SetGameLv(Lv);
    InitLv();
}

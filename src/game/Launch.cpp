// SPDX-License-Identifier: MIT
#include "game/Launch.h"

#include <clocale>
#include <locale>

#include "foundation/refdata/RefDataMgr.h"
#include "foundation/scene/CoDelegator.h"
#include "foundation/scene/ObjectPool.h"
#include "foundation/scene/Util.h"
#include "game/GameStateMgr.h"
#include "game/LevelMgr.h"
#include "game/SoundMgr.h"
#include "platform/core/Log.h"
#include "workers/PlayerMgr.h"
#include "world/BackgroundMgr.h"

using platform::Log;

// Applies process-wide settings when the object is created, then brings the level up from Start
// and passes frames on to PlayerMgr and physics steps to BackgroundMgr. InitLogic sets the loading
// state, the basic tables and the pool before LevelMgr starts the level's managers.
void Launch::Awake() {
    Log::Info(" Launch Awake Begin......");
    Log::Info(" QarnFrameWork Version:0.1.9");
    // Numbers read and written the same way whatever the machine's language.
    std::setlocale(LC_ALL, "C");
    // Streams created from here on take this locale; one constructed earlier keeps its own unless
    // imbued again.
    std::locale::global(std::locale::classic());
    platform::Screen::SetKeepAwake(true);
    platform::Screen::SetVSyncCount(0);
    Util::AddMissingComponent<CoDelegator>(gameObject());
    Util::AddMissingComponent<SoundMgr>(gameObject());
    gameObject()->dontDestroyOnLoad = true;
}

void Launch::InitClient() {
    InitLogic();
}

void Launch::InitLogic() {
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    RefDataMgr::Instance().InitBasic();
    ObjectPool::Instance().Init();
    LevelMgr::Instance().Init();
}

void Launch::Update() {
    PlayerMgr::Instance().OnUpdate();
}

void Launch::FixedUpdate() {
    BackgroundMgr::Instance().Updata();
}

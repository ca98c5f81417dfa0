// SPDX-License-Identifier: MIT
#pragma once
// A fresh process state and the game booted on `store`, its level started: how every benchmark
// of the whole game begins.
#include <memory>

#include "foundation/core/Singleton.h"
#include "game/GameApp.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"

inline void BootIsland(
    std::unique_ptr<platform::KeyValueStore> store = std::make_unique<platform::MemoryStore>(),
    bool slowPath = false) {
    SingletonRegistry::ResetAll();
    platform::Engine::Reset();
    platform::Engine::Get().scene().SetSlowPath(slowPath);
    platform::Log::SetStderr(false);
    GameApp::Boot(GameOptions{}, std::move(store));
    GameApp::Frame(1.0f / 60);  // the level starts on the first frame
}

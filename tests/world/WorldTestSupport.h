// SPDX-License-Identifier: MIT
#pragma once
// The island booted as a fresh install plays it, and restarts that keep the store.
#include <memory>

#include "game/GameApp.h"
#include "platform/Engine.h"
#include "platform/store/MemoryStore.h"
#include "support/TestSupport.h"
#include "world/CollectFControl.h"
#include "world/CollectMgr.h"

class IslandTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Boot(std::make_unique<platform::MemoryStore>());
    }
    static void Boot(std::unique_ptr<platform::KeyValueStore> store) {
        GameApp::Boot(GameOptions{}, std::move(store));
        RunFrames(1);
    }
    // The process ends and starts again on the saved values. Without `orderly` it is killed:
    // whatever its teardown would write is lost.
    static void Restart(bool orderly) {
        if (orderly) GameApp::Quit();
        auto kept = std::make_unique<platform::MemoryStore>();
        for (const auto& e : platform::Engine::Get().store().All()) kept->Write(e.key, e.value);
        ResetProcessState();
        Boot(std::move(kept));
    }
    static platform::KeyValueStore& Store() { return platform::Engine::Get().store(); }
    static CollectFControl& Field(CollectCdt kind) { return *CollectMgr::Instance().Field(kind); }
};

// SPDX-License-Identifier: MIT
#pragma once
// The level booted on a prepared save, with the crew standing in it, and the means to run it
// until something has happened.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/CurrencyMgr.h"
#include "foundation/core/Invariants.h"
#include "game/GameApp.h"
#include "platform/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/store/MemoryStore.h"
#include "support/TestSupport.h"
#include "workers/PlayerControl.h"
#include "workers/PlayerMgr.h"
#include "workers/PlayerWork.h"
#include "world/CollectFControl.h"
#include "world/CollectMgr.h"
#include "world/SmallItemControl.h"

// Saved values to prepare before the level starts.
struct SaveKeys {
    std::map<std::string, int> ints{};
    std::map<std::string, float> floats{};

    // Every small node of a field ("wood", "stone", ...) already picked in level 1.
    SaveKeys& SmallUsedUp(const std::string& kind) {
        for (int n = 0; n < 64; ++n) ints["ISUSE" + kind + std::to_string(n) + "1"] = 1;
        return *this;
    }
};

class CrewTest : public GameTest {
  protected:
    static constexpr const char* kWoodStorageLv = "BUILDLV1011";
    static constexpr const char* kAxeLv = "BUILDLV1001";
    static constexpr const char* kBackpackLv = "BUILDLV1061";

    // Boots the level on `keys` and runs its first frame, in which the crew is planned.
    static void Boot(const SaveKeys& keys = {}) {
        auto store = std::make_unique<platform::MemoryStore>();
        for (const auto& [key, value] : keys.ints) store->SetInt(key, value);
        for (const auto& [key, value] : keys.floats) store->SetFloat(key, value);
        GameApp::Boot(GameOptions{}, std::move(store));
        RunFrames(1);
    }
    // Runs frames until `done` holds, at most `maxFrames`; answers whether it came to hold.
    static bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            platform::Engine::Get().Frame(1.0f / 60.0f);
        }
        return done();
    }
    // Runs `frames` frames and answers every invariant broken after any of them.
    static std::vector<std::string> RunChecked(int frames) {
        std::vector<std::string> broken;
        for (int i = 0; i < frames && broken.empty(); ++i) {
            platform::Engine::Get().Frame(1.0f / 60.0f);
            broken = Invariants::Evaluate();
        }
        return broken;
    }
    static PlayerMgr& Roster() { return PlayerMgr::Instance(); }
    static PlayerControl& Body(int i) {
        return *Roster().playerControls.at(static_cast<size_t>(i));
    }
    static PlayerControl& Advert() { return *Roster().ADplayerControls.at(0); }
    static const MatNum& Stock(PickCdt m) { return *CurrencyMgr::Instance().GetMatNum(m); }
    static CollectFControl& Field(CollectCdt kind) { return *CollectMgr::Instance().Field(kind); }
    // Every small node of a field promised away, so only the big nodes are left to gather.
    static void TakeAllSmall(CollectCdt kind) {
        for (const auto& node : Field(kind).SmallItemControls) node->HaveTask = true;
    }
    // Plans every active worker again in the next frame, in storage mode.
    static void Replan() { Roster().AllPlayerToWait(); }
    static platform::KeyValueStore& Store() { return platform::Engine::Get().store(); }
};

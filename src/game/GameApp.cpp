// SPDX-License-Identifier: MIT
#include "game/GameApp.h"

#include <algorithm>
#include <cstdlib>

#include "crafting/CraftingComponents.h"
#include "economy/EconomyComponents.h"
#include "economy/functions/FunctionsComponents.h"
#include "foundation/FoundationComponents.h"
#include "game/GameSeams.h"
#include "game/Launch.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/resources/ComponentRegistry.h"
#include "windows/WindowsComponents.h"
#include "workers/WorkersComponents.h"
#include "world/BigItemControl.h"
#include "world/WorldComponents.h"

using platform::Engine;

void RegisterGameComponents() {
    platform::ComponentRegistry::Register<Launch>("Launch");
    RegisterFoundationComponents();
    RegisterEconomyComponents();
    RegisterFunctionsComponents();
    RegisterWorldComponents();
    RegisterWorkersComponents();
    RegisterCraftingComponents();
    RegisterWindowsComponents();
}

namespace {
// A process that leaves main without Quit still ends the game in order. Registered after the
// first frame, when the level has started and the game's managers exist, so it runs before
// their statics go: their objects' teardown saves find every manager and the store alive.
void QuitAtExit() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    std::atexit([] { GameApp::Quit(); });
}
}  // namespace

void GameApp::Boot(const GameOptions& options, std::unique_ptr<platform::KeyValueStore> store) {
    Engine& engine = Engine::Get();
    RegisterGameComponents();
    InstallGameSeams();
    if (!options.assetsDir.empty()) engine.resources().SetRoot(options.assetsDir);
    if (!options.refdataDir.empty()) engine.resources().SetOverride("refdata/", options.refdataDir);
    engine.SetStore(TimeAway::Keeping(std::move(store)));
    platform::Screen::SetSize(options.screenWidth, options.screenHeight);
    platform::Random::Seed(options.seed);

    const nlohmann::json* scene = engine.resources().LoadJson("scenes/Start");
    if (scene == nullptr || !scene->contains("objects") || !(*scene)["objects"].is_array()) {
        platform::Log::Error("Failed to load the start scene scenes/Start");
        return;
    }
    for (const auto& obj : (*scene)["objects"]) engine.resources().Instantiate(obj, nullptr);
    TimeAway::Instance().Begin(options.away, options.clock);
}

void GameApp::Frame(float dt) {
    // The moment this frame plays up to goes into the frame's own writes.
    TimeAway::Instance().BeforeFrame(std::max(0.0f, dt));
    Engine::Get().Frame(dt);
    QuitAtExit();
}

void GameApp::SaveForSuspend() {
    Engine::Get().scene().ForEach<BigItemControl>([](BigItemControl* node) { node->SaveTimer(); },
                                                  true);
    Engine::Get().store().EndFrame();
}

bool GameApp::CatchUp(int frames) {
    return TimeAway::Instance().CatchUp(frames);
}

void GameApp::Quit() {
    if (TimeAway::HasInstance()) TimeAway::Instance().AtQuit();
    Engine::Get().Shutdown();
}

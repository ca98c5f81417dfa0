// SPDX-License-Identifier: MIT
#pragma once
// The game booted as the player starts it, with its real window templates, and a restart
// that keeps the store.
#include <memory>
#include <string>

#include "game/GameApp.h"
#include "platform/Engine.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/UiQueries.h"
#include "support/TestSupport.h"
#include "windows/MainWindow.h"

class BootedGameTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Boot(std::make_unique<platform::MemoryStore>());
    }
    static void Boot(std::unique_ptr<platform::KeyValueStore> store) {
        GameApp::Boot(GameOptions{}, std::move(store));
        RunFrames(1);
    }
    // A new process on the saved values, as when the player comes back.
    static void Restart() {
        auto kept = std::make_unique<platform::MemoryStore>();
        for (const auto& e : platform::Engine::Get().store().All()) kept->Write(e.key, e.value);
        ResetProcessState();
        Boot(std::move(kept));
    }
    static platform::KeyValueStore& Store() { return platform::Engine::Get().store(); }
    static MainWindow& Main() { return *MainWindow::Instance(); }
    // Whether the object at a path under the main window is shown in the hierarchy.
    static bool Shown(const std::string& path) {
        auto shown = platform::ShownAt("Win_MainWindow/" + path);
        EXPECT_TRUE(shown.has_value()) << "no object at " << path;
        return shown.value_or(false);
    }
    static std::string TextOf(const std::string& path) {
        auto text = platform::TextAt("Win_MainWindow/" + path);
        EXPECT_TRUE(text.has_value()) << "no label at " << path;
        return text.value_or("");
    }
    // Frames of an exact binary fraction of a second, so timers land on whole frames.
    static constexpr float kStep = 1.0f / 32.0f;
    static void Run(float seconds) { RunSeconds(seconds, kStep); }
};

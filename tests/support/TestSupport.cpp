// SPDX-License-Identifier: MIT
#include "support/TestSupport.h"

#include <unistd.h>

#include <filesystem>

#include "ads/AdProvider.h"
#include "economy/LevelEffects.h"
#include "economy/functions/CraftSite.h"
#include "foundation/core/CrewLink.h"
#include "foundation/core/Singleton.h"
#include "foundation/windows/ScreenLink.h"
#include "game/GameSeams.h"
#include "platform/Engine.h"
#include "platform/store/SqliteStore.h"

// Gives tests a fresh process-wide state and helpers to advance the engine, read the log and load
// example saves. GameTest calls ResetProcessState before and after each test, so that singletons,
// engine, log history and seams do not carry over. The seams go in after the resets, and those set
// by InstallNullSeams last until the next reset.
void ResetProcessState() {
    SingletonRegistry::ResetAll();
    platform::Engine::Reset();
    platform::Log::ClearHistory();
    platform::Log::SetStderr(false);
    InstallTestSeams();
}

void InstallTestSeams() {
    InstallGameSeams();
}

void InstallNullSeams() {
    CrewLink::Install(nullptr);
    ScreenLink::Install(nullptr);
    LevelEffects::Install(nullptr);
    CraftSite::Install(nullptr);
    AdNetworks::Install(nullptr);
}

void GameTest::SetUp() {
    ResetProcessState();
}
void GameTest::TearDown() {
    ResetProcessState();
}

void GameTest::RunSeconds(float seconds, float dt) {
    // Adding 0.5 rounds to the nearest frame count: 1 second at a dt of 0.3 is 3.33 frames and
    // runs 3. dt must not be zero.
    int frames = static_cast<int>(seconds / dt + 0.5f);
    RunFrames(frames, dt);
}

void GameTest::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) platform::Engine::Get().Frame(dt);
}

std::vector<std::string> GameTest::Lines(platform::LogLevel level) {
    std::vector<std::string> out;
    for (const auto& l : platform::Log::History())
        if (l.level == level) out.push_back(l.text);
    return out;
}

// Matches the whole text of a line, not a part of it.
bool GameTest::Logged(platform::LogLevel level, const std::string& text) {
    for (const auto& l : platform::Log::History())
        if (l.level == level && l.text == text) return true;
    return false;
}

std::string GameTest::FixturePath(const std::string& name) {
#ifdef LIFTOFF_TEST_FIXTURES
    return std::string(LIFTOFF_TEST_FIXTURES) + "/" + name;
#else
    return name;
#endif
}

// The save is read from a copy, since opening a save may leave its journal tidied or its lock
// beside it, and other tests open the same example at the same time.
std::unique_ptr<platform::MemoryStore> GameTest::ExampleInMemory(const std::string& name) {
    namespace fs = std::filesystem;
    // The process id keeps test programs that run at the same time out of each other's folder.
    const fs::path dir =
        fs::temp_directory_path() / ("liftoff-example-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::copy_file(fs::path(FixturePath("../../examples")) / name, dir / "save.db",
                  fs::copy_options::overwrite_existing);
    auto memory = std::make_unique<platform::MemoryStore>();
    {
        // The inner scope ends the store's life before its folder is removed. When saved is null,
        // the result is an empty store.
        auto saved = platform::OpenSqliteStore((dir / "save.db").string());
        if (saved)
            for (const auto& e : saved->All()) memory->Write(e.key, e.value);
    }
    std::error_code ec;
    // The error_code form does not throw, so a failed cleanup does not fail the test.
    fs::remove_all(dir, ec);
    return memory;
}

// SPDX-License-Identifier: MIT
// The template loader on arbitrary bytes: whatever parses as JSON is built into the scene with
// every game component registered, woken and run for two frames, then torn down.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "foundation/core/Singleton.h"
#include "game/GameApp.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Log::SetStderr(false);
    nlohmann::json tmpl = nlohmann::json::parse(data, data + size, nullptr, false);
    if (tmpl.is_discarded()) return 0;
    SingletonRegistry::ResetAll();
    platform::Engine::Reset();
    RegisterGameComponents();
    platform::Engine::Get().resources().Instantiate(tmpl, nullptr);
    platform::Engine::Get().Frame(1.0f / 60.0f);
    platform::Engine::Get().Frame(1.0f / 60.0f);
    platform::Engine::Get().Shutdown();
    SingletonRegistry::ResetAll();
    platform::Engine::Reset();
    platform::Log::ClearHistory();
    return 0;
}

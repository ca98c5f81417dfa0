// SPDX-License-Identifier: MIT
#include "world/WorldRoot.h"

#include "platform/Engine.h"

// Looks the name up before creating, so later calls share the root made by the first.
platform::GameObject* WorldRoot(const std::string& name) {
    platform::Scene& scene = platform::Engine::Get().scene();
    if (platform::GameObject* found = scene.FindRoot(name)) return found;
    return scene.CreateObject(name);
}

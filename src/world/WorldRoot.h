// SPDX-License-Identifier: MIT
#pragma once
// The named scene root under which a world manager keeps its objects.
#include <string>

#include "platform/scene/GameObject.h"

// The root object called `name`, created empty when the scene has none yet.
platform::GameObject* WorldRoot(const std::string& name);

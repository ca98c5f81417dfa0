// SPDX-License-Identifier: MIT
#include "world/RotateProxy.h"

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/scene/Components.h"
#include "platform/scene/GameObject.h"

// Turns the object by speed times the frame's delta time, so the rate doesn't depend on frame
// length; without a "speed" entry the current value stays.
void RotateProxy::Configure(const nlohmann::json& values) {
    if (values.contains("speed")) speed = platform::JsonVec3(values["speed"], speed);
}

void RotateProxy::Update() {
    gameObject()->localEulerAngles += speed * platform::Time::deltaTime();
}

// SPDX-License-Identifier: MIT
#pragma once
// Sprites are entries of an atlas file: "Atlas/<pack>.json" holds {"sprites": {name: {...}}}.
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// The sprite's description, or null when the atlas or the sprite is missing.
const nlohmann::json* FindAtlasSprite(const std::string& pack, const std::string& name);

}  // namespace platform

// SPDX-License-Identifier: MIT
#include "platform/ui/Atlas.h"

#include "platform/Engine.h"

namespace platform {

// Looks the sprite up in the pack's loaded JSON and returns a pointer into that document, not a
// copy; an atlas or "sprites" value that is no object counts as missing.
const nlohmann::json* FindAtlasSprite(const std::string& pack, const std::string& name) {
    const nlohmann::json* atlas = Engine::Get().resources().LoadJson("Atlas/" + pack);
    if (atlas == nullptr || !atlas->is_object()) return nullptr;
    auto sprites = atlas->find("sprites");
    if (sprites == atlas->end() || !sprites->is_object()) return nullptr;
    auto it = sprites->find(name);
    return it == sprites->end() ? nullptr : &*it;
}

}  // namespace platform

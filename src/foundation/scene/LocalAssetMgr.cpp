// SPDX-License-Identifier: MIT
#include "foundation/scene/LocalAssetMgr.h"

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Atlas.h"

using platform::Log;

// Turns short resource names into paths and fetches them from the engine's resources. The JSON
// loaders differ only in path prefix and log text and share LoadOrLog, while sprites go through
// the atlas lookup and reference data is read as plain text. Failures are logged here, so callers
// only have to handle the empty result.
static platform::Resources& Res() {
    return platform::Engine::Get().resources();
}

static const nlohmann::json* LoadOrLog(const std::string& path, const std::string& failure) {
    const nlohmann::json* j = Res().LoadJson(path);
    if (j == nullptr) Log::Error(failure + path);
    return j;
}

// The callback runs before this returns, and also on failure, with an empty optional, so the
// caller learns of a missing table. An empty callback is skipped.
void LocalAssetMgr::Load_RefData(
    const std::string& name,
    const std::function<void(const std::optional<std::string>&)>& callback) {
    std::string path = "refdata/" + name;
    std::optional<std::string> text = Res().LoadText(path);
    if (!text) Log::Error("Failed Load_RefData from " + path);
    if (callback) callback(text);
}

const nlohmann::json* LocalAssetMgr::Load_UI(const std::string& name) {
    return LoadOrLog("ui/Win_" + name, "Failed UIPrb_Local from ");
}

const nlohmann::json* LocalAssetMgr::Load_UIPrefab(const std::string& name) {
    return LoadOrLog("ui/Prefab/" + name, "Failed Load_UIPrefab from ");
}

const nlohmann::json* LocalAssetMgr::Load_Prefab(const std::string& name) {
    return LoadOrLog("Prefab/" + name, "Failed Load_UIPrefab from ");
}

const nlohmann::json* LocalAssetMgr::Load_UISprite(const std::string& pack,
                                                   const std::string& name) {
    std::string path = "Atlas/" + pack + "/" + name;
    // The lookup takes pack and name separately; `path` only serves the log line, e.g.
    // "Atlas/UI/coin" for pack "UI" and name "coin".
    if (const nlohmann::json* sprite = platform::FindAtlasSprite(pack, name)) return sprite;
    Log::Error("Load_UISprite: sprite = " + path + ", failed!");
    return nullptr;
}

const nlohmann::json* LocalAssetMgr::Load_Material(const std::string& name) {
    return LoadOrLog("Prefab/Materials/" + name, "Failed Load_Material from ");
}

// SPDX-License-Identifier: MIT
#pragma once
// Resource names to paths, by kind. A missing resource logs its line and yields nothing.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "foundation/core/Singleton.h"

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
  public:
    // "refdata/" + name, as text, handed to the callback at once (nothing when missing).
    void Load_RefData(const std::string& name,
                      const std::function<void(const std::optional<std::string>&)>& callback);
    const nlohmann::json* Load_UI(const std::string& name);        // "ui/Win_" + name
    const nlohmann::json* Load_UIPrefab(const std::string& name);  // "ui/Prefab/" + name
    const nlohmann::json* Load_Prefab(const std::string& name);    // "Prefab/" + name
    // The sprite "Atlas/{pack}/{name}": an entry of the atlas file "Atlas/{pack}".
    const nlohmann::json* Load_UISprite(const std::string& pack, const std::string& name);
    const nlohmann::json* Load_Material(const std::string& name);  // "Prefab/Materials/" + name
};

// SPDX-License-Identifier: MIT
#pragma once
// Assets are data under one folder: texts (.txt), templates (.json), atlases, materials.
// A resource path like "Prefab/Building/functional building" names a file without extension.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/resources/AssetsLocation.h"

namespace platform {

class GameObject;

class Resources {
  public:
    void SetRoot(const std::string& dir) {
        root_ = dir;
        cache_.clear();
    }
    const std::string& root() const { return root_; }
    // Another folder for everything under one prefix, e.g. "refdata/".
    void SetOverride(const std::string& prefix, const std::string& dir);

    // A text resource (file "<path>.txt"); nothing when missing.
    std::optional<std::string> LoadText(const std::string& path);
    // A JSON resource (file "<path>.json"), parsed once and cached for the engine's lifetime
    // (callers keep the pointer); null when missing or broken.
    const nlohmann::json* LoadJson(const std::string& path);
    bool Exists(const std::string& path, const char* extension) const;

    // Builds a scene object tree from a template under `parent` (a root when null).
    // Components are made through the registry by their "type"; the tree wakes once built.
    GameObject* Instantiate(const nlohmann::json& tmpl, GameObject* parent);

  private:
    std::string FileFor(const std::string& path, const char* extension) const;
    GameObject* Build(const nlohmann::json& node, GameObject* parent);
    std::string root_ = DefaultAssetsDir();
    std::map<std::string, std::string> overrides_;
    std::map<std::string, std::unique_ptr<nlohmann::json>> cache_;  // by file, never shrinks
};

}  // namespace platform

// SPDX-License-Identifier: MIT
#pragma once
// Scene objects made from templates, recycled instead of destroyed.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "foundation/core/Singleton.h"
#include "platform/scene/GameObject.h"

class ObjectPool : public Singleton<ObjectPool> {
  public:
    std::map<std::string, std::vector<platform::Handle<platform::GameObject>>> poolDic;
    std::map<std::string, const nlohmann::json*> GODic;
    std::map<std::string, std::vector<platform::GameObject*>> allPoolDic;
    platform::GameObject* poolTrans = nullptr;

    void Init();
    // An instance of the template "Prefab/<path>/<name>" (or "Prefab/<name>" with no path),
    // named "<name>(Clone)", shown, under `parent`. Null when the template is missing.
    platform::GameObject* GetGO(const std::string& path, const std::string& name,
                                platform::GameObject* parent, bool isResetPos);
    platform::GameObject* Get(const std::string& path, const std::string& name,
                              platform::GameObject* parent, bool isResetPos) {
        return GetGO(path, name, parent, isResetPos);
    }
    platform::GameObject* Get(const std::string& path, const std::string& name, bool isResetPos) {
        return GetGO(path, name, poolTrans, isResetPos);
    }
    void Recycle(platform::GameObject* o, bool isResetParent);
};

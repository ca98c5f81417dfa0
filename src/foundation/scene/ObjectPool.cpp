// SPDX-License-Identifier: MIT
#include "foundation/scene/ObjectPool.h"

#include "foundation/scene/LocalAssetMgr.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"

using platform::GameObject;

// Hands out scene objects by template name and takes them back for reuse. GetGO first tries the
// idle list in `poolDic`, then builds from a template kept in `GODic`; Recycle hides an object and
// files it under its current name. Init creates the object that serves as default parent, so it
// has to run before the Get overload without a parent is of use.
void ObjectPool::Init() {
    poolTrans = platform::Engine::Get().scene().CreateObject("Pool");
}

GameObject* ObjectPool::GetGO(const std::string& path, const std::string& name, GameObject* parent,
                              bool isResetPos) {
    // Must match the name Recycle files under: "FxFly" is looked up as "FxFly(Clone)". An object
    // renamed while in use would land in another list and not be found here.
    const std::string instanceName = name + "(Clone)";
    GameObject* obj = nullptr;
    auto idle = poolDic.find(instanceName);
    if (idle != poolDic.end()) {
        auto& list = idle->second;
        while (!list.empty() && obj == nullptr) {
            obj = list.front().get();  // oldest first; skip any destroyed meanwhile
            list.erase(list.begin());
        }
        if (obj != nullptr) obj->SetParent(parent, true);
    }
    if (obj == nullptr) {
        auto cached = GODic.find(name);
        const nlohmann::json* tmpl = cached != GODic.end() ? cached->second : nullptr;
        if (tmpl == nullptr) {
            tmpl = LocalAssetMgr::Instance().Load_Prefab(path.empty() ? name : path + "/" + name);
            if (tmpl == nullptr) return nullptr;
            // Stored only after a successful load, so a missing template is looked up again on the
            // next request.
            GODic[name] = tmpl;
        }
        obj = platform::Engine::Get().resources().Instantiate(*tmpl, parent);
        if (obj == nullptr) {
            // Valid JSON that is not an object tree: nothing to build.
            platform::Log::Error("Failed Load_UIPrefab from Prefab/" +
                                 (path.empty() ? name : path + "/" + name));
            return nullptr;
        }
    }
    obj->name = instanceName;
    // Without the reset a reused object keeps the place and rotation of its last use, and the
    // caller must set them.
    if (isResetPos) {
        obj->localPosition = {};
        obj->localEulerAngles = {};
    }
    obj->SetActive(true);
    return obj;
}

void ObjectPool::Recycle(GameObject* o, bool isResetParent) {
    if (o == nullptr) return;
    // The list holds handles, so an object destroyed while idle reads as null in GetGO and is
    // skipped.
    poolDic[o->name].emplace_back(o);
    if (isResetParent) o->SetParent(poolTrans, true);
    o->SetActive(false);
}

// SPDX-License-Identifier: MIT
#include "world/CameraMgr.h"

#include "foundation/core/GameLevel.h"
#include "foundation/scene/ObjectPool.h"
#include "platform/core/Log.h"
#include "world/CollectMgr.h"
#include "world/WorldRoot.h"

using platform::Vec3;

void CameraMgr::Init() {
    F = WorldRoot(FName);
    level = GameLevel::Instance().GameLv();
    InitModel();
}

void CameraMgr::InitModel() {
    platform::GameObject* obj = ObjectPool::Instance().GetGO(FName, "Main Camera", F.get(), false);
    transCamera = obj;
    camera = obj != nullptr ? obj->GetComponentInChildren<platform::Camera>() : nullptr;
    if (!camera) {
        platform::Log::Error("CameraMgr: the template \"Main Camera\" has no camera");
        return;
    }
    obj->SetPosition(NearestLocation);
    const float aspect = static_cast<float>(platform::Screen::width()) /
                         static_cast<float>(platform::Screen::height());
    camera->fieldOfView = FieldOfViewFor(aspect);
}

float CameraMgr::FieldOfViewFor(float aspect) {
    // The float is widened before the first test, so the float nearest 0.7 (just below it)
    // is not wide enough for 62 degrees.
    if (static_cast<double>(aspect) > 0.7) return 62.0f;
    if (aspect >= 0.5f) return 60.0f;
    return 70.0f;  // portrait screens narrower than 1:2 get the widest view
}

Vec3 CameraMgr::PositionForLevel(int lv) const {
    return NearestLocation +
           ((FarthestLocation - NearestLocation) * 0.25f) * static_cast<float>(lv);
}

void CameraMgr::ChangeView(int lv) {
    if (transCamera) transCamera->SetPosition(PositionForLevel(lv));
    CollectMgr::Instance().SetCameraView();
}

bool CameraMgr::ViewportInView(Vec3 vp, float farClip) {
    if (vp.z < 0) return false;  // behind the camera, whatever x and y say
    return vp.x >= 0.05f && vp.x <= 0.95f && vp.y >= 0.05f && vp.y <= 0.95f && vp.z <= farClip;
}

bool CameraMgr::IsInView(Vec3 world) const {
    if (!camera) return false;
    return ViewportInView(camera->WorldToViewportPoint(world), camera->farClipPlane);
}

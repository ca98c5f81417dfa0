// SPDX-License-Identifier: MIT
#pragma once
// A ring of standing places round a work target: workers that work at the same object stand
// side by side instead of on top of each other. Pure bookkeeping; it moves nothing itself.
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Components.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"

class OccupyControl : public platform::Component {
  public:
    std::vector<platform::Vec3> OccupyPos;                            // world position per place
    std::vector<platform::Handle<platform::GameObject>> OccupyTrans;  // holder per place
    platform::Handle<platform::GameObject> m_Transform;               // editor drawing only
    float m_Radius = 0;
    int OccupyNum = 11;
    float m_Theta = 0.1f;
    platform::Color m_Color{1, 0, 0, 1};
    int bh = 0;

    // Appends one circle of places; a second call adds a second circle to the same ring.
    void OnStart(int holderNumber, float radius);
    // The holder's place (the nearest free one on its first call); the zero point when full.
    platform::Vec3 AddOcc(platform::GameObject* holder);
    void RemoveOcc(platform::GameObject* holder);

    // Places authored on a template ("places": local offsets), for rings no code sets up.
    void Configure(const nlohmann::json& values) override;
    void Awake() override;

    // Same ring places as OnStart computes, without touching any ring.
    static platform::Vec3 PlaceOnCircle(platform::Vec3 centre, float radius, int index, int count);

  private:
    int HeldIndex(const platform::GameObject* holder) const;
    void AppendPlace(platform::Vec3 world);
    std::vector<platform::Vec3> authoredOffsets_;
};

// SPDX-License-Identifier: MIT
#include "world/OccupyControl.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "economy/CulMgr.h"
#include "platform/core/JsonRead.h"
#include "platform/core/Log.h"

using platform::GameObject;
using platform::Vec3;

Vec3 OccupyControl::PlaceOnCircle(Vec3 centre, float radius, int index, int count) {
    // Place 0 sits on the world's backward axis; later places turn clockwise seen from above.
    const float theta = static_cast<float>(index) / static_cast<float>(count) * 360.0f;
    // The casts above avoid integer division, which would give 0 for every index below count. With
    // radius 1 and count 4, index 1 gives 90 degrees and an offset of x = -1, z = 0.
    const float rad = theta * platform::kDeg2Rad;
    return centre + Vec3{-radius * std::sin(rad), 0.0f, -radius * std::cos(rad)};
}

void OccupyControl::OnStart(int holderNumber, float radius) {
    m_Transform = gameObject();
    m_Radius = radius;
    bh = holderNumber;
    // Counts the places of one circle only; after a second circle or authored places, the total is
    // OccupyPos.size().
    OccupyNum = CulMgr::Instance().MaxPlayerNum;
    const Vec3 centre = gameObject()->position();
    for (int i = 0; i < OccupyNum; ++i) AppendPlace(PlaceOnCircle(centre, radius, i, OccupyNum));
}

int OccupyControl::HeldIndex(const GameObject* holder) const {
    // Null is refused first, because a free place also reads as null and would otherwise match as
    // if it were held.
    if (holder == nullptr) return -1;
    for (size_t i = 0; i < OccupyTrans.size(); ++i)
        if (OccupyTrans[i].get() == holder) return static_cast<int>(i);
    return -1;
}

Vec3 OccupyControl::AddOcc(GameObject* holder) {
    // Repeated calls return the place already held, so a worker cannot take up two.
    if (int held = HeldIndex(holder); held >= 0) return OccupyPos[held];
    const Vec3 from = holder != nullptr ? holder->position() : Vec3{};
    // A place whose holder is gone counts as free. Strictly nearer wins, so among equally
    // distant places the lowest index keeps the place.
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < OccupyPos.size(); ++i) {
        if (OccupyTrans[i]) continue;
        const float d = platform::Distance(OccupyPos[i], from);
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    if (best < 0 || holder == nullptr) {
        platform::Log::Error("未找到最近位置");
        return Vec3{};
    }
    OccupyTrans[best] = holder;
    return OccupyPos[best];
}

void OccupyControl::RemoveOcc(GameObject* holder) {
    if (HeldIndex(holder) < 0) return;  // holding nothing here is not an error
    for (auto& slot : OccupyTrans) {
        if (slot.get() == holder) {
            // Only the holder is cleared; erasing the entry would shift the index of every later
            // place.
            slot.reset();
            return;
        }
    }
    platform::Log::Error("移除失败，不包含该位置");
}

void OccupyControl::AppendPlace(Vec3 world) {
    OccupyPos.push_back(world);
    OccupyTrans.emplace_back();
}

void OccupyControl::Configure(const nlohmann::json& values) {
    m_Radius = platform::JsonRead(values, "radius", m_Radius);
    auto it = values.find("places");
    if (it == values.end() || !it->is_array()) return;
    // A malformed entry is logged and skipped on its own, and the remaining places are still read.
    for (const auto& p : *it) {
        if (p.is_array() && p.size() == 3)
            authoredOffsets_.push_back(platform::JsonVec3(p, {}));
        else
            platform::Log::Error("OccupyControl: a place is not three numbers");
    }
}

void OccupyControl::Awake() {
    // Authored places follow the object to where its template put it, then stay fixed.
    if (authoredOffsets_.empty()) return;
    m_Transform = gameObject();
    const platform::Mat4 world = gameObject()->WorldMatrix();
    for (const Vec3& offset : authoredOffsets_) AppendPlace(world.TransformPoint(offset));
    // Emptied so that another Awake call would not append the same places again.
    authoredOffsets_.clear();
}

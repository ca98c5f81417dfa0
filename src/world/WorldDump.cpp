// SPDX-License-Identifier: MIT
#include "world/WorldDump.h"

#include "world/BackgroundMgr.h"
#include "world/BigItemControl.h"
#include "world/CameraMgr.h"
#include "world/CollectFControl.h"
#include "world/CollectMgr.h"
#include "world/SmallItemControl.h"
#include "world/TreasureControl.h"

using nlohmann::json;
using platform::GameObject;

namespace {

// Builds a JSON snapshot of the world from what the manager singletons hold. DumpWorld calls one
// helper per section, and these share Position for coordinates. A missing camera, reward or chest
// becomes null so its key stays in the output, while empty handles in the field and node lists are
// left out.
json Position(const GameObject* obj) {
    const platform::Vec3 p = obj->position();
    return json::array({p.x, p.y, p.z});
}

// "shown" follows the part that ShownPart returns, while name and position come from the node
// itself. ShownPart must return an object here, as its result is used unchecked.
json DumpBig(const BigItemControl& big) {
    const GameObject* obj = big.gameObject();
    const GameObject* part = big.ShownPart();
    return {{"number", big.bh},
            {"size", "big"},
            {"name", obj->name},
            {"hp", big.Hp()},
            {"exhausted", big.IsExhaust()},
            {"regrowth", big.BigNowTime()},
            {"shown", part->activeInHierarchy()},
            {"position", Position(obj)}};
}

// "shown" is read from the hierarchy, so it is also false when a parent is inactive, whatever
// "used" and "promised" say.
json DumpSmall(const SmallItemControl& small) {
    const GameObject* obj = small.gameObject();
    return {{"number", small.bh},         {"size", "small"},
            {"name", obj->name},          {"used", small.IsUse()},
            {"promised", small.HaveTask}, {"shown", obj->activeInHierarchy()},
            {"position", Position(obj)}};
}

json DumpFields() {
    json out = json::array();
    for (const auto& field : CollectMgr::Instance().collectFControls) {
        if (!field) continue;
        json nodes = json::array();
        for (const auto& big : field->BigItemControls)
            if (big) nodes.push_back(DumpBig(*big));
        for (const auto& small : field->SmallItemControls)
            if (small) nodes.push_back(DumpSmall(*small));
        out.push_back({{"field", EnumName(field->collectCdt)},
                       {"exhausted", field->ExhaustNum()},
                       {"nodes", nodes}});
    }
    return out;
}

json DumpCamera() {
    const CameraMgr& mgr = CameraMgr::Instance();
    if (!mgr.transCamera || !mgr.camera) return nullptr;
    return {{"position", Position(mgr.transCamera.get())},
            {"fieldOfView", mgr.camera->fieldOfView}};
}

// "appearing" is the control's own flag and "shown" the state of its scene object, so the two can
// differ. Without that object, "shown" is false and "position" null.
json DumpReward(const BackGroundADControl& ad) {
    const GameObject* obj = ad.trans.get();
    return {{"kind", EnumName(ad.aDcdt)},
            {"nowTime", ad.nowTime},
            {"appearing", ad.IsShow},
            {"shown", obj != nullptr && obj->activeInHierarchy()},
            {"position", obj != nullptr ? Position(obj) : json(nullptr)}};
}

// Counts and maxima in slot order (wood, stone, ore); layout is null while the chest is hidden.
json DumpChest() {
    TreasureControl* chest = BackgroundMgr::Instance().treasureControl.get();
    if (chest == nullptr) return nullptr;
    // Read as they stand: a dump before the chest's first frame loads nothing.
    json counts = json::array(), max = json::array();
    // Before the slots are read this loop has nothing to visit, and both arrays come out empty
    // rather than filled with zeros.
    for (const auto& slot : chest->treasureMatNums) {
        counts.push_back(slot.treasureNum);
        max.push_back(slot.treasureNumMax);
    }
    // ShownLayout asks whether the chest itself is active, "shown" whether its parents are too, so
    // a layout number can stand beside a false "shown".
    const int layout = chest->ShownLayout();
    return {{"counts", counts},
            {"max", max},
            {"shown", chest->gameObject()->activeInHierarchy()},
            {"layout", layout >= 0 ? json(layout) : json(nullptr)}};
}

}  // namespace

json DumpWorld() {
    const auto& ads = BackgroundMgr::Instance().backGroundADControls;
    // An index past the end of the list and an empty handle both give null.
    auto reward = [&ads](size_t i) {
        return i < ads.size() && ads[i] ? DumpReward(*ads[i]) : json(nullptr);
    };
    return {{"fields", DumpFields()},
            {"camera", DumpCamera()},
            {"sheep", reward(0)},
            {"ufo", reward(1)},
            {"chest", DumpChest()}};
}

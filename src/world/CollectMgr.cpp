// SPDX-License-Identifier: MIT
#include "world/CollectMgr.h"

#include "foundation/core/GameLevel.h"
#include "foundation/scene/ObjectPool.h"
#include "foundation/scene/Util.h"
#include "world/BigItemControl.h"
#include "world/CollectFControl.h"
#include "world/OccupyControl.h"
#include "world/SmallItemControl.h"
#include "world/WorldRoot.h"

using platform::GameObject;

namespace {
// Takes four resource fields from the object pool, puts a CollectFControl on each, and answers
// which nodes of a material exist and which ring belongs to a node. Init must come first, and in
// it InitModel before SetScripts, which reads the handles InitModel fills. A query goes from
// PickCdt to CollectCdt to field, then to the field's nodes or its ring maps. This array gives the
// kind for each index of the object list in SetScripts, so both must keep the same order.
constexpr CollectCdt kFieldOrder[] = {CollectCdt::Fruit, CollectCdt::Ore, CollectCdt::stone,
                                      CollectCdt::wood};
}

const char* CollectMgr::TemplateName(CollectCdt kind) {
    switch (kind) {
        case CollectCdt::Fruit:
            return "FruitTreeSum";
        case CollectCdt::Ore:
            return "Ore collection";
        case CollectCdt::stone:
            return "stone collection";
        case CollectCdt::wood:
            return "wood collection";
    }
    return "";
}

void CollectMgr::Init() {
    F = WorldRoot(FName);
    level = GameLevel::Instance().GameLv();
    InitModel();
    SetScripts();
}

void CollectMgr::InitModel() {
    auto take = [this](CollectCdt kind) {
        return platform::Handle<GameObject>(
            ObjectPool::Instance().GetGO(FName, TemplateName(kind), F.get(), false));
    };
    FruitF = take(CollectCdt::Fruit);
    OreF = take(CollectCdt::Ore);
    stoneF = take(CollectCdt::stone);
    woodF = take(CollectCdt::wood);
}

void CollectMgr::SetScripts() {
    const platform::Handle<GameObject>* objects[] = {&FruitF, &OreF, &stoneF, &woodF};
    // Emptied first, so a second call rebuilds both lists instead of doubling the fields that
    // SetView walks.
    collectFControls.clear();
    collectF.clear();
    for (int i = 0; i < 4; ++i) {
        GameObject* obj = objects[i]->get();
        // A skipped field gets no entry in either container: Field() then gives null for its kind,
        // and positions in collectFControls no longer match kFieldOrder.
        if (obj == nullptr) continue;  // the pool has logged the missing template
        auto* field = Util::AddMissingComponent<CollectFControl>(obj);
        field->OnStart(kFieldOrder[i]);
        collectFControls.emplace_back(field);
        collectF[kFieldOrder[i]] = field;
    }
}

void CollectMgr::SetView() {
    for (const auto& field : collectFControls)
        if (field) field->SetView();
}

void CollectMgr::SetCameraView() {
    for (const auto& field : collectFControls)
        if (field) field->SetCameraView();
}

std::optional<CollectCdt> CollectMgr::FieldKindOf(PickCdt pickCdt) {
    switch (pickCdt) {
        case PickCdt::Wood:
            return CollectCdt::wood;
        case PickCdt::Stone:
            return CollectCdt::stone;
        case PickCdt::Food:
            return CollectCdt::Fruit;
        case PickCdt::Ore:
            return CollectCdt::Ore;
        default:
            return std::nullopt;
    }
}

// Null has two causes here: the kind was never registered, or its component is gone and the handle
// is empty.
CollectFControl* CollectMgr::Field(CollectCdt kind) const {
    auto it = collectF.find(kind);
    return it != collectF.end() ? it->second.get() : nullptr;
}

CollectFControl* CollectMgr::FieldOf(PickCdt pickCdt) const {
    auto kind = FieldKindOf(pickCdt);
    return kind ? Field(*kind) : nullptr;
}

// Callers can tell two cases apart: nullopt means the material has no field at all, an empty list
// means its field has nothing to offer now.
std::optional<std::vector<SmallItemControl*>> CollectMgr::GetItem(PickCdt pickCdt) const {
    if (!FieldKindOf(pickCdt)) return std::nullopt;
    CollectFControl* field = FieldOf(pickCdt);
    if (field == nullptr) return std::vector<SmallItemControl*>{};  // template missing: empty
    return field->GetSmallControl();
}

std::optional<std::vector<BigItemControl*>> CollectMgr::GetItemBig(PickCdt pickCdt) const {
    if (!FieldKindOf(pickCdt)) return std::nullopt;
    CollectFControl* field = FieldOf(pickCdt);
    if (field == nullptr) return std::vector<BigItemControl*>{};
    return field->GetBigControl();
}

namespace {
OccupyControl* RingOf(const std::map<int, platform::Handle<OccupyControl>>& rings, int number) {
    auto it = rings.find(number);
    return it != rings.end() ? it->second.get() : nullptr;
}
}  // namespace

// Rings are keyed by the node's number within its own field. Stone with a node whose bh is 3 looks
// up key 3 in the stone field's map, so pickCdt must name the field the node belongs to.
OccupyControl* CollectMgr::SmallItemToOccupy(PickCdt pickCdt, const SmallItemControl* item) const {
    CollectFControl* field = FieldOf(pickCdt);
    if (field == nullptr || item == nullptr) return nullptr;
    return RingOf(field->DicSmallOccupy, item->bh);
}

// Large nodes have a separate map, so a large and a small node may share a number and still have
// different rings.
OccupyControl* CollectMgr::BigItemToOccupy(PickCdt pickCdt, const BigItemControl* item) const {
    CollectFControl* field = FieldOf(pickCdt);
    if (field == nullptr || item == nullptr) return nullptr;
    return RingOf(field->DicBigOccupy, item->bh);
}

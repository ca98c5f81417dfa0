// SPDX-License-Identifier: MIT
#pragma once
// The four resource fields, and the gathering works' questions about them: which nodes of a
// material can be worked, and at which ring a worker stands for a node.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/Enums.h"
#include "foundation/core/Singleton.h"
#include "platform/scene/GameObject.h"

class CollectFControl;
class BigItemControl;
class SmallItemControl;
class OccupyControl;

class CollectMgr : public Singleton<CollectMgr> {
  public:
    const std::string FName = "Collection";
    platform::Handle<platform::GameObject> F;
    platform::Handle<platform::GameObject> FruitF, OreF, stoneF, woodF;
    std::map<CollectCdt, platform::Handle<CollectFControl>> collectF;
    std::vector<platform::Handle<CollectFControl>> collectFControls;  // Fruit, Ore, stone, wood
    int level = 0;

    void Init();
    void InitModel();
    void SetScripts();
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}

    void SetView();
    void SetCameraView();

    // Small nodes neither used nor promised; nothing for a material without a field.
    std::optional<std::vector<SmallItemControl*>> GetItem(PickCdt pickCdt) const;
    // Every large node, exhausted ones included (the caller filters).
    std::optional<std::vector<BigItemControl*>> GetItemBig(PickCdt pickCdt) const;
    OccupyControl* SmallItemToOccupy(PickCdt pickCdt, const SmallItemControl* item) const;
    OccupyControl* BigItemToOccupy(PickCdt pickCdt, const BigItemControl* item) const;

    // The field a material is gathered from; none for Metal and None.
    static std::optional<CollectCdt> FieldKindOf(PickCdt pickCdt);
    CollectFControl* FieldOf(PickCdt pickCdt) const;
    CollectFControl* Field(CollectCdt kind) const;
    // Template name of each field in the pool folder "Collection".
    static const char* TemplateName(CollectCdt kind);
};

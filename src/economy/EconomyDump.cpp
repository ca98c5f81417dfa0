// SPDX-License-Identifier: MIT
#include "economy/EconomyDump.h"

#include "economy/BuildMgr.h"
#include "economy/CulMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/UpgradeMgr.h"

using nlohmann::json;

namespace {

// Builds a JSON picture of the economy from its four managers. Stock, catalogue and skills become
// arrays with one object per entry, while the tuning values form a single object. DumpEconomy
// joins the four parts under fixed keys, and the helpers only read the entries they visit.
json DumpStock() {
    // Starting from an explicit array makes an empty stock print as [] instead of null.
    json stock = json::array();
    for (const MatNum& entry : CurrencyMgr::Instance().matNums) {
        stock.push_back({{"material", EnumName(static_cast<PickCdt>(entry.bh))},
                         {"Num", entry.Num()},
                         {"NumMax", entry.NumMax},
                         {"UseNum", entry.UseNum}});
    }
    return stock;
}

json DumpTuning() {
    const CulMgr& c = CulMgr::Instance();
    // A braced list of pairs that each start with a string becomes a JSON object. The default json
    // type sorts its keys, so the output is alphabetical and does not follow this order. A new
    // tuning value has to be added here by hand to show up.
    return {{"MaxPlayerNum", c.MaxPlayerNum},
            {"OnceCutDown", c.OnceCutDown},
            {"WoodCapacity", c.WoodCapacity},
            {"WoodAndStoneConsume", c.WoodAndStoneConsume},
            {"WatchRangeLevel", c.WatchRangeLevel},
            {"OnceMine", c.OnceMine},
            {"FoodCapacity", c.FoodCapacity},
            {"PackageCapacity", c.PackageCapacity},
            {"StoneCapacity", c.StoneCapacity},
            {"OreCapacity", c.OreCapacity},
            {"OnceProcess", c.OnceProcess},
            {"MetalConsume", c.MetalConsume},
            {"EscapeLevel", c.EscapeLevel},
            {"MoveSpeed", c.MoveSpeed},
            {"WoodSpeed", c.WoodSpeed},
            {"StoneSpeed", c.StoneSpeed},
            {"CraftSpeed", c.CraftSpeed},
            {"OreSpeed", c.OreSpeed},
            {"MetalSpeed", c.MetalSpeed},
            {"IsBuildRocket", c.IsBuildRocket}};
}

json DumpCatalogue() {
    json catalogue = json::array();
    // The returned list is a temporary that lives until the loop ends; its pointers still belong
    // to BuildMgr's entries.
    for (const BuildData* data : BuildMgr::Instance().GetDataList()) {
        // MatNum here is the entry's list of unrounded costs, not the stock class of the same
        // name.
        catalogue.push_back({{"function", EnumName(data->functionCdt)},
                             {"ItemID", data->refBuild.ItemID},
                             {"level", data->BuildLv()},
                             {"state", EnumName(data->buildState)},
                             {"nextCost", data->MatNum},
                             {"materials", data->GetMaterialHaveNum()}});
    }
    return catalogue;
}

json DumpSkills() {
    json skills = json::array();
    for (const auto& data : UpgradeMgr::Instance().GetDataList()) {
        // The price is worked out from the level on the spot: level 2 gives 5 x e^0.3232, about
        // 6.9, and prints as 6.
        skills.push_back({{"skill", EnumName(data->upgradeCdt)},
                          {"ItemID", data->refUpgrade.ItemID},
                          {"level", data->UpgradeLv()},
                          {"price", data->GetCost()}});
    }
    return skills;
}

}  // namespace

json DumpEconomy() {
    return {{"stock", DumpStock()},
            {"tuning", DumpTuning()},
            {"catalogue", DumpCatalogue()},
            {"skills", DumpSkills()}};
}

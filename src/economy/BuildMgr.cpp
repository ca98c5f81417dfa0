// SPDX-License-Identifier: MIT
#include "economy/BuildMgr.h"

#include <charconv>
#include <string>

#include "foundation/core/GameLevel.h"
#include "foundation/core/LocalSave.h"
#include "foundation/core/Send.h"
#include "foundation/refdata/RefBase.h"
#include "platform/core/FloatChars.h"
#include "platform/core/Log.h"

namespace {
constexpr int32_t kFunctionCount = 12;

std::string AmountText(float amount) {
    char buf[64];
    auto [end, ec] = platform::FloatToChars(buf, buf + sizeof buf, amount);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// A recipe amount below zero would pay the player for crafting; it counts as nothing. One so
// large that the top level's cost (3^11 times it) passes the largest 32-bit whole number could
// never be counted out; it is read as the largest amount that can.
constexpr float kMostAmount = static_cast<float>(2147483647 / 177147);  // 12122

float CheckedAmount(float amount, const char* column, const RefBuild& row, FunctionCdt cdt) {
    if (amount >= 0 && amount <= kMostAmount) return amount;
    const float sound = amount < 0 ? 0.0f : kMostAmount;
    platform::Log::Error("table build: the " + EnumName(cdt) + " row (ItemId " +
                         std::to_string(row.ItemID) + ") has " + column + " " + AmountText(amount) +
                         ", read as " + AmountText(sound));
    return sound;
}

// The row's amounts as the catalogue can use them; what cannot be used gets its error line.
RefBuild PlayableRow(const RefBuild& row, FunctionCdt cdt) {
    RefBuild playable = row;
    playable.Num1 = CheckedAmount(row.Num1, "Num1", row, cdt);
    playable.Num2 = CheckedAmount(row.Num2, "Num2", row, cdt);
    playable.Num3 = CheckedAmount(row.Num3, "Num3", row, cdt);
    return playable;
}

}  // namespace

void BuildMgr::SetBuildNum(int32_t value) {
    m_BuildNum = value;
    LocalSave::SetInt(BUILDNUM, value);
}

void BuildMgr::Init() {
    LoadData();
    InitDic();
}

void BuildMgr::LoadData() {
    BUILDNUM = BUILDNUM_ + std::to_string(GameLevel::Instance().GameLv());
    // The Axe is unlocked from the start and each choice unlocks one more: choosing the twelfth
    // function raises the count to 13, one past the last entry.
    m_BuildNum = LocalSave::GetIntInRange(BUILDNUM, 1, 1, kFunctionCount + 1, "unlocked entries");
}

void BuildMgr::InitDic() {
    DicBuild.clear();
    buildInfos.clear();
    int32_t k = 0;
    int32_t misplaced = 0;
    std::string firstMisplaced;
    for (const auto& [itemID, row] : RefBuild::cacheMap()) {
        if (k >= kFunctionCount) {
            platform::Log::Error("RefBuild row " + std::to_string(itemID) +
                                 " has no function; only twelve rows are used");
            break;
        }
        const auto cdt = static_cast<FunctionCdt>(k++);
        // Rows map to functions by position, and the windows map an item number back.
        const int64_t expected = int64_t{BuildData::kFirstItemID} + ToInt(cdt);
        if (row.ItemID != expected && misplaced++ == 0)
            firstMisplaced = "row " + std::to_string(k) + " (" + EnumName(cdt) + ") has ItemId " +
                             std::to_string(row.ItemID) + ", " + std::to_string(expected) +
                             " expected";
        auto info = std::make_unique<BuildInfo>(cdt);
        info->buildData = std::make_unique<BuildData>(info.get(), PlayableRow(row, cdt));
        DicBuild[cdt] = info.get();
        buildInfos.push_back(std::move(info));
    }
    if (misplaced > 0)
        platform::Log::Error("table build: " + firstMisplaced + "; rows must list the functions " +
                             "in order, Axe first (" + std::to_string(misplaced) +
                             (misplaced == 1 ? " row is" : " rows are") + " out of place)");
    // The loader has said what it dropped; this says what that leaves the game without. A
    // short table still plays its first functions (the test tables are short), so it warns.
    if (k == 0)
        platform::Log::Error("table build has no rows: the game has no building catalogue");
    else if (k < kFunctionCount)
        platform::Log::Warning(
            "table build has " + std::to_string(k) + " of its " + std::to_string(kFunctionCount) +
            " rows: " + EnumName(static_cast<FunctionCdt>(k)) +
            (k + 1 < kFunctionCount ? " to Platform have" : " has") + " no catalogue entry");
}

void BuildMgr::SetView() {
    ChangeState();
    RefreshFunction();
}

void BuildMgr::ChangeState() {
    for (const auto& info : buildInfos) info->buildData->ChangeState();
}

void BuildMgr::RefreshFunction() {
    for (const auto& info : buildInfos) info->buildData->ToFunction();
    Send::SendMsg(SendType::MainTopView);
}

BuildData* BuildMgr::GetBuildData(FunctionCdt functionCdt) const {
    auto it = DicBuild.find(functionCdt);
    if (it == DicBuild.end()) {
        platform::Log::Error("BuildMgr has no entry for " + EnumName(functionCdt));
        return nullptr;
    }
    return it->second->buildData.get();
}

int BuildMgr::GetBuildLv(FunctionCdt functionCdt) const {
    const BuildData* data = GetBuildData(functionCdt);
    return data != nullptr ? data->BuildLv() : 0;
}

std::vector<BuildData*> BuildMgr::GetDataList() const {
    std::vector<BuildData*> list;
    list.reserve(buildInfos.size());
    for (const auto& info : buildInfos) list.push_back(info->buildData.get());
    return list;
}

#include "economy/BuildMgr.h"

#include "foundation/core/GameLevel.h"
#include "foundation/core/LocalSave.h"
#include "foundation/core/Send.h"
#include "foundation/refdata/RefBase.h"
#include "platform/core/Log.h"

namespace {
constexpr int32_t kFunctionCount = 12;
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
    m_BuildNum = LocalSave::GetInt(BUILDNUM, 1);
}

void BuildMgr::InitDic() {
    DicBuild.clear();
    buildInfos.clear();
    int32_t k = 0;
    for (const auto& [itemID, row] : RefBuild::cacheMap()) {
        if (k >= kFunctionCount) {
            platform::Log::Error("RefBuild row " + std::to_string(itemID) +
                                 " has no function; only twelve rows are used");
            break;
        }
        const auto cdt = static_cast<FunctionCdt>(k++);
        auto info = std::make_unique<BuildInfo>(cdt);
        info->buildData = std::make_unique<BuildData>(info.get(), row);
        DicBuild[cdt] = info.get();
        buildInfos.push_back(std::move(info));
    }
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

// SPDX-License-Identifier: MIT
#include "economy/BuildData.h"

#include <any>
#include <cmath>
#include <cstdio>

#include "ads/Vintrel.h"
#include "economy/BuildInfo.h"
#include "economy/BuildMgr.h"
#include "economy/CulMgr.h"
#include "economy/LevelEffects.h"
#include "foundation/core/GameLevel.h"
#include "foundation/core/LocalSave.h"
#include "foundation/core/SoundCue.h"
#include "platform/core/Log.h"

namespace {
// Every level of the Workbench or the Forge takes 5 % off the matching materials.
constexpr double kDiscountPerLevel = -0.05;
}  // namespace

// InitData must run before RefreshData: it builds the save key and loads the level from which the
// next one is priced. With a null owner functionCdt keeps its default.
BuildData::BuildData(BuildInfo* owner, const RefBuild& row)
    : BUILDLV_("BUILDLV"), buildInfo(owner), refBuild(row), MatNum(3, 0.0) {
    if (owner != nullptr) functionCdt = owner->functionCdt;
    InitData();
    InitMsg();
    RefreshData();
}

BuildData::~BuildData() {
    ClearMsg();
}

void BuildData::InitData() {
    // The numbers run on without a separator: item 12 in game level 3 gives "BUILDLV123". The
    // level is thus kept per game level as well as per item.
    BUILDLV =
        BUILDLV_ + std::to_string(refBuild.ItemID) + std::to_string(GameLevel::Instance().GameLv());
    m_BuildLv = LocalSave::GetIntInRange(BUILDLV, 0, 0, BuildLvMax, "level");
}

void BuildData::InitMsg() {
    Send::RegisterMsg(SendType::BuildDataRefresh,
                      BroadcastCallBack::Bind<&BuildData::RefreshDataMsg>(this));
    Send::RegisterMsg(SendType::BuildDataUp,
                      BroadcastCallBack::Bind<&BuildData::BuildDataUpMsg>(this));
}

void BuildData::ClearMsg() {
    // The destructor comes through here too, and the message singleton may already be gone by
    // then.
    if (!Send::HasInstance()) return;
    Send::UnregisterMsg(SendType::BuildDataRefresh,
                        BroadcastCallBack::Bind<&BuildData::RefreshDataMsg>(this));
    Send::UnregisterMsg(SendType::BuildDataUp,
                        BroadcastCallBack::Bind<&BuildData::BuildDataUpMsg>(this));
}

void BuildData::SetBuildLv(int32_t value) {
    // A level above the maximum changes neither memory nor the save. MatNum is not repriced here;
    // LevelUp calls RefreshData for that.
    if (value > BuildLvMax) return;
    m_BuildLv = value;
    LocalSave::SetInt(BUILDLV, value);
}

// Prices the step from the current level to the next, unrounded. With Num1 at 2, level 1 and
// WoodAndStoneConsume at 2, wood costs 2 x 3^2 = 18, less 10 %, so 16.2.
double BuildData::GetMaterialNum(Mat mat) const {
    const CulMgr& cul = CulMgr::Instance();
    int32_t c = 0;
    float n = 0;
    switch (mat) {
        case Mat::Wood:
            c = cul.WoodAndStoneConsume;
            n = refBuild.Num1;
            break;
        case Mat::Stone:
            c = cul.WoodAndStoneConsume;
            n = refBuild.Num2;
            break;
        case Mat::Metal:
            c = cul.MetalConsume;
            n = refBuild.Num3;
            break;
        default:
            return 0;
    }
    // Each level costs three times the one before; the product stays in single precision,
    // only the discount is applied in double.
    const float p = std::pow(3.0f, static_cast<float>(BuildLv() + 1));
    const float q = n * p;
    return (1.0 + static_cast<double>(c) * kDiscountPerLevel) * static_cast<double>(q);
}

void BuildData::RefreshData() {
    MatNum = {GetMaterialNum(Mat::Wood), GetMaterialNum(Mat::Stone), GetMaterialNum(Mat::Metal)};
}

// A Workbench or Forge level changes the discount for other functions too, so the broadcast makes
// each BuildData price itself again.
void BuildData::RefreshDataMsg(const MsgArgs& args) {
    (void)args;
    RefreshData();
}

// Wood always counts; stone and metal join once the next level reaches their start. At level 2,
// with starts 3 and 5, the result is 2.
int BuildData::GetMaterialHaveNum() const {
    const int next = BuildLv() + 1;
    return 1 + (next >= refBuild.Num2Start ? 1 : 0) + (next >= refBuild.Num3Start ? 1 : 0);
}

std::vector<double> BuildData::GetMaterialList() const {
    const auto count = static_cast<size_t>(GetMaterialHaveNum());
    // The count takes the front of wood, stone, metal, so metal comes only together with stone.
    return std::vector<double>(MatNum.begin(), MatNum.begin() + count);
}

void BuildData::ChangeState() {
    // In 64 bits: the item number is table data and may be anything an int holds.
    const int64_t k = int64_t{refBuild.ItemID} - kFirstItemID;
    const int64_t unlocked = BuildMgr::Instance().BuildNum();
    // With three unlocked, offsets 0 to 2 show, 3 is next, and 4 onwards stay locked.
    if (k < unlocked)
        buildState = BuildState::Show;
    else if (k == unlocked)
        buildState = BuildState::Next;
    else
        buildState = BuildState::Lock;
}

void BuildData::BuildDataUpMsg(const MsgArgs& args) {
    // The cast needs exactly an int32_t; an enum value in the message ends in the error line.
    const int32_t* finished = args.empty() ? nullptr : std::any_cast<int32_t>(&args[0]);
    if (finished == nullptr) {
        platform::Log::Error("BuildDataUp without a function number");
        return;
    }
    if (*finished != ToInt(functionCdt)) return;
    // The level must rise first, because ToFunction copies the new one into CulMgr.
    LevelUp();
    ToFunction();
    Send::SendMsg(SendType::MainTopView);
}

void BuildData::LevelUp() {
    if (BuildLv() == 0) FirstBuild();
    // At the top level the level stays, but the view and the effects still follow.
    if (BuildLv() + 1 <= BuildLvMax) SetBuildLv(BuildLv() + 1);
    LevelEffects& effects = LevelEffects::Get();
    effects.ShowLevel(functionCdt);
    effects.LevelUpEffect(functionCdt);
    SoundCues::Emit(SoundCue::LevelUp);
    effects.GuideStep();
    // Prices the following level, still with the old discount; for the Workbench and the Forge,
    // the broadcast from ToFunction prices it again.
    RefreshData();
}

void BuildData::FirstBuild() {
    LevelEffects::Get().FirstBuilt(functionCdt);
    char eventName[48];
    std::snprintf(eventName, sizeof eventName, "BuildUnlock:Number_%04d", ToInt(functionCdt));
    Vintrel::TrackCustomEvent(eventName);
}

// Passes on the level itself, not an increase, so a repeat at the top level hands over the same
// number.
void BuildData::ToFunction() {
    CulMgr& cul = CulMgr::Instance();
    const int32_t L = BuildLv();
    switch (functionCdt) {
        case FunctionCdt::Axe:
            cul.OnceCutDown = L;
            break;
        case FunctionCdt::Woodstorage:
            cul.SetWoodStorage(L);
            break;
        case FunctionCdt::Workbench:
            cul.WoodAndStoneConsume = L;
            // Sent after the assignment, because GetMaterialNum reads the discount level from
            // CulMgr.
            Send::SendMsg(SendType::BuildDataRefresh);
            break;
        case FunctionCdt::Tower:
            cul.WatchRangeLevel = L;
            LevelEffects::Get().ChangeView(L);
            break;
        case FunctionCdt::Pickaxe:
            cul.OnceMine = L;
            break;
        case FunctionCdt::House:
            cul.SetFoodStorage(L);
            break;
        case FunctionCdt::Backpack:
            cul.PackageCapacity = L;
            break;
        case FunctionCdt::Stonestorage:
            cul.SetStoneStorage(L);
            break;
        case FunctionCdt::Orestorage:
            cul.SetOreStorage(L);
            break;
        case FunctionCdt::Smelter:
            cul.OnceProcess = L;
            break;
        case FunctionCdt::Forge:
            cul.MetalConsume = L;
            Send::SendMsg(SendType::BuildDataRefresh);
            break;
        case FunctionCdt::Platform:
            cul.EscapeLevel = L;
            break;
    }
}

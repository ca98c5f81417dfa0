// SPDX-License-Identifier: MIT
#include "economy/functions/FunctionView.h"

#include "economy/BuildMgr.h"
#include "economy/functions/CraftSite.h"
#include "foundation/core/LocalSave.h"
#include "foundation/core/Send.h"
#include "foundation/scene/Util.h"
#include "platform/core/Log.h"
#include "world/OccupyControl.h"

using platform::GameObject;

void FunctionView::SetFunctionState(FunctionState state) {
    m_functionState = state;
    LocalSave::SetInt(FUNCTIONSTATE, ToInt(state));
}

void FunctionView::OnStart(FunctionCdt cdt, GameObject* object) {
    functionCdt = cdt;
    ObjectGo = object;
    trans = object;
    FUNCTIONSTATE = FUNCTIONSTATE_ + EnumName(cdt);
    // A state beyond None..Show was never written by the game: it reads as the nearest one.
    m_functionState = static_cast<FunctionState>(
        LocalSave::GetIntInRange(FUNCTIONSTATE, ToInt(FunctionState::None),
                                 ToInt(FunctionState::None), ToInt(FunctionState::Show), "state"));
    occupyControl = Util::AddMissingComponent<OccupyControl>(object);
    GradeModel.clear();
    for (size_t i = 0; i < 4; ++i) {
        GameObject* model = object->GetChild(i);
        if (model == nullptr) {
            platform::Log::Error("FunctionView: " + object->name + " has no level model " +
                                 std::to_string(i + 1));
            continue;
        }
        GradeModel.emplace_back(model);
        model->SetActive(false);
    }
    // Two circles on one ring: the House stands wider; everyone shares the inner circle.
    occupyControl->OnStart(0, cdt == FunctionCdt::House ? kHouseRingRadius : kRingRadius);
    occupyControl->OnStart(0, kInnerRingRadius);
}

int FunctionView::GetLv() const {
    return BuildMgr::Instance().GetBuildLv(functionCdt);
}

void FunctionView::ShowLvModel(int lv) {
    for (size_t i = 0; i < GradeModel.size(); ++i)
        if (GameObject* model = GradeModel[i].get()) model->SetActive(static_cast<int>(i) < lv);
    if (ObjectGo) ObjectGo->SetActive(true);
}

void FunctionView::SetView() {
    GameObject* object = ObjectGo.get();
    if (object == nullptr) return;
    switch (m_functionState) {
        case FunctionState::None:
            object->SetActive(false);
            break;
        case FunctionState::Lock:
            // Only the pre-build preview stands at the place while the recipe comes in.
            CraftSite::Get().ShowCraft(this, object->position(), CraftingCdt::Schedule, true);
            object->SetActive(false);
            break;
        case FunctionState::Upgrade:
            ShowLvModel(GetLv());
            CraftSite::Get().ShowCraft(this, object->position(), CraftingCdt::Schedule, false);
            break;
        case FunctionState::Show:
            ShowLvModel(GetLv());
            if (functionCdt == FunctionCdt::House) Send::SendMsg(SendType::FruitShow);
            break;
        default:
            break;  // a saved state out of range shows nothing and changes nothing
    }
}

void FunctionView::ChangeState(FunctionState state) {
    SetFunctionState(state);
    SetView();
}

// SPDX-License-Identifier: MIT
#include "world/RocketControl.h"

#include <algorithm>
#include <any>
#include <limits>

#include "economy/CulMgr.h"
#include "foundation/core/CrewLink.h"
#include "foundation/core/LocalSave.h"
#include "foundation/core/SoundCue.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"
#include "world/CameraMgr.h"
#include "world/MatSlot.h"

using platform::GameObject;

// Runs the escape rocket as a saved state machine: None, then Lock (offered), Building, End
// (flying), and back to Lock. ShowThis offers it, BuildThis resets the needs, deliveries arrive
// through DecreaseMatNum, and JudgeToCraft starts the crafting that Update times. HideCraft then
// launches, ShowFlyEnd moves the body, and TrueEnd offers the rocket again. The state and both
// counts of each slot are saved as they change, while crafting progress lives in memory.
// EnsureLoaded and Gather each run once and must precede any use of the slots or the scene
// handles.
RocketControl::RocketMatNum::RocketMatNum(int slot)
    : bh(slot),
      ROCKETNUM("ROCKETNUM" + std::to_string(slot)),
      ROCKETNUMMAX("ROCKETNUMMAX" + std::to_string(slot)) {
    rocketNum = LocalSave::GetIntInRange(ROCKETNUM, 0, kDeliveredRange);
    rocketNumMax = LocalSave::GetInt(ROCKETNUMMAX, 0);  // judged with the state, MendNeeds
}

// Subtracts in 64 bits because a negative saved need would overflow: -10 - 2147483647 is below the
// int32 minimum and is raised to it. A surplus stays negative, so 75 needed and 80 delivered gives
// -5.
int32_t RocketControl::RocketMatNum::GetNeedNum() const {
    return static_cast<int32_t>(
        std::max<int64_t>(int64_t{rocketNumMax} - rocketNum, std::numeric_limits<int32_t>::min()));
}

void RocketControl::RocketMatNum::SetRocketNum(int32_t value) {
    rocketNum = value;
    LocalSave::SetInt(ROCKETNUM, value);
}

void RocketControl::RocketMatNum::SetRocketNumMax(int32_t value) {
    rocketNumMax = value;
    LocalSave::SetInt(ROCKETNUMMAX, value);
}

// Only stores the state. Redrawing, the tip and CulMgr's flag are left to the caller.
void RocketControl::SetToShow(RocketCdt value) {
    m_ToShow = value;
    LocalSave::SetInt(TOSHOW, ToInt(value));
}

// The catalogue may offer the rocket before the rocket's first frame (a Platform level-up
// right at start); the slots and the state are read then.
void RocketControl::EnsureLoaded() {
    if (loaded_) return;
    // The slots are appended below, so a second pass would make six of them.
    loaded_ = true;
    // Created in slot order, so a slot's index equals its bh; DecreaseMatNum indexes by that.
    for (int slot = 0; slot < 3; ++slot) RocketMatNums.emplace_back(slot);
    RocketLv = LocalSave::GetIntInRange(ROCKETLV, 0, kRocketLvRange);
    const int32_t saved = LocalSave::GetInt(TOSHOW, 0);
    // A number outside the enum would match no case in SetView and leave every stage model hidden,
    // so it is replaced by None and saved.
    if (!EnumIsDefined<RocketCdt>(saved)) {
        platform::Log::Error(TOSHOW + " holds " + std::to_string(saved) + ", not a rocket state");
        SetToShow(RocketCdt::None);
    } else {
        m_ToShow = static_cast<RocketCdt>(saved);
    }
    // Comes last because it judges the slots against the state read just above.
    MendNeeds();
}

// A slot needs nothing until a build first starts, and one rocket's amount from then on; a
// build under way always needs it. Anything else was edited: the need, with one line.
void RocketControl::MendNeeds() {
    for (RocketMatNum& slot : RocketMatNums) {
        const int32_t need = InitBuildNum[static_cast<size_t>(slot.bh)];
        if (slot.rocketNumMax == need) continue;
        // A saved 0 for stone stays 0 while the state is None but becomes 90 in Building, where a
        // zero need would count as already met. A saved 40 becomes 90 in any state.
        if (slot.rocketNumMax == 0 && m_ToShow != RocketCdt::Building) continue;
        platform::Log::Error(slot.ROCKETNUMMAX + " holds units needed " +
                             std::to_string(slot.rocketNumMax) + ", read as " +
                             std::to_string(need));
        slot.SetRocketNumMax(need);
    }
}

// Both panels face the camera the way the camera faces the island.
void RocketControl::Gather() {
    // The label lists are only appended to, so a second pass would double them and break the match
    // between label index and slot.
    if (gathered_) return;
    gathered_ = true;
    GameObject* root = gameObject();
    transRocket.clear();
    for (const char* stage : {"stage 0", "stage 1", "stage 2"}) {
        GameObject* model = root->Find(stage);
        if (model == nullptr) platform::Log::Error(std::string("RocketControl: no ") + stage);
        // A missing stage still takes its place as an empty handle, so index 2 remains the launch
        // model.
        transRocket.emplace_back(model);
    }
    transTxt = root->Find("Txt");
    transRock = root->Find("Rocket");
    transFlame = root->Find("Rocket/flame");
    const GameObject* camera = CameraMgr::Instance().transCamera.get();
    if (GameObject* list = root->Find("Txt/MatList")) {
        for (size_t i = 0; i < list->childCount(); ++i) {
            GameObject* entry = list->GetChild(i);
            MatList.emplace_back(entry);
            GameObject* first = entry->GetChild(0);
            Show3.emplace_back(first != nullptr ? first->GetComponent<platform::Text>() : nullptr);
        }
    }
    // The camera's angles are copied once; the panel does not follow if the camera turns later.
    if (transTxt && camera != nullptr) transTxt->SetEulerAngles(camera->eulerAngles());
    transBlack = root->Find("Txt/buttonUpgrade/Black");
    // Sets the cover from the crew's present work; later changes arrive through ShowBtnRock.
    if (GameObject* cover = transBlack.get())
        cover->SetActive(CrewLink::Get().workThings() != WorkThings::None);
    transBuildingF = root->Find("TxtBuilding/MatList");
    if (GameObject* list = transBuildingF.get()) {
        for (size_t i = 0; i < list->childCount(); ++i) {
            GameObject* entry = list->GetChild(i);
            MatListBuild.emplace_back(entry);
            GameObject* first = entry->GetChild(0);
            ShowBuild3.emplace_back(first != nullptr ? first->GetComponent<platform::Text>()
                                                     : nullptr);
        }
    }
    transImg = root->Find("TxtBuilding/Image");
    TxtBuilding = root->Find("TxtBuilding");
    if (TxtBuilding && camera != nullptr) TxtBuilding->SetEulerAngles(camera->eulerAngles());
    transCraft = root->Find("TxtBuilding/crafting");
    if (GameObject* fill = root->Find("TxtBuilding/crafting/BG/crafting/fillBg/fill"))
        img = fill->GetComponent<platform::Image>();
    // A missing part is only logged. Later uses check each handle, so the states go on without it;
    // with no body, ShowFlyEnd goes straight to TrueEnd.
    if (!transTxt || !transRock || !TxtBuilding || !transCraft)
        platform::Log::Error(
            "RocketControl: the rocket lacks one of Txt, Rocket, TxtBuilding, "
            "TxtBuilding/crafting");
}

void RocketControl::Start() {
    EnsureLoaded();
    Gather();
    if (!subscribed_) {
        Send::RegisterMsg(SendType::ShowbtnRocket, ShowBtnRockCallBack());
        subscribed_ = true;
    }
    SetView();
    CulMgr& cul = CulMgr::Instance();
    switch (m_ToShow) {
        case RocketCdt::End:
            // Quit during the flight: it is flown again, then ends as usual.
            ShowFlyEnd();
            cul.IsBuildRocket = true;
            SendTipState(BuildTipState::Disable);
            break;
        // Sets the same flag and sends the same messages as BuildThis. Deliveries come from the
        // save but crafting time does not, so an interrupted craft starts again from zero.
        case RocketCdt::Building:
            cul.IsBuildRocket = true;
            SendTipState(BuildTipState::Disable);
            Send::SendMsg(SendType::AddWork, MsgArgs{std::any(WorkThings::Rocket)});
            break;
        default:
            cul.IsBuildRocket = false;
            break;
    }
}

void RocketControl::OnDestroy() {
    if (flight_) flight_->Kill();
    // Asks whether the bus still exists, so that teardown does not reach for one that is already
    // gone.
    if (subscribed_ && Send::HasInstance())
        Send::UnregisterMsg(SendType::ShowbtnRocket, ShowBtnRockCallBack());
    subscribed_ = false;
}

void RocketControl::SendTipState(BuildTipState state) {
    Send::SendMsg(SendType::ChangeBuildTipState, MsgArgs{std::any(state)});
}

int RocketControl::SlotOf(PickCdt pickCdt) {
    return MatSlotOf(pickCdt);
}

// Loads and gathers by itself because ShowThis may call it before Start has run. All stage models
// go off first, so it can draw any state after any other.
void RocketControl::SetView() {
    EnsureLoaded();
    Gather();
    for (const auto& model : transRocket)
        if (GameObject* m = model.get()) m->SetActive(false);
    auto showModel = [&](size_t i) {
        if (i < transRocket.size())
            if (GameObject* m = transRocket[i].get()) m->SetActive(true);
    };
    auto showPanels = [&](bool offer, bool building) {
        if (transTxt) transTxt->SetActive(offer);
        if (TxtBuilding) TxtBuilding->SetActive(building);
    };
    switch (m_ToShow) {
        case RocketCdt::None:
            showModel(0);
            showPanels(false, false);
            break;
        case RocketCdt::Lock:
            showModel(1);
            showPanels(true, false);
            // Bounded by both lists, since the number of labels depends on the template's
            // children.
            for (size_t i = 0; i < Show3.size() && i < InitBuildNum.size(); ++i)
                if (platform::Text* label = Show3[i].get())
                    label->text = std::to_string(InitBuildNum[i]);
            break;
        case RocketCdt::Building:
            showModel(1);
            showPanels(false, true);
            for (size_t i = 0; i < ShowBuild3.size() && i < RocketMatNums.size(); ++i)
                if (platform::Text* label = ShowBuild3[i].get()) {
                    const RocketMatNum& slot = RocketMatNums[i];
                    // Caps the delivered figure at the need: 80 wood against 75 reads 75/75.
                    label->text = std::to_string(std::min(slot.rocketNum, slot.rocketNumMax)) +
                                  "/" + std::to_string(slot.rocketNumMax);
                }
            break;
        case RocketCdt::End:
            showModel(2);
            showPanels(false, false);
            break;
    }
}

// Leaves the delivered counts alone; BuildThis clears them. The state is set before SetView, which
// draws from it.
void RocketControl::ShowThis() {
    EnsureLoaded();
    SetToShow(RocketCdt::Lock);
    CulMgr::Instance().IsBuildRocket = false;
    SendTipState(BuildTipState::Enable);
    SetView();
}

void RocketControl::BuildThis() {
    EnsureLoaded();
    // Also stops a second tap, which would otherwise wipe what has been delivered so far.
    if (m_ToShow != RocketCdt::Lock) return;
    for (RocketMatNum& slot : RocketMatNums) {
        // Without this reset the last rocket's deliveries would still cover the needs, and the new
        // one could be crafted at once.
        slot.SetRocketNum(0);
        slot.SetRocketNumMax(InitBuildNum[static_cast<size_t>(slot.bh)]);
    }
    SetToShow(RocketCdt::Building);
    SetView();
    CulMgr::Instance().IsBuildRocket = true;
    SendTipState(BuildTipState::Disable);
    // Sent after needs and state are in place, so a receiver that asks JudgeHaveMat gets Wood, the
    // first slot.
    Send::SendMsg(SendType::AddWork, MsgArgs{std::any(WorkThings::Rocket)});
}

// Scans in slot order: with 75 wood, 40 stone and 0 ore delivered the needs are 0, 50 and 60, so
// the answer is Stone and JudgeMatNum gives 50. Both must scan alike for kind and amount to belong
// together. Before EnsureLoaded there are no slots, and the answers are None and 0.
PickCdt RocketControl::JudgeHaveMat() const {
    static constexpr PickCdt kBySlot[] = {PickCdt::Wood, PickCdt::Stone, PickCdt::Ore};
    for (const RocketMatNum& slot : RocketMatNums)
        if (slot.GetNeedNum() > 0) return kBySlot[slot.bh];
    return PickCdt::None;
}

int RocketControl::JudgeMatNum() const {
    for (const RocketMatNum& slot : RocketMatNums)
        if (slot.GetNeedNum() > 0) return slot.GetNeedNum();
    return 0;
}

// What decreases is the need; the delivered count goes up by num.
void RocketControl::DecreaseMatNum(PickCdt pickCdt, int num) {
    EnsureLoaded();
    const int slot = SlotOf(pickCdt);
    if (slot >= 0) {
        RocketMatNum& record = RocketMatNums[static_cast<size_t>(slot)];
        // Added in 64 bits and then clamped, so 2147483640 plus 20 stops at 2147483647 instead of
        // wrapping to a negative count.
        const int64_t sum = int64_t{record.rocketNum} + num;
        record.SetRocketNum(static_cast<int32_t>(
            std::clamp<int64_t>(sum, kDeliveredRange.min, kDeliveredRange.max)));
    }
    SetView();
}

void RocketControl::JudgeToCraft() {
    EnsureLoaded();
    for (const RocketMatNum& slot : RocketMatNums)
        if (slot.GetNeedNum() > 0) return;
    // Reached on every call with all needs met, even while crafting runs; only CraftingStart
    // ignores repeats.
    CrewLink::Get().TriggerCraft();
    CraftingStart();
}

void RocketControl::CraftingStart() {
    // Without this, each worker arriving later would set the timer back to zero.
    if (StartCraft) return;
    StartCraft = true;
    nowTime = 0;
    if (transBuildingF) transBuildingF->SetActive(false);
    if (transImg) transImg->SetActive(false);
    if (transCraft) transCraft->SetActive(true);
    if (platform::Image* fill = img.get()) fill->fillAmount = 0;
}

void RocketControl::Update() {
    if (!StartCraft) return;
    // The frame that passes 120 seconds only fills the bar: 119.99 plus 0.02 gives 120.01, shown
    // as 1. The launch follows on the next frame.
    if (nowTime < maxTime) {
        nowTime += platform::Time::deltaTime();
        if (platform::Image* fill = img.get())
            fill->fillAmount = std::clamp(nowTime / maxTime, 0.0f, 1.0f);
    } else {
        nowTime = 0;
        HideCraft();
    }
}

std::string RocketControl::EscapeText(int flew) {
    return "Congratulations!\n " + std::to_string(flew) + " member escaped from space.";
}

void RocketControl::HideCraft() {
    // Cleared first, so that Update does not launch again.
    StartCraft = false;
    if (transBuildingF) transBuildingF->SetActive(true);
    if (transImg) transImg->SetActive(true);
    if (transCraft) transCraft->SetActive(false);
    CrewLink& crew = CrewLink::Get();
    // The number that flew goes into the toast, so this must precede ShowCon.
    const int flew = crew.FlyFriend(CulMgr::Instance().EscapeLevel);
    crew.ShowCon(EscapeText(flew));
    crew.AllPlayerToWait();
    // The view stays as it is while the body rises; the offer that follows redraws it.
    SetToShow(RocketCdt::End);
    ShowFlyEnd();
}

void RocketControl::ShowFlyEnd() {
    GameObject* body = transRock.get();
    if (body == nullptr) {
        TrueEnd();
        return;
    }
    // Ends a flight still running, so two tweens never pull at the same body.
    if (flight_) flight_->Kill();
    if (GameObject* flame = transFlame.get()) flame->SetActive(true);
    SoundCues::EmitAt(SoundCue::RocketLaunch, body->position());
    // The callback holds a handle rather than this, since the component may be destroyed before
    // the tween completes.
    platform::Handle<RocketControl> self(this);
    flight_ = platform::Tweens().LocalMove(body, {0, kFlightHeight, 0}, kFlightSeconds);
    flight_->OnComplete([self] {
        if (RocketControl* rocket = self.get()) rocket->TrueEnd();
    });
}

void RocketControl::TrueEnd() {
    flight_ = nullptr;
    // The same body serves the next rocket, so it returns to its local origin from the flight
    // height of 10.
    if (GameObject* body = transRock.get()) body->localPosition = {0, 0, 0};
    if (GameObject* flame = transFlame.get()) flame->SetActive(false);
    ShowThis();
    CrewLink& crew = CrewLink::Get();
    // Checked after ShowThis, so the saved state is already Lock even when nobody is left and the
    // game ends.
    if (crew.PlayerNum() == 0) crew.OpenGameOver();
}

void RocketControl::ShowBtnRock(const MsgArgs& args) {
    // The pointer form of any_cast gives null on another type instead of throwing, so an int 1 is
    // logged and the cover stays as it was.
    const bool* shown = args.empty() ? nullptr : std::any_cast<bool>(&args[0]);
    if (shown == nullptr) {
        platform::Log::Error("ShowbtnRocket without a bool");
        return;
    }
    if (GameObject* cover = transBlack.get()) cover->SetActive(*shown);
}

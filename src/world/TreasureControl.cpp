// SPDX-License-Identifier: MIT
#include "world/TreasureControl.h"

#include <algorithm>
#include <limits>

#include "foundation/core/CrewLink.h"
#include "foundation/core/LocalSave.h"
#include "foundation/scene/Util.h"
#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"
#include "world/CameraMgr.h"
#include "world/MatSlot.h"
#include "world/OccupyControl.h"

using platform::GameObject;
using platform::Handle;

namespace {

// Counts meet arithmetic in 64 bits and go back to the saved width at its bounds.
int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The atlas sprite of each slot's icon, in slot order.
constexpr std::array<const char*, TreasureControl::kSlots> kIconSprites = {"wood", "stone", "ore"};

}  // namespace

TreasureControl::treasureMatNum::treasureMatNum(int slot)
    : bh(slot),
      TREASURENUM("TREASURENUM" + std::to_string(slot)),
      TREASURENUMMAX("TREASURENUMMAX" + std::to_string(slot)) {
    treasureNum = LocalSave::GetInt(TREASURENUM, 0);
    treasureNumMax = LocalSave::GetInt(TREASURENUMMAX, 0);
    Mend();
}

// The game only ever writes 0 <= count <= maximum (a drop orders its two writes so that even
// a kill between them keeps that). Anything else was edited or damaged: the nearest sound
// value, one line per value, written back.
void TreasureControl::treasureMatNum::Mend() {
    if (treasureNumMax < 0) {
        platform::Log::Error(TREASURENUMMAX + " holds " + std::to_string(treasureNumMax) +
                             ", below 0; read as 0");
        SetNumMax(0);
    }
    if (treasureNum < 0) {
        platform::Log::Error(TREASURENUM + " holds " + std::to_string(treasureNum) +
                             ", below 0; read as 0");
        SetNum(0);
    } else if (treasureNum > treasureNumMax) {
        platform::Log::Error(TREASURENUM + " holds " + std::to_string(treasureNum) +
                             ", above its maximum " + std::to_string(treasureNumMax) +
                             "; read as " + std::to_string(treasureNumMax));
        SetNum(treasureNumMax);
    }
}

void TreasureControl::treasureMatNum::SetNum(int32_t value) {
    treasureNum = value;
    LocalSave::SetInt(TREASURENUM, value);
}

void TreasureControl::treasureMatNum::SetNumMax(int32_t value) {
    treasureNumMax = value;
    LocalSave::SetInt(TREASURENUMMAX, value);
}

std::string TreasureControl::treasureMatNum::Text() const {
    return std::to_string(treasureNum) + "/" + std::to_string(treasureNumMax);
}

int TreasureControl::SlotOf(PickCdt pickCdt) {
    return MatSlotOf(pickCdt);
}

void TreasureControl::EnsureSlots() {
    // Workers and the UFO may ask before the chest's first frame; the slots are read then.
    if (!treasureMatNums.empty()) return;
    for (int slot = 0; slot < kSlots; ++slot) treasureMatNums.emplace_back(slot);
}

void TreasureControl::Start() {
    EnsureSlots();
    FindLayouts();
    occupyControl = Util::AddMissingComponent<OccupyControl>(gameObject());
    occupyControl->OnStart(0, kRingRadius);
    Send::RegisterMsg(SendType::SendTreasure,
                      BroadcastCallBack::Bind<&TreasureControl::ShowTreasure>(this));
    SetView();
}

void TreasureControl::OnDestroy() {
    // The chest lives as long as the level; this only keeps the bus from calling a gone chest.
    Send::UnregisterMsg(SendType::SendTreasure,
                        BroadcastCallBack::Bind<&TreasureControl::ShowTreasure>(this));
}

// The layouts face the camera as it stands now; they are not turned again later.
void TreasureControl::FindLayouts() {
    MatList.clear();
    GameObject* list = Util::GetChildControl<GameObject>(gameObject(), "Txt/MatList");
    if (list == nullptr) return;
    const GameObject* camera = CameraMgr::Instance().transCamera.get();
    for (const auto& layout : list->children()) {
        if (camera != nullptr) layout->SetEulerAngles(camera->eulerAngles());
        MatList.emplace_back(layout.get());
    }
    std::vector<Handle<platform::Text>>* shows[] = {&Show1, &Show2, &Show3};
    for (size_t i = 0; i < std::size(shows); ++i) {
        std::vector<Handle<platform::Text>>& show = *shows[i];
        show.clear();
        if (i >= MatList.size()) continue;
        // Each icon row, in child order, carries its count on its first child.
        for (const auto& row : MatList[i]->children()) {
            if (row->name.find("icon") == std::string::npos) continue;
            const size_t slot = show.size();
            if (slot < kIconSprites.size())
                Util::SetSprite(row->GetComponent<platform::Image>(), kIconSprites[slot], "UI",
                                false);
            GameObject* num = row->GetChild(0);
            show.emplace_back(num != nullptr ? num->GetComponent<platform::Text>() : nullptr);
        }
    }
}

bool TreasureControl::HaveNum() {
    EnsureSlots();
    int64_t total = 0;
    for (const auto& slot : treasureMatNums) total += slot.treasureNum;
    return total > 0;
}

int TreasureControl::HaveNum(PickCdt pickCdt) {
    EnsureSlots();
    const int slot = SlotOf(pickCdt);
    return slot < 0 ? 0 : treasureMatNums[slot].treasureNum;
}

void TreasureControl::DecreaseNum(PickCdt pickCdt, int num) {
    EnsureSlots();
    if (const int slot = SlotOf(pickCdt); slot >= 0) {
        treasureMatNum& entry = treasureMatNums[slot];
        entry.SetNum(Saturate(int64_t{entry.treasureNum} - num));
    }
    SetView();
}

void TreasureControl::SetView() {
    if (HaveNum()) {
        ShowThis();
        gameObject()->SetActive(true);
    } else {
        gameObject()->SetActive(false);
    }
}

void TreasureControl::ShowThis() {
    EnsureSlots();
    int layout = 0;
    if (treasureMatNums[2].treasureNum > 0)
        layout = 2;
    else if (treasureMatNums[1].treasureNum > 0)
        layout = 1;
    // Layout n lists slots 0..n, so a lower slot that is empty still shows "0/max".
    const std::vector<Handle<platform::Text>>* shows[] = {&Show1, &Show2, &Show3};
    const std::vector<Handle<platform::Text>>& show = *shows[layout];
    for (size_t slot = 0; slot < show.size() && slot < treasureMatNums.size(); ++slot)
        Util::SetText(show[slot].get(), treasureMatNums[slot].Text());
    for (const auto& entry : MatList)
        if (entry) entry->SetActive(false);
    if (static_cast<size_t>(layout) < MatList.size() && MatList[layout])
        MatList[layout]->SetActive(true);
}

bool TreasureControl::JudgeAllMax() {
    EnsureSlots();
    if (treasureMatNums[0].treasureNumMax == 0) return false;
    for (const auto& slot : treasureMatNums)
        if (slot.treasureNum != slot.treasureNumMax) return false;
    return true;
}

void TreasureControl::ShowTreasure(const MsgArgs& objs) {
    std::array<int32_t, kSlots> amounts{};
    for (size_t i = 0; i < amounts.size(); ++i) {
        const int32_t* amount = i < objs.size() ? std::any_cast<int32_t>(&objs[i]) : nullptr;
        if (amount == nullptr) {
            platform::Log::Error("SendTreasure: the payload is not three integers");
            return;
        }
        amounts[i] = *amount;
    }
    Refill(amounts);
}

void TreasureControl::Refill(const std::array<int32_t, kSlots>& amounts) {
    EnsureSlots();
    for (size_t i = 0; i < amounts.size(); ++i) {
        treasureMatNum& slot = treasureMatNums[i];
        int32_t amount = amounts[i];
        if (amount < 0) {
            platform::Log::Error("SendTreasure: " + std::to_string(amount) + " " + kIconSprites[i] +
                                 " dropped; dropped 0");
            amount = 0;
        }
        // Written in the order that keeps count <= maximum between the two writes.
        if (amount >= slot.treasureNum) {
            slot.SetNumMax(amount);
            slot.SetNum(amount);
        } else {
            slot.SetNum(amount);
            slot.SetNumMax(amount);
        }
    }
    // Workers waiting at the fire may fetch from the chest now.
    CrewLink::Get().JudegToReGo();
    SetView();
}

int TreasureControl::ShownLayout() const {
    if (!gameObject()->activeSelf()) return -1;
    for (size_t i = 0; i < MatList.size(); ++i)
        if (MatList[i] && MatList[i]->activeSelf()) return static_cast<int>(i);
    return -1;
}

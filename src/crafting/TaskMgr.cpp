// SPDX-License-Identifier: MIT
#include "crafting/TaskMgr.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "crafting/CraftingControl.h"
#include "economy/CulMgr.h"
#include "foundation/core/LocalSave.h"
#include "foundation/core/SoundCue.h"
#include "platform/core/Log.h"

namespace {

// Slowest the craft skill can make a unit: a tenth of the base time stays.
constexpr float kMinFactor = 0.1f;
constexpr float kSkillShare = 0.9f;
constexpr float kPerSkillLevel = 0.05f;

const TaskMgr::CraftList& EmptyList() {
    static const TaskMgr::CraftList empty;
    return empty;
}

}  // namespace

TaskMgr::TaskMgr() {
    for (int k = 1; k <= kListCount; ++k) {
        lists_[k - 1].key = LISTNUM + std::to_string(k);
        lists_[k - 1].keyMax = LISTNUM + std::to_string(k) + "MAX";
    }
}

void TaskMgr::SetCrew(std::unique_ptr<CrewLink> link) {
    CrewLink::Install(std::move(link));
}

void TaskMgr::Init() {
    FindPanel();
    if (CraftingControl* control = Control()) control->Init();
    if (platform::GameObject* panel = Panel()) panel->SetActive(false);
    FindPreBuild();
    if (platform::GameObject* marker = transPreBuild.get()) marker->SetActive(false);
    LoadData();
}

void TaskMgr::Clear() {
    guide_.Clear();
    functionView = nullptr;
}

void TaskMgr::LoadData() {
    m_CanMetal = LocalSave::GetBool(CANMETAL, false);
    guide_.Init();
    m_ListNum = LocalSave::GetIntInRange(LISTNUM, 0, kListNumRange);
    for (CraftList& list : lists_) LoadList(list);
    const int32_t cdt = LocalSave::GetInt(CRAFTINGCDT, 0);
    if (!EnumIsDefined<CraftingCdt>(cdt)) {
        platform::Log::Error(CRAFTINGCDT + " holds " + std::to_string(cdt) + ", not a state");
        SetCraftingCdt(CraftingCdt::None);
    } else {
        m_craftingCdt = static_cast<CraftingCdt>(cdt);
    }
    // Nothing counts as handed out after a restart: the trips of before are gone.
    for (CraftList& list : lists_) list.unhanded = std::max(list.remaining, 0);
}

// A list never needs more than its total: a larger count was edited, and the total is the
// recipe's own number, so the count comes down to it.
void TaskMgr::LoadList(CraftList& list) {
    list.total = LocalSave::GetIntInRange(list.keyMax, 0, kTotalRange);
    const int32_t read =
        LocalSave::GetIntInRange(list.key, 0, -kMostUnits, kMostUnits, "units to deliver");
    list.remaining = read;
    if (read <= list.total) return;
    platform::Log::Error(list.key + " holds units to deliver " + std::to_string(read) +
                         ", more than " + list.keyMax + " " + std::to_string(list.total) +
                         "; read as " + std::to_string(list.total));
    list.remaining = list.total;
    LocalSave::SetInt(list.key, list.total);
}

void TaskMgr::SetListNum(int32_t value) {
    m_ListNum = value;
    LocalSave::SetInt(LISTNUM, value);
}

const TaskMgr::CraftList& TaskMgr::List(int k) const {
    if (k < 1 || k > kListCount) {
        platform::Log::Error("TaskMgr: no material list " + std::to_string(k));
        return EmptyList();
    }
    return lists_[k - 1];
}

TaskMgr::CraftList& TaskMgr::MutableList(int k) {
    return lists_[std::clamp(k, 1, kListCount) - 1];
}

void TaskMgr::SetRemaining(int k, int32_t value) {
    if (k < 1 || k > kListCount) return;
    CraftList& list = MutableList(k);
    list.remaining = value;
    LocalSave::SetInt(list.key, value);
}

void TaskMgr::SetTotal(int k, int32_t value) {
    if (k < 1 || k > kListCount) return;
    CraftList& list = MutableList(k);
    list.total = value;
    LocalSave::SetInt(list.keyMax, value);
}

void TaskMgr::SetCraftingCdt(CraftingCdt value) {
    m_craftingCdt = value;
    LocalSave::SetInt(CRAFTINGCDT, ToInt(value));
}

void TaskMgr::SetCanMetal(bool value) {
    m_CanMetal = value;
    LocalSave::SetBool(CANMETAL, value);
}

int32_t TaskMgr::RoundAmount(double amount) {
    const float single = static_cast<float>(amount);
    if (!std::isfinite(single) || single < 0 || single > static_cast<float>(kMostUnits)) {
        platform::Log::Error("TaskMgr: recipe amount " + std::to_string(amount) +
                             " is not a count of units");
        return 0;
    }
    const float below = std::floor(single);
    const float rest = single - below;
    auto whole = static_cast<int32_t>(below);
    if (rest > 0.5f || (rest == 0.5f && whole % 2 != 0)) ++whole;
    return whole;
}

// A recipe shorter than three lists clears the lists it does not use, remaining and total
// alike. Left over from an earlier recipe, they would lengthen this craft (its time sums
// every total), move the pre-build marker on to its last stage at the first wood (an old
// Stone list reads as "stone delivered"), and keep units from being handed out that no
// display shows.
void TaskMgr::ChangeData(const std::vector<double>& recipe) {
    int32_t count = static_cast<int32_t>(recipe.size());
    if (count > kListCount) {
        platform::Log::Error("TaskMgr: a recipe of " + std::to_string(count) +
                             " materials; only the first three count");
        count = kListCount;
    }
    SetListNum(count);
    for (int k = 1; k <= kListCount; ++k) {
        const int32_t amount = k <= count ? RoundAmount(recipe[k - 1]) : 0;
        SetRemaining(k, amount);
        SetTotal(k, amount);
        MutableList(k).unhanded = amount;
    }
}

TaskMgr::CraftList* TaskMgr::ListFor(PickCdt m) {
    switch (m) {
        case PickCdt::Wood:
            return &lists_[0];
        case PickCdt::Stone:
            return &lists_[1];
        case PickCdt::Ore:
            return &lists_[2];
        default:
            return nullptr;  // food and metal are never carried for a recipe
    }
}

PickCdt TaskMgr::JudgeHaveMat() const {
    if (lists_[0].unhanded > 0) return PickCdt::Wood;
    if (lists_[1].unhanded > 0) return PickCdt::Stone;
    if (lists_[2].unhanded > 0) return PickCdt::Ore;
    return PickCdt::None;
}

int TaskMgr::JudgeMatNum() const {
    for (const CraftList& list : lists_)
        if (list.unhanded > 0) return list.unhanded;
    return 0;
}

// What is still to hand out stays between nothing and what is still to deliver: the rocket's
// trips reserve on this queue too, and a give-back never returns more than is still needed.
void TaskMgr::UseMatToDecrease(PickCdt m, int n) {
    CraftList* list = ListFor(m);
    if (list == nullptr) return;
    const int64_t next = static_cast<int64_t>(list->unhanded) - n;
    list->unhanded =
        static_cast<int32_t>(std::clamp<int64_t>(next, 0, std::max(list->remaining, 0)));
}

// A bag may bring more than was handed out (what a worker carried before the craft): the
// surplus also comes off what is still to hand out, so nobody fetches it a second time.
void TaskMgr::DecreaseMatNum(PickCdt m, int n) {
    CraftList* list = ListFor(m);
    if (list != nullptr) {
        const int k = static_cast<int>(list - lists_) + 1;
        const int64_t left = int64_t{list->remaining} - n;
        SetRemaining(k, static_cast<int32_t>(std::clamp<int64_t>(left, -kMostUnits, kMostUnits)));
        list->unhanded = std::clamp(list->unhanded, 0, std::max(list->remaining, 0));
    }
    if (CraftingControl* control = Control()) control->SetView();
}

void TaskMgr::JudgeToCraft() {
    const bool allDelivered = std::all_of(std::begin(lists_), std::end(lists_),
                                          [](const CraftList& l) { return l.remaining <= 0; });
    if (allDelivered || crew().ReadyWorkers() >= crew().EnabledWorkers()) AllToCraft();
}

void TaskMgr::AllToCraft() {
    const platform::GameObject* marker = transPreBuild.get();
    crew().BeginCraft(marker != nullptr ? marker->position() : platform::Vec3{});
    SoundCues::Emit(SoundCue::CraftFinished);
    SetCraftingCdt(CraftingCdt::Crafting);
    if (CraftingControl* control = Control()) {
        control->SetView();
        control->CraftingStart(GetCraftTime());
    }
}

float TaskMgr::CraftTimeFor(int32_t totalUnits, int32_t craftSkill, float secondsPerUnit) {
    const float s = static_cast<float>(craftSkill);
    const float factor = kMinFactor + kSkillShare * std::max(1.0f - kPerSkillLevel * s, 0.0f);
    return (secondsPerUnit * static_cast<float>(totalUnits)) * factor;
}

float TaskMgr::GetCraftTime() const {
    const int64_t total = int64_t{lists_[0].total} + lists_[1].total + lists_[2].total;
    const auto units = static_cast<int32_t>(std::min<int64_t>(total, kMostUnits));
    return CraftTimeFor(units, CulMgr::Instance().CraftSpeed, craftSpeed);
}

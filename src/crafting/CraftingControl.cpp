// SPDX-License-Identifier: MIT
#include "crafting/CraftingControl.h"

#include <algorithm>
#include <any>

#include "crafting/TaskMgr.h"
#include "foundation/core/LocalSave.h"
#include "foundation/core/Send.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"

using platform::GameObject;
using platform::Image;
using platform::Text;

// Drives the crafting panel from TaskMgr's state: SetView fills the material rows or switches to
// the progress bar, and CraftingStart, Update and CraftingEnd run the timer that finishes a craft.
// Gather caches handles to the panel's children, and the drawing code checks each one, so a
// missing child costs only its own display. The function being crafted goes to LocalSave on each
// change, while the timer lives in memory only. When the time is up, TaskMgr hides the craft
// before BuildDataUp is sent with the function's number.
void CraftingControl::SetFunctionCdt(FunctionCdt value) {
    m_functionCdt = value;
    LocalSave::SetInt(FUNCTIONCDT, ToInt(value));
}

void CraftingControl::Init() {
    Gather();
    LoadData();
}

void CraftingControl::LoadData() {
    const int32_t saved = LocalSave::GetInt(FUNCTIONCDT, 0);
    // A saved number that names no function is replaced by Axe and written back, so the next load
    // finds a valid value.
    if (!EnumIsDefined<FunctionCdt>(saved)) {
        platform::Log::Error(FUNCTIONCDT + " holds " + std::to_string(saved) + ", no function");
        SetFunctionCdt(FunctionCdt::Axe);
        return;
    }
    m_functionCdt = static_cast<FunctionCdt>(saved);
}

void CraftingControl::OnStart(int function) {
    if (!EnumIsDefined<FunctionCdt>(function)) {
        platform::Log::Error("CraftingControl: no function " + std::to_string(function));
        return;
    }
    SetFunctionCdt(static_cast<FunctionCdt>(function));
}

// The part's rows are found once; a part without some of them simply shows less.
void CraftingControl::Gather() {
    if (gathered_) return;
    // Set before the search, so a panel with missing parts is not searched again and the row lists
    // never get duplicate entries.
    gathered_ = true;
    GameObject* root = gameObject();
    transSc = root->Find(kSchedulePath);
    transCr = root->Find(kCraftingPath);
    if (!transSc || !transCr)
        platform::Log::Error("CraftingControl: the panel lacks \"Sc\" or \"Cr\"");
    if (GameObject* sc = transSc.get()) {
        for (size_t i = 0; i < sc->childCount() && i < TaskMgr::kListCount; ++i) {
            GameObject* group = sc->GetChild(i);
            ScList.emplace_back(group);
            for (size_t r = 0; r < group->childCount(); ++r) {
                GameObject* row = group->GetChild(r);
                GameObject* label = row->Find(kRowTextPath);
                GameObject* fill = row->Find(kRowFillPath);
                // A row without a label or fill still adds an empty entry, so an index in these
                // lists stays equal to the row's child index.
                Texts(static_cast<int>(i) + 1)
                    .emplace_back(label != nullptr ? label->GetComponent<Text>() : nullptr);
                Images(static_cast<int>(i) + 1)
                    .emplace_back(fill != nullptr ? fill->GetComponent<Image>() : nullptr);
            }
        }
    }
    if (GameObject* bar = root->Find(kCraftFillPath)) img = bar->GetComponent<Image>();
}

std::vector<platform::Handle<Text>>& CraftingControl::Texts(int group) {
    return group == 1 ? text1 : group == 2 ? text2 : text3;
}

std::vector<platform::Handle<Image>>& CraftingControl::Images(int group) {
    return group == 1 ? img1 : group == 2 ? img2 : img3;
}

std::string CraftingControl::RowText(int32_t remaining, int32_t total) {
    // A negative remaining counts as 0, so -2 of 30 reads "30/30" and not "32/30".
    const int32_t delivered = total - std::max(remaining, 0);
    return std::to_string(delivered) + "/" + std::to_string(total);
}

float CraftingControl::RowFill(int32_t remaining, int32_t total) {
    if (total <= 0) return 1.0f;  // a list of nothing is complete
    const int32_t delivered = total - std::max(remaining, 0);
    // With 12 of 30 remaining this is 18 / 30 = 0.6; the clamp catches a remaining above the
    // total, which would give a negative fill.
    return std::clamp(static_cast<float>(delivered) / static_cast<float>(total), 0.0f, 1.0f);
}

void CraftingControl::FillGroup(int group) {
    const TaskMgr& task = TaskMgr::Instance();
    auto& texts = Texts(group);
    auto& images = Images(group);
    // List k belongs to row k - 1, so a recipe of two materials draws lists 1 and 2 into rows 0
    // and 1 of group 2.
    for (int k = 1; k <= group; ++k) {
        const TaskMgr::CraftList& list = task.List(k);
        const size_t row = static_cast<size_t>(k - 1);
        if (row < texts.size())
            if (Text* label = texts[row].get()) label->text = RowText(list.remaining, list.total);
        if (row < images.size())
            if (Image* fill = images[row].get())
                fill->fillAmount = RowFill(list.remaining, list.total);
    }
}

void CraftingControl::SetView() {
    Gather();
    TaskMgr& task = TaskMgr::Instance();
    switch (task.craftingCdt()) {
        case CraftingCdt::Crafting:
            if (transSc) transSc->SetActive(false);
            if (transCr) transCr->SetActive(true);
            break;
        case CraftingCdt::Schedule: {
            const int n = task.ListNum();
            if (n >= 1 && n <= TaskMgr::kListCount)
                FillGroup(n);
            else
                platform::Log::Error("CraftingControl: a recipe of " + std::to_string(n) +
                                     " materials has no rows");
            // Index i holds the group for i + 1 materials: n = 2 shows index 1 and hides the
            // others. An n reported above as having no rows hides them all.
            for (size_t i = 0; i < ScList.size(); ++i)
                if (GameObject* group = ScList[i].get())
                    group->SetActive(n == static_cast<int>(i) + 1);
            if (transSc) transSc->SetActive(true);
            if (transCr) transCr->SetActive(false);
            break;
        }
        default:
            break;  // no craft shown yet: the panel keeps what it has
    }
    task.SetpreBuildView();
}

void CraftingControl::CraftingStart(float seconds) {
    if (StartCraft) return;
    maxTime = seconds;
    nowTime = 0;
    StartCraft = true;
    // Drawn at once, so the bar does not keep the last craft's fill until the next Update.
    SetCraftView();
}

void CraftingControl::Update() {
    if (!StartCraft) return;
    // The craft ends one frame after the time is reached: with maxTime 1 and frames of 0.5 s, two
    // updates fill the bar and the third calls CraftingEnd. A maxTime of 0 ends it on the first
    // update.
    if (nowTime < maxTime) {
        nowTime += platform::Time::deltaTime();
        SetCraftView();
    } else {
        CraftingEnd();
    }
}

void CraftingControl::CraftingEnd() {
    // Cleared before the calls below, so a CraftingStart made from within them is accepted and its
    // flag is not wiped afterwards.
    StartCraft = false;
    TaskMgr::Instance().HideCraft();
    Send::SendMsg(SendType::BuildDataUp, MsgArgs{std::any(ToInt(m_functionCdt))});
}

void CraftingControl::SetCraftView() {
    if (Image* bar = img.get())
        bar->fillAmount = maxTime > 0 ? std::clamp(nowTime / maxTime, 0.0f, 1.0f) : 1.0f;
}

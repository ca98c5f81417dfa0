// SPDX-License-Identifier: MIT
#include "world/BigItemControl.h"

#include <algorithm>
#include <limits>

#include "economy/CulMgr.h"
#include "foundation/core/CrewLink.h"
#include "foundation/core/LocalSave.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "world/CameraMgr.h"
#include "world/CollectFControl.h"
#include "world/NodeKey.h"

using platform::GameObject;
using platform::Log;

void BigItemControl::SetHp(int value) {
    m_Hp = value;
    LocalSave::SetInt(HP, value);
}

void BigItemControl::SetIsExhaust(bool value) {
    m_IsExhaust = value;
    LocalSave::SetBool(ISEXHAUST, value);
}

void BigItemControl::SetBigNowTime(float value) {
    m_BigNowTime = value;
    LocalSave::SetFloat(BIGNOWTIME, value);
}

void BigItemControl::OnStart(int number, CollectCdt kind, int hpMax, CollectFControl* field) {
    collectFControl = field;
    bh = number;
    HpMax = hpMax;
    collectCdt = kind;
    GameObject* self = gameObject();
    if (kind == CollectCdt::Fruit) {
        ListFruit.clear();
        if (GameObject* fruit = self->Find("fruit tree/fruit"))
            for (const auto& child : fruit->children()) ListFruit.emplace_back(child.get());
        HpMax = kFruitHpMax;
        if (static_cast<int>(ListFruit.size()) < HpMax)
            Log::Error("BigItemControl: " + self->name + " has " +
                       std::to_string(ListFruit.size()) + " fruits under \"fruit tree/fruit\"");
    }
    if (kind == CollectCdt::wood) {
        Trunk = self->Find("tree6/Tree_6_High");
        ani = self->GetComponent<platform::Animator>();
        if (!Trunk) Log::Error("BigItemControl: " + self->name + " has no \"tree6/Tree_6_High\"");
    }
    SetData();
    started_ = true;
}

void BigItemControl::SetData() {
    HP = NodeKey(HP_, collectCdt, bh);
    ISEXHAUST = NodeKey(ISEXHAUST_, collectCdt, bh);
    BIGNOWTIME = NodeKey(BIGNOWTIME_, collectCdt, bh);
    // Hits stop at 0 and regrowth refills to the maximum; the timer only ever counts up
    // from 0 by frame times.
    m_Hp = LocalSave::GetIntInRange(HP, HpMax, 0, HpMax, "hit points");
    m_IsExhaust = LocalSave::GetBool(ISEXHAUST, false);
    m_BigNowTime = LocalSave::GetFloatInRange(
        BIGNOWTIME, 0.0f, 0.0f, std::numeric_limits<float>::max(), "regrowth seconds");
    // Exhausting saves the hit points first and the flag next, regrowing clears the flag before
    // it refills: a process killed in between leaves a node at 0 that is not regrowing, which
    // would stand hidden for good. It regrows from here.
    if (m_Hp == 0 && !m_IsExhaust) {
        Log::Error(HP + " holds hit points 0 but " + ISEXHAUST + " is not set; the node regrows");
        SetIsExhaust(true);
    }
}

GameObject* BigItemControl::ShownPart() const {
    // A tree shows as standing through its trunk, its stump stays; without a trunk part the
    // whole tree is shown or hidden.
    return collectCdt == CollectCdt::wood && Trunk ? Trunk.get() : gameObject();
}

void BigItemControl::SetView() {
    GameObject* self = gameObject();
    GameObject* part = ShownPart();
    if (!CameraMgr::Instance().IsInView(self->position())) {
        part->SetActive(false);
        return;
    }
    part->SetActive(m_Hp > 0 && !m_IsExhaust);
    if (collectCdt == CollectCdt::Fruit) {
        SetFruitView();
        self->SetActive(true);  // a picked-clean fruit tree stands bare
    }
}

void BigItemControl::SetFruitView() {
    const int shown = std::min(HpMax, static_cast<int>(ListFruit.size()));
    for (int i = 0; i < shown; ++i)
        if (GameObject* fruit = ListFruit[i].get()) fruit->SetActive(i < m_Hp);
}

void BigItemControl::DecreaseHp() {
    if (m_Hp <= 0) return;
    SetHp(m_Hp - 1);
    if (collectCdt == CollectCdt::wood && ani) ani->SetTrigger("Cut");
    if (m_Hp == 0) ToExhaust();
}

void BigItemControl::ToExhaust() {
    SetHp(0);
    SetIsExhaust(true);
    if (collectFControl) collectFControl->SetExhaustNum(collectFControl->ExhaustNum() + 1);
    SetView();
}

void BigItemControl::UnExhaust() {
    if (!m_IsExhaust) return;
    // The timer is compared before this frame's time is added, and lives in memory only.
    if (m_BigNowTime > GetBigMaxTime()) {
        Regrow();
        return;
    }
    m_BigNowTime += platform::Time::deltaTime();
}

void BigItemControl::Regrow() {
    SetBigNowTime(0);
    SetIsExhaust(false);
    SetHp(HpMax);
    if (collectFControl) collectFControl->SetExhaustNum(collectFControl->ExhaustNum() - 1);
    SetView();
    CrewLink::Get().JudegToReGo();
}

float BigItemControl::BigMaxTimeFor(float skill) {
    const float m = std::max(1.0f - 0.05f * skill, 0.0f);
    return 5.0f + 45.0f * (1.0f - 0.05f * m);
}

float BigItemControl::GetBigMaxTime() const {
    const CulMgr& cul = CulMgr::Instance();
    float skill = 0;
    switch (collectCdt) {
        case CollectCdt::wood:
        case CollectCdt::Fruit:
            skill = static_cast<float>(cul.WoodSpeed);
            break;
        case CollectCdt::Ore:
            skill = static_cast<float>(cul.OreSpeed);
            break;
        case CollectCdt::stone:
            skill = static_cast<float>(cul.StoneSpeed + 15);
            break;
    }
    return BigMaxTimeFor(skill);
}

void BigItemControl::OnDestroy() {
    SaveTimer();
}

void BigItemControl::SaveTimer() const {
    if (started_) LocalSave::SetFloat(BIGNOWTIME, m_BigNowTime);
}

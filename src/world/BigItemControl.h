// SPDX-License-Identifier: MIT
#pragma once
// A large resource node (tree, rock, ore deposit, fruit tree): hit points, exhaustion and
// regrowth, each saved per node; shown only while the camera sees it.
#include <string>
#include <vector>

#include "foundation/core/Enums.h"
#include "platform/scene/Component.h"
#include "platform/scene/Components.h"
#include "platform/scene/GameObject.h"

class CollectFControl;

class BigItemControl : public platform::Component {
  public:
    static constexpr int kFruitHpMax = 28;

    int bh = 0;
    std::string HP;
    const std::string HP_ = "HP";
    int m_Hp = 0;
    int HpMax = 30;
    CollectCdt collectCdt = CollectCdt::Fruit;
    std::string ISEXHAUST;
    const std::string ISEXHAUST_ = "ISEXHAUST";
    bool m_IsExhaust = false;
    std::string BIGNOWTIME;
    const std::string BIGNOWTIME_ = "BIGNOWTIME";
    float m_BigNowTime = 0;
    platform::Handle<CollectFControl> collectFControl;
    std::vector<platform::Handle<platform::GameObject>> ListFruit;
    platform::Handle<platform::GameObject> Trunk;
    // The part whose shown flag says the node stands: a tree's trunk, else the node itself.
    platform::GameObject* ShownPart() const;
    platform::Handle<platform::Animator> ani;

    int Hp() const { return m_Hp; }
    void SetHp(int value);
    bool IsExhaust() const { return m_IsExhaust; }
    void SetIsExhaust(bool value);
    float BigNowTime() const { return m_BigNowTime; }
    void SetBigNowTime(float value);

    void OnStart(int number, CollectCdt kind, int hpMax, CollectFControl* field);
    void SetData();
    void SetView();
    void SetFruitView();
    void DecreaseHp();
    void ToExhaust();
    void UnExhaust();
    float GetBigMaxTime() const;
    static float BigMaxTimeFor(float skill);

    // The running regrowth timer is kept through the orderly teardown, and when a front end
    // asks before it may be killed (GameApp::SaveForSuspend).
    void OnDestroy() override;
    void SaveTimer() const;

  private:
    void Regrow();
    bool started_ = false;
};

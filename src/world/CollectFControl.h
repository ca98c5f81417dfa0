// SPDX-License-Identifier: MIT
#pragma once
// One resource field: sorts its children into large and small nodes, numbers them, gives each
// a ring, counts its exhausted large nodes and drives their regrowth every frame.
#include <map>
#include <string>
#include <vector>

#include "foundation/core/Enums.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class BigItemControl;
class SmallItemControl;
class OccupyControl;

class CollectFControl : public platform::Component {
  public:
    static constexpr int kBigHpMax = 30;
    static constexpr float kBigRingRadius = 0.17f;
    static constexpr float kSmallRingRadius = 0.11f;

    CollectCdt collectCdt = CollectCdt::Fruit;
    std::vector<platform::Handle<platform::GameObject>> bigOne;
    std::vector<platform::Handle<platform::GameObject>> smallOne;
    std::vector<platform::Handle<BigItemControl>> BigItemControls;
    std::vector<platform::Handle<SmallItemControl>> SmallItemControls;
    std::map<int, platform::Handle<OccupyControl>> DicSmallOccupy;
    std::map<int, platform::Handle<OccupyControl>> DicBigOccupy;
    std::string EXHAUSTNUM;
    const std::string EXHAUSTNUM_ = "EXHAUSTNUM";
    int m_ExhaustNum = 0;

    int ExhaustNum() const { return m_ExhaustNum; }
    void SetExhaustNum(int value);

    void OnStart(CollectCdt kind);
    void LoadData();
    void SetModel();
    void SetScript();
    void SetView();
    void SetCameraView() { SetView(); }
    std::vector<SmallItemControl*> GetSmallControl() const;
    std::vector<BigItemControl*> GetBigControl() const;

    void Update() override;  // the regrowth step

    // How a child's name classes it in a field of this kind.
    enum class NodeClass { None, Big, Small };
    static NodeClass Classify(CollectCdt kind, const std::string& childName);

  private:
    void CountExhausted();
};

// SPDX-License-Identifier: MIT
#pragma once
// One cell of the skill list: icon, name, description, the level the skill is at ("Lv1" for
// a skill never raised), the food price of the next level and the upgrade button, covered by
// a lock while the food stock is below the price. Every live cell redraws when the food stock
// changes (UpgradeRefresh); a view subscribes once and stays subscribed while it lives.
#include <cstdint>

#include "foundation/core/Send.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/time/Tween.h"
#include "platform/ui/Button.h"

namespace platform {
class Image;
class Text;
}  // namespace platform
class UpgradeData;

class UpgradeView : public platform::Component {
  public:
    // The press animation: down to 0.7 and back, 0.1 s each way.
    static constexpr float kPressScale = 0.7f;
    static constexpr float kPressSeconds = 0.1f;

    platform::Handle<platform::Image> imgIcon;         // "icon"
    platform::Handle<platform::Text> txtTitle;         // "title"
    platform::Handle<platform::Text> txtIntroduction;  // "Introduction"
    platform::Handle<platform::Text> txtlv;            // "lv"
    platform::Handle<platform::Button> btnUpgrade;     // "buttonUpgrade"
    platform::Handle<platform::GameObject> Upgrade;    // the same object, for the animation
    platform::Handle<platform::GameObject> Lock;       // "buttonLock"
    platform::Handle<platform::Text> LockWhy;          // "buttonLock/why": what is missing
    platform::Handle<platform::Text> Cost;             // "MatList/List/icon1/Text"
    UpgradeData* data = nullptr;  // owned by UpgradeMgr, which lives for the run
    int32_t buildID = 0;

    void SetData(platform::GameObject* cell, UpgradeData* entry);
    void RefreshData();
    void RefreshView();
    void OnUpgradeClick();

    void OnDestroy() override;

  private:
    void Init(platform::GameObject* cell);
    void PlayPress();
    void OnFoodChanged(const MsgArgs& args);
    BroadcastCallBack RefreshCallback() {
        return BroadcastCallBack::Bind<&UpgradeView::OnFoodChanged>(this);
    }

    platform::Handle<platform::GameObject> cell_;
    bool subscribed_ = false;
    platform::TweenPtr press_;
};

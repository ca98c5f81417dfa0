// SPDX-License-Identifier: MIT
#pragma once
// The main window's bottom bar: "CRAFT AND BUILD" and "UPGRADE PEOPLE", each with its tooltip.
// The build tooltip follows the guide's build tips; the upgrade group appears once the House
// stands, with its tooltip until the player first presses it.
#include <string>

#include "foundation/core/Enums.h"
#include "foundation/core/Send.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"

class MainBottomProxy {
  public:
    const std::string SHOWUPGRADE = "SHOWUPGRADE";

    // Child paths under "Root/Bottom".
    platform::GameObject* transBuild = nullptr;        // "CRAFT AND BUILD"
    platform::GameObject* transUpgrade = nullptr;      // "UPGRADE PEOPLE"
    platform::Button* btnBuild = nullptr;              // "CRAFT AND BUILD/entity"
    platform::Button* btnUpgrade = nullptr;            // "UPGRADE PEOPLE/entity"
    platform::GameObject* transBuildTool = nullptr;    // "CRAFT AND BUILD/ToolTip"
    platform::GameObject* transUpgradeTool = nullptr;  // "UPGRADE PEOPLE/ToolTip"
    platform::Text* txtBuild = nullptr;     // "CRAFT AND BUILD/ToolTip/ToolTipText/ContentText"
    platform::Text* txtBuildF = nullptr;    // "CRAFT AND BUILD/ToolTip/ToolTipText"
    platform::Text* txtUpgrade = nullptr;   // "UPGRADE PEOPLE/ToolTip/ToolTipText/ContentText"
    platform::Text* txtUpgradeF = nullptr;  // "UPGRADE PEOPLE/ToolTip/ToolTipText"

    // Saved under SHOWUPGRADE as 1 or 0, straight in the store: the upgrade button is unlocked.
    bool ShowUpgrade = false;
    // Not saved: from the unlocking until the first press of the upgrade button.
    bool ShowUpgradeTip = false;

    void Init(platform::GameObject* bottom);
    // Every bus subscription off (the window is going away; its buttons go with it).
    void Clear();
    // When the window opens: ShowTips while tips are on, Enable otherwise.
    void Open();
    // When the window closes: the build button and the tip-state messages stop.
    void Close();

    void ShowBuildTips(BuildTipState state);
    void ShowUpgradeNow();
    void OnBuildPressed();
    void OnUpgradePressed();

  private:
    void OnChangeBuildTipState(const MsgArgs& args);
    void OnFruitShow(const MsgArgs&) { ShowUpgradeNow(); }
    void OnShowBottom(const MsgArgs&);
    template <auto Method>
    BroadcastCallBack Bind() {
        return BroadcastCallBack::Bind<Method>(this);
    }

    platform::Button::ListenerId buildListener_ = 0;
    platform::Button::ListenerId upgradeListener_ = 0;
};

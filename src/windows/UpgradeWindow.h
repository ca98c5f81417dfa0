// SPDX-License-Identifier: MIT
#pragma once
// The upgrade dialog of one function, opened by tapping its building: icon, name,
// description, level, the cost of the next level and an upgrade button that hands the recipe
// to the crafting queue. A function goes up to level 4 from here ("Lv Max"); the craft list
// takes it further. It never opens over the craft list or the skill list.
#include <cstdint>
#include <string_view>

#include "foundation/core/Enums.h"
#include "foundation/windows/BaseWindowWrapper.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Button.h"
#include "windows/CostLayouts.h"

namespace platform {
class Image;
class Text;
}  // namespace platform
class BuildData;

class UpgradeWindow : public BaseWindowWrapper<UpgradeWindow> {
  public:
    static constexpr std::string_view kTypeName = "UpgradeWindow";
    // The highest level this dialog upgrades to.
    static constexpr int32_t kMaxLevel = 4;

    platform::Handle<platform::Button> btnClose;            // "Root/BG/buttonclose"
    platform::Handle<platform::Image> imgIcon;              // "Root/BG/bg/icon"
    platform::Handle<platform::Text> txtTitle;              // "Root/BG/bg/title"
    platform::Handle<platform::Text> txtIntro;              // "Root/BG/bg/Introduction"
    platform::Handle<platform::Text> txtLv;                 // "Root/BG/bg/lv"
    platform::Handle<platform::Button> btnUpgrade;          // "Root/BG/bg/button"
    platform::Handle<platform::GameObject> transLock;       // "Root/BG/bg/unlock"
    platform::Handle<platform::Text> txtLock;               // "Root/BG/bg/unlock/1/Text"
    platform::Handle<platform::GameObject> transGuideLock;  // "Root/BG/bg/buttonLock"
    CostLayouts costs;                                      // "Root/BG/bg/MatList"
    BuildData* data = nullptr;
    int32_t buildID = 0;
    int showNum = 0;

    // Fills the dialog for one function; callable before it is open (or even made).
    static void SetData(FunctionCdt functionCdt);
    // Opens only while neither the craft list nor the skill list is shown.
    static void OpenThis();
    static void CloseThis();

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;

    void Fill(FunctionCdt functionCdt);
    void OnUpgradeClick();

  private:
    void FindControls();
    platform::Button::ListenerId closeId_ = 0, upgradeId_ = 0;
    bool found_ = false;
};

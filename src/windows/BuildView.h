// SPDX-License-Identifier: MIT
#pragma once
// One cell of the craft list. Cells are recycled as the list scrolls, so a view is bound to
// different catalogue entries over time; it looks its children up once, the first time.
//
// What a cell shows follows the entry's state: Lock and Next show which function must be
// crafted first ("Craft the Axe"), Show gives the level, the cost of the next level and the
// craft or upgrade button. While the tutorial guide runs only the guided function's buttons
// are free; three-material recipes stay blocked until metal can be made.
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Button.h"
#include "windows/CostLayouts.h"

namespace platform {
class Image;
class Text;
}  // namespace platform
class BuildData;

class BuildView : public platform::Component {
  public:
    platform::Handle<platform::Image> imgIcon;              // "icon"
    platform::Handle<platform::Text> txtTitle;              // "title"
    platform::Handle<platform::Text> txtIntroduction;       // "Introduction"
    CostLayouts costs;                                      // "MatList": MatList, Show1..Show3
    platform::Handle<platform::GameObject> transTips;       // "ToolTipTurn"
    platform::Handle<platform::Text> TipF;                  // "ToolTipTurn/ToolTipText"
    platform::Handle<platform::Text> Tip;                   // "ToolTipTurn/ToolTipText/ContentText"
    platform::Handle<platform::Text> txtLevel;              // "lv"
    platform::Handle<platform::GameObject> transNext;       // "lv/Image"
    platform::Handle<platform::GameObject> transGuideLock;  // "buttonLock"
    platform::Handle<platform::Text> txtGuideLock;          // "buttonLock/why": its reason
    platform::Handle<platform::GameObject> transLock;       // "unlock"
    platform::Handle<platform::GameObject> transLock1;      // "unlock/1"
    platform::Handle<platform::GameObject> transLock2;      // "unlock/2"
    platform::Handle<platform::Text> txtLock;               // "unlock/1/Text"
    platform::Handle<platform::Button> btnCraft;            // "buttonCRART"
    platform::Handle<platform::Button> btnUpgrade;          // "buttonUpgrade"
    BuildData* data = nullptr;  // owned by the catalogue, which lives for the run
    int32_t buildID = 0;        // the entry's item number, 100 + its function
    int showNum = 0;            // materials the next level needs, 1..3

    // Binds the cell to an entry and draws it.
    void SetData(platform::GameObject* cell, BuildData* entry);
    void RefreshData();
    void RefreshView();

    void OnCraftClick();
    void OnUpgradeClick();

  private:
    void Init(platform::GameObject* cell);
    void ShowLockedBy();
    void ShowGuideTip();
    void ViewLocked(bool next);
    void ShowLockReason(const std::string& why);
    void ViewShown();
    // True while the tutorial guide runs.
    static bool GuideRuns();

    platform::Handle<platform::GameObject> cell_;
};

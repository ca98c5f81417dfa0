// SPDX-License-Identifier: MIT
#pragma once
// The crafting queue: one craft at a time. A recipe of up to three material lists (Wood,
// Stone, Metal carried as Ore) counts what is still to hand out to a worker and what is still
// to deliver; crafting starts when nothing is left to deliver or the whole crew waits at the
// site. One class in two files: TaskMgr.cpp holds the sections "saved properties" and "the
// queue" (with the level start, the load and the crew link); TaskMgrDisplay.cpp holds every
// function of the section "the displays" (the panel in the main window, the pre-build marker,
// the end of a craft, the hand-over of the crafted function) and the private FindPanel and
// FindPreBuild.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "crafting/TaskGuide.h"
#include "foundation/core/CrewLink.h"
#include "foundation/core/Enums.h"
#include "foundation/core/LocalSave.h"
#include "foundation/core/Singleton.h"
#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"

class CraftingControl;
class FunctionView;
class PreBuildControl;

class TaskMgr : public Singleton<TaskMgr> {
  public:
    // Seconds of crafting per unit of material, before the craft skill.
    const float craftSpeed = 0.5f;
    static constexpr int kListCount = 3;
    // The most units one list of a recipe holds (RoundAmount refuses more); what is still to
    // deliver lies between minus that (bags brought more) and the list's total.
    static constexpr int32_t kMostUnits = std::numeric_limits<int32_t>::max() / 2;
    // Where the main window carries the crafting panel, and the part it is made from.
    static constexpr const char* kMainWindow = "Win_MainWindow";
    static constexpr const char* kPanelInWindow = "Root/Bottom/crafting";
    static constexpr const char* kPanelPart = "crafting";  // ui/Prefab/crafting

    // One material list of the recipe: 1 Wood, 2 Stone, 3 Metal (fed as Ore).
    struct CraftList {
        std::string key, keyMax;  // "LISTNUM1", "LISTNUM1MAX", ...
        int32_t remaining = 0;    // still to deliver; saved; may go below 0 (a full bag)
        int32_t total = 0;        // the recipe's amount; saved
        int32_t unhanded = 0;     // not yet handed out to a worker; not saved
    };

    TaskMgr();

    // Level start (after the camera, before the time manager): the panel and the marker,
    // both hidden, then the saved queue.
    void Init();
    void Clear();
    void InitMsg() {}
    void ClearMsg() {}
    void LoadData();

    // --- saved properties; every setter saves at once ---
    int32_t ListNum() const { return m_ListNum; }
    void SetListNum(int32_t value);
    int32_t ListNum1() const { return lists_[0].remaining; }
    int32_t ListNum2() const { return lists_[1].remaining; }
    int32_t ListNum3() const { return lists_[2].remaining; }
    int32_t ListNum1Max() const { return lists_[0].total; }
    int32_t ListNum2Max() const { return lists_[1].total; }
    int32_t ListNum3Max() const { return lists_[2].total; }
    int32_t UseListNum1() const { return lists_[0].unhanded; }
    int32_t UseListNum2() const { return lists_[1].unhanded; }
    int32_t UseListNum3() const { return lists_[2].unhanded; }
    // List k (1..3); an index outside that answers an empty list, with an error line.
    const CraftList& List(int k) const;
    void SetRemaining(int k, int32_t value);
    void SetTotal(int k, int32_t value);

    CraftingCdt craftingCdt() const { return m_craftingCdt; }
    void SetCraftingCdt(CraftingCdt value);
    bool CanMetal() const { return m_CanMetal; }
    // Recipes with metal are allowed from now on (the Smelter stands); saved.
    void SetCanMetal(bool value);

    // --- the queue ---
    // A recipe (wood, stone, metal amounts) becomes the queue.
    void ChangeData(const std::vector<double>& recipe);
    // The first material still to hand out (Wood, Stone, Ore in that order), or None.
    PickCdt JudgeHaveMat() const;
    // How much of JudgeHaveMat() is still to hand out; 0 when nothing is.
    int JudgeMatNum() const;
    // n > 0 hands n units out, n < 0 gives them back; Wood, Stone and Ore only.
    void UseMatToDecrease(PickCdt m, int n);
    // n units of m were delivered to the site (saved); Wood, Stone and Ore only.
    void DecreaseMatNum(PickCdt m, int n);
    // A worker arrived at the site; crafting starts when nothing is left to deliver or every
    // enabled worker waits there.
    void JudgeToCraft();
    // Every enabled worker starts crafting; the panel shows the bar and its timer runs.
    void AllToCraft();
    // Seconds the current recipe takes with the crew's craft skill.
    float GetCraftTime() const;
    // (craftSpeed x total) x (0.1 + 0.9 x max(1 - 0.05 x skill, 0)), in single precision.
    static float CraftTimeFor(int32_t totalUnits, int32_t craftSkill, float secondsPerUnit);
    // A recipe amount as the queue counts it: to single precision, then to the nearest
    // whole number, halves to the even one (16.5 gives 16, 17.5 gives 18).
    static int32_t RoundAmount(double amount);

    // --- the tutorial guide (its own class; these forward) ---
    TaskGuide& guide() { return guide_; }
    GuideCdt Guide() const { return guide_.Guide(); }
    void GuideNumAdd() { guide_.GuideNumAdd(); }
    void GuideToUpgrade() { guide_.GuideToUpgrade(); }

    // --- the displays (TaskMgrDisplay.cpp) ---
    // The crafting panel (and, for a new function, the pre-build marker) over the function
    // being crafted or upgraded; announces the craft to the scheduler.
    void ShowCraft(FunctionView* view, platform::Vec3 pos, CraftingCdt state, bool showPre);
    // Keeps the panel's centre within 275 units of the centre line.
    void JudgmentUiInScreen(platform::GameObject* panel, platform::Vec3& pos);
    // The craft is over: panel hidden, function shown, levels replayed, crew released.
    void HideCraft();
    // The crafted function is shown; the marker goes.
    void SetFunctionView();
    // The marker's stage follows the deliveries: 0 no wood yet, 2 wood and stone, else 1.
    void SetpreBuildView();
    // The stage SetpreBuildView() gives for the current lists.
    int PreBuildStage() const;
    // Anchored x of a panel kept on screen (half width 375, margin 100, limit 275).
    static float KeepOnScreenX(float x);
    // Interface y (units from the screen's middle) of a panel's centre kept below the stock
    // counters on a screen `screenHeight` units tall.
    static float KeepBelowCounters(float y, float screenHeight);

    // The panel: the main window's own once it exists, else the part made under the normal
    // canvas at Init. Null only when neither could be had (with an error line).
    platform::GameObject* Panel();
    CraftingControl* Control();
    // The crafting display's function, as a press in the dialogs hands it over: the display
    // is told (OnStart) once it stands; before that only its saved key is written, which it
    // reads when it starts.
    void SetCraftingFunction(FunctionCdt function);
    PreBuildControl* PreBuild();

    platform::Handle<platform::GameObject> transCraft;
    platform::Handle<CraftingControl> craftingControl;
    platform::Handle<FunctionView> functionView;
    platform::Handle<platform::GameObject> transPreBuild;
    platform::Handle<PreBuildControl> preBuildControl;

    // The crew and windows as the queue sees them: the installed crew link
    // (foundation/core/CrewLink.h). SetCrew installs another; null installs the null link.
    CrewLink& crew() { return CrewLink::Get(); }
    void SetCrew(std::unique_ptr<CrewLink> link);

  private:
    CraftList& MutableList(int k);
    CraftList* ListFor(PickCdt m);
    void LoadList(CraftList& list);
    void FindPanel();
    void FindPreBuild();

    const std::string LISTNUM = "LISTNUM";
    static constexpr IntRange kListNumRange{0, kListCount, "lists"};
    static constexpr IntRange kTotalRange{0, kMostUnits, "units in all"};
    const std::string CRAFTINGCDT = "CRAFTINGCDT";
    const std::string CANMETAL = "CANMETAL";
    int32_t m_ListNum = 0;
    CraftList lists_[kListCount];
    CraftingCdt m_craftingCdt = CraftingCdt::None;
    bool m_CanMetal = false;
    // True while the panel is the part made here because the main window had none.
    bool ownPanel_ = false;
    TaskGuide guide_;
};

#pragma once
#include <vector>

#include "crafting/TaskGuide.h"
#include "foundation/core/Enums.h"
#include "foundation/core/Singleton.h"
#include "platform/core/Math.h"

class FunctionView;

// The crafting queue: one craft at a time.
class TaskMgr : public Singleton<TaskMgr> {
  public:
    void Init() { guide_.Init(); }
    void Clear() { guide_.Clear(); }
    void InitMsg() {}
    void ClearMsg() {}

    // Filled in with the crafting queue: allows recipes with metal from now on (saved).
    void SetCanMetal(bool value) { (void)value; }

    // Filled in with the crafting queue: a recipe (wood, stone, metal amounts) becomes the queue.
    void ChangeData(const std::vector<double>& recipe) { (void)recipe; }
    // Filled in with the crafting queue: the first material still to hand out, or None.
    PickCdt JudgeHaveMat() const { return PickCdt::None; }
    // Filled in with the crafting queue: how much of JudgeHaveMat() is still to hand out.
    int JudgeMatNum() const { return 0; }
    // Filled in with the crafting queue: n > 0 hands n units out, n < 0 gives them back.
    void UseMatToDecrease(PickCdt m, int n) { (void)m, (void)n; }
    // Filled in with the crafting queue: n units of m were delivered to the site (saved).
    void DecreaseMatNum(PickCdt m, int n) { (void)m, (void)n; }
    // Filled in with the crafting queue: a worker arrived at the site; crafting starts when
    // allowed.
    void JudgeToCraft() {}

    // The tutorial guide (its own class; these forward).
    TaskGuide& guide() { return guide_; }
    GuideCdt Guide() const { return guide_.Guide(); }
    void GuideNumAdd() { guide_.GuideNumAdd(); }
    void GuideToUpgrade() { guide_.GuideToUpgrade(); }

    // Filled in with the crafting displays: the crafting panel (and, for a new function, the
    // pre-build marker) over the function being crafted or upgraded.
    void ShowCraft(FunctionView* view, platform::Vec3 pos, CraftingCdt state, bool showPre) {
        (void)view, (void)pos, (void)state, (void)showPre;
    }

  private:
    TaskGuide guide_;
};

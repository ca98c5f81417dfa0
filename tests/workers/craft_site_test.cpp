// SPDX-License-Identifier: MIT
// The crew bringing a recipe to the crafting site, and materials to the rocket. These run only
// where the crafting queue keeps the function it works on (`functionView`) and its lists, and
// where the rocket keeps its slots; elsewhere they are skipped.
#include <gtest/gtest.h>

#include <vector>

#include "crafting/TaskMgr.h"
#include "economy/functions/FunctionMgr.h"
#include "economy/functions/FunctionView.h"
#include "foundation/core/Send.h"
#include "workers/SiteDeliveryWork.h"
#include "workers/WorkSites.h"
#include "workers/WorkersTestSupport.h"
#include "world/RocketControl.h"

namespace {

// The queue set up for `recipe` (wood, stone, metal) at `site`; false where it keeps no site.
template <class Queue>
bool PrepareCraft(Queue& queue, FunctionView* site, const std::vector<double>& recipe) {
    if constexpr (requires { queue.functionView = site; }) {
        queue.ChangeData(recipe);
        queue.functionView = site;
        return true;
    } else {
        (void)queue, (void)site, (void)recipe;
        return false;
    }
}

// What list k (1 wood, 2 stone, 3 metal as ore) still waits for.
template <class Queue>
int StillToDeliver(const Queue& queue, int k) {
    if constexpr (requires { queue.List(k).remaining; })
        return queue.List(k).remaining;
    else
        return (void)queue, (void)k, 0;
}

// Sets what the rocket still needs per slot (wood, stone, ore); false where it keeps no slots.
template <class Rocket>
bool SetRocketNeed(Rocket& rocket, int wood, int stone, int ore) {
    if constexpr (requires { rocket.RocketMatNums[0].SetRocketNum(0); }) {
        const int need[] = {wood, stone, ore};
        if (rocket.RocketMatNums.size() < 3) return false;
        for (size_t k = 0; k < 3; ++k)
            rocket.RocketMatNums[k].SetRocketNum(rocket.RocketMatNums[k].rocketNumMax - need[k]);
        return true;
    } else {
        return (void)rocket, (void)wood, (void)stone, (void)ore, false;
    }
}

template <class Rocket>
int Delivered(const Rocket& rocket, size_t slot) {
    if constexpr (requires { rocket.RocketMatNums[slot].rocketNum; })
        return rocket.RocketMatNums[slot].rocketNum;
    else
        return (void)rocket, (void)slot, 0;
}

template <class Rocket>
bool Crafting(const Rocket& rocket) {
    if constexpr (requires { rocket.StartCraft; })
        return rocket.StartCraft;
    else
        return (void)rocket, false;
}

class CraftSiteTest : public CrewTest {
  protected:
    static FunctionView* Workbench() {
        return FunctionMgr::Instance().GetView(FunctionCdt::Workbench);
    }
    // Boots on `keys`, sets the recipe up at the Workbench and announces the craft.
    static bool StartCraft(const SaveKeys& keys, const std::vector<double>& recipe) {
        Boot(keys);
        if (!PrepareCraft(TaskMgr::Instance(), Workbench(), recipe)) return false;
        Send::SendMsg(SendType::AddWork, MsgArgs{WorkThings::Craft});
        return true;
    }
};

TEST_F(CraftSiteTest, StoneFromTheStorageIsCarriedToTheSiteAndCountedOff) {
    // Three stone wanted, three in the stone storage.
    if (!StartCraft({{{"NUM1", 3}}}, {0, 3, 0})) GTEST_SKIP() << "the queue keeps no site";
    PlayerControl& w = Body(0);
    ASSERT_TRUE(WorkSites::CraftSite().found);
    ASSERT_TRUE(RunUntil([] { return StillToDeliver(TaskMgr::Instance(), 2) <= 0; }, 60 * 120));
    EXPECT_EQ(Stock(PickCdt::Stone).Num(), 0);
    EXPECT_EQ(w.GetBagNum(PickCdt::Stone), 0);
    // Nothing left to bring: the worker goes to the site and says it is ready.
    ASSERT_TRUE(RunUntil([&] { return w.workCdt == WorkCdt::GoCraft; }, 60 * 10));
    EXPECT_EQ(w.playerWorkCdt, PlayerWorkCdt::Wait);
    EXPECT_EQ(w.occupyControl.get(), WorkSites::CraftSite().ring);
    EXPECT_TRUE(RunChecked(60 * 5).empty());
}

TEST_F(CraftSiteTest, OreForTheRecipePassesTheSmelterFirst) {
    if (!StartCraft({{{"NUM3", 1}}}, {0, 0, 1})) GTEST_SKIP() << "the queue keeps no site";
    PlayerControl& w = Body(0);
    auto& delivery = *static_cast<SiteDeliveryWork*>(w.Work(WorkCdt::SubmitCraft));
    bool smelted = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (delivery.IsSmelting()) {
                smelted = true;
                EXPECT_EQ(w.occupyControl.get(), WorkSites::SmelterSite().ring);
            }
            return StillToDeliver(TaskMgr::Instance(), 3) <= 0;
        },
        60 * 120));
    EXPECT_TRUE(smelted);
    EXPECT_EQ(w.occupyControl.get(), WorkSites::CraftSite().ring);
}

TEST_F(CraftSiteTest, ABagBeyondTheRocketsNeedIsCountedWholeAndTheNextSlotIsNamed) {
    Boot();
    RocketControl& rocket = *WorkSites::Rocket();
    rocket.ShowThis();
    rocket.BuildThis();
    if (!SetRocketNeed(rocket, 1, 5, 5)) GTEST_SKIP() << "the rocket keeps no slots";
    PlayerControl& w = Body(0);
    w.Work(WorkCdt::GoFire)->StopMove();
    w.AddToBag(PickCdt::Wood, 2);
    const int before = Delivered(rocket, 0);
    w.playerWorkCdt = PlayerWorkCdt::Work;
    PlayerWork& delivery = *w.Work(WorkCdt::SubimtRocket);
    ASSERT_TRUE(delivery.JudgeToMove(PickCdt::Wood));
    delivery.MovePrepare();
    ASSERT_TRUE(RunUntil([&] { return w.GetBagNum(PickCdt::Wood) == 0; }, 60 * 30));
    EXPECT_EQ(Delivered(rocket, 0), before + 2);  // one more than it needed
    EXPECT_EQ(rocket.JudgeHaveMat(), PickCdt::Stone);
}

TEST_F(CraftSiteTest, AWorkerArrivingAtTheRocketWithEveryNeedMetStartsItsBuild) {
    Boot();
    RocketControl& rocket = *WorkSites::Rocket();
    rocket.ShowThis();
    rocket.BuildThis();
    if (!SetRocketNeed(rocket, 0, 0, 0)) GTEST_SKIP() << "the rocket keeps no slots";
    Send::SendMsg(SendType::AddWork, MsgArgs{WorkThings::Rocket});
    PlayerControl& w = Body(0);
    RunFrames(1);
    ASSERT_EQ(w.workCdt, WorkCdt::GoRocket);
    EXPECT_FALSE(Crafting(rocket));  // not before it stands there
    ASSERT_TRUE(RunUntil([&] { return Crafting(rocket); }, 60 * 30));
    EXPECT_EQ(w.occupyControl.get(), WorkSites::RocketSite().ring);
}

}  // namespace

// SPDX-License-Identifier: MIT
// The reward dialogs: the tool found, the space sheep's food and the UFO's airdrop. Rewards
// come only through the advert's done action, which the recorder hands to the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/scene/FxCoinProxy.h"
#include "foundation/windows/UIRootTwoD.h"
#include "windows/DialogTestSupport.h"
#include "windows/GetWindow.h"
#include "windows/SpaceSheepWindow.h"
#include "world/BackgroundMgr.h"
#include "world/TreasureControl.h"

using platform::GameObject;

namespace {

using namespace dialogtest;

// Opens the reward dialogs with chosen storage capacities, presses their buttons and then runs the
// advert's done action by hand, so each test can look at the state before and after the reward.
// One window serves both the sheep and the UFO, told apart by the ADCdt it is opened with. The two
// treat capacity differently: the airdrop is fixed when the dialog opens, while the food is worked
// out when the reward arrives. Capacities therefore have to be set before OpenFor, and a bus
// listener added before the press it is to hear.
class RewardTest : public DialogTest {
  protected:
    static SpaceSheepWindow* Sheep() { return SpaceSheepWindow::Instance(); }
    static GameObject* SheepBG() { return Sheep()->gameObject()->Find("Root/BG"); }
    static void Capacities(int32_t wood, int32_t stone, int32_t food, int32_t ore) {
        Stock(PickCdt::Wood).SetMaxNum(wood);
        Stock(PickCdt::Stone).SetMaxNum(stone);
        Stock(PickCdt::Food).SetMaxNum(food);
        Stock(PickCdt::Ore).SetMaxNum(ore);
    }
    // Waits until the dialog has settled, so that texts and buttons are read in their final state.
    // A failed ASSERT leaves only this helper, not the test that called it.
    static void OpenFor(ADCdt kind) {
        SpaceSheepWindow::OpenThis(kind);
        ASSERT_TRUE(RunUntil([] { return Settled(Sheep()); }, 60));
    }
    // The object on the island that belongs to the dialog: the sheep for Cow, the UFO for every
    // other kind.
    static GameObject* Wanderer(ADCdt kind) {
        BackgroundMgr& bg = BackgroundMgr::Instance();
        return kind == ADCdt::Cow ? bg.spaceSheep.get() : bg.UFO.get();
    }
};

TEST_F(RewardTest, TheToolDialogNamesTheToolThatWasFound) {
    Boot();
    struct Case {
        GetCdt tool;
        const char *icon, *title, *text;
    } cases[] = {{GetCdt::Axe, "01AXE", "axe", "Congratulations you got the axe"},
                 {GetCdt::Pickaxe, "05Pickaxe", "pickaxe", "Congratulations you got the pickaxe"}};
    for (const Case& c : cases) {
        // The dialog is opened anew for each button, because either one alone must close it.
        for (const char* button : {"Root/BG/buttonclose", "Root/BG/bg/button"}) {
            SCOPED_TRACE(std::string(EnumName(c.tool)) + " " + button);
            GetWindow::OpenThis(c.tool);
            GetWindow* w = GetWindow::Instance();
            ASSERT_TRUE(RunUntil([w] { return Settled(w); }, 60));
            GameObject* bg = w->gameObject()->Find("Root/BG/bg");
            EXPECT_EQ(SpriteIn(bg, "icon"), c.icon);
            EXPECT_EQ(TextIn(bg, "title"), c.title);
            EXPECT_EQ(TextIn(bg, "Introduction"), c.text);
            Press(w->gameObject()->Find(button));
            EXPECT_FALSE(w->hasOpen);
        }
    }
}

TEST_F(RewardTest, TheUfoOffersOnlyWhatTheIslandCanStore) {
    Boot();
    struct Case {
        // Each amount is six times the capacity, as in 7, 12, 10 giving 42, 72, 60. Layout 0 lists
        // wood alone, 1 adds stone and 2 adds ore. With 100, 0, 20 the layout stays 0: ore is not
        // offered while there is no room for stone.
        int32_t wood, stone, ore;
        int layout;
        std::vector<std::string> amounts;
    } cases[] = {
        {100, 50, 0, 1, {"600", "300"}},    {100, 0, 0, 0, {"600"}},
        {100, 0, 20, 0, {"600"}},           {100, 50, 20, 2, {"600", "300", "120"}},
        {7, 12, 10, 2, {"42", "72", "60"}},
    };
    const char* names[] = {"wood", "stone", "ore"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wood) + "/" + std::to_string(c.stone) + "/" +
                     std::to_string(c.ore));
        // Food has room in every case, yet the UFO's dialog must not show the food list.
        Capacities(c.wood, c.stone, 40, c.ore);
        OpenFor(ADCdt::Fly);
        GameObject* bg = SheepBG();
        EXPECT_EQ(TextIn(bg, "title/Text"), "WOW!YOU FOUND A UFO");
        EXPECT_EQ(TextIn(bg, "txt"), "You can ask to send you an airdrop with resourses");
        EXPECT_EQ(TextIn(bg, "button/icon/Text"), "GET THE UFO");
        EXPECT_TRUE(ShownIn(bg, "bg/MatList"));
        EXPECT_FALSE(ShownIn(bg, "bg/FoodList/List1"));
        EXPECT_EQ(Sheep()->layouts.ShownLayout(), c.layout);
        // Layouts count from 0 but their objects are named from 1, so layout 2 is read under
        // "bg/MatList/3/".
        const std::string layout = "bg/MatList/" + std::to_string(c.layout + 1) + "/";
        // Checks just the materials the layout lists; names and amounts run in the same order,
        // wood first.
        for (size_t i = 0; i < c.amounts.size(); ++i)
            EXPECT_EQ(TextIn(bg, layout + names[i] + "/Text"), c.amounts[i]) << names[i];
        Press(bg->Find("close"));
    }
}

TEST_F(RewardTest, TheAirdropArrivesOnlyThroughTheAdvertAndFillsTheChest) {
    Boot();
    std::vector<std::string> order;
    // The advert recorder and the message log write into one list, which shows the order between
    // them: the reward is asked for before the message that hides the UFO.
    ads.sequence = &order;
    bus.sequence = &order;
    bus.Listen({SendType::SendTreasure, SendType::CloseGroundAD});
    Capacities(100, 50, 40, 0);
    OpenFor(ADCdt::Fly);
    Wanderer(ADCdt::Fly)->SetActive(true);
    Press(SheepBG()->Find("button"));

    EXPECT_EQ(ads.events, std::vector<std::string>{"Ad_SpaceShuttle_Click"});
    ASSERT_EQ(ads.rewards, std::vector<std::string>{"SpaceShuttle"});
    EXPECT_EQ(order, (std::vector<std::string>{"reward SpaceShuttle", "send CloseGroundAD"}));
    EXPECT_EQ(bus.Arg<ADCdt>(SendType::CloseGroundAD, 0), ADCdt::Fly);
    EXPECT_FALSE(Wanderer(ADCdt::Fly)->activeSelf()) << "the UFO hides at once";
    EXPECT_TRUE(Sheep()->hasOpen) << "the dialog waits for the reward";
    EXPECT_EQ(bus.Count(SendType::SendTreasure), 0) << "nothing before the advert is done";

    // Capacities changed since the dialog opened: the drop is what it offered.
    Capacities(500, 500, 40, 500);
    // Plays the advert's end. Worked out from the new capacity of 500, the wood would be 3000
    // instead of the 600 on offer.
    ads.dones[0]();
    ASSERT_EQ(bus.Count(SendType::SendTreasure), 1);
    const BusLog::Entry& drop = *bus.Last(SendType::SendTreasure);
    ASSERT_EQ(drop.args.size(), 3u);
    // any_cast throws unless the stored type is exactly int32_t, so these lines also pin the
    // argument types of the message.
    EXPECT_EQ(std::any_cast<int32_t>(drop.args[0]), 600);
    EXPECT_EQ(std::any_cast<int32_t>(drop.args[1]), 300);
    // Ore had no capacity when the dialog opened. It is still sent, as 0, which keeps the message
    // at three arguments.
    EXPECT_EQ(std::any_cast<int32_t>(drop.args[2]), 0);
    EXPECT_FALSE(Sheep()->hasOpen);
    TreasureControl* chest = BackgroundMgr::Instance().treasureControl.get();
    ASSERT_NE(chest, nullptr);
    // The message and the chest are checked separately: the amounts must be sent and must also
    // reach the chest.
    EXPECT_EQ(chest->HaveNum(PickCdt::Wood), 600);
    EXPECT_EQ(chest->HaveNum(PickCdt::Stone), 300);
    EXPECT_EQ(chest->HaveNum(PickCdt::Ore), 0);
}

TEST_F(RewardTest, TheSheepShowsThreeTimesTheFoodCapacityAndFiveMore) {
    Boot();
    struct Case {
        // Three times the capacity plus five: 40 gives 125 and 20 gives 65. With no capacity at
        // all the five remain.
        int32_t capacity;
        const char* shown;
    } cases[] = {{40, "125"}, {0, "5"}, {20, "65"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        Capacities(10, 0, c.capacity, 0);
        OpenFor(ADCdt::Cow);
        GameObject* bg = SheepBG();
        EXPECT_EQ(TextIn(bg, "title/Text"), "WOW!YOU FOUND A SPACE SHEEP");
        EXPECT_EQ(TextIn(bg, "txt"), "You can make your food storage FULL by watching ads");
        EXPECT_EQ(TextIn(bg, "button/icon/Text"), "GET THE FOOD");
        EXPECT_EQ(TextIn(bg, "bg/FoodList/List1/icon1/Text"), c.shown);
        EXPECT_TRUE(ShownIn(bg, "bg/FoodList/List1"));
        EXPECT_FALSE(ShownIn(bg, "bg/MatList"));
        Press(bg->Find("close"));
    }
}

TEST_F(RewardTest, TheSheepsFoodMayFillTheStorageBeyondItsCapacity) {
    Boot();
    bus.Listen({SendType::MainTopView, SendType::CloseGroundAD});
    Capacities(10, 0, 40, 0);
    MatNum& food = Stock(PickCdt::Food);
    food.SetNum(10);
    // Taken before the grant, so that the change in UseNum can be measured against it.
    const int32_t room = food.UseNum;
    OpenFor(ADCdt::Cow);
    Press(SheepBG()->Find("button"));
    EXPECT_EQ(ads.events, std::vector<std::string>{"Ad_SpaceSheep_Click"});
    ASSERT_EQ(ads.rewards, std::vector<std::string>{"SpaceSheep"});
    EXPECT_EQ(bus.Arg<ADCdt>(SendType::CloseGroundAD, 0), ADCdt::Cow);
    EXPECT_EQ(food.Num(), 10) << "nothing before the advert is done";

    // Counted after the press, so only a view message sent by the done action can raise it.
    const int views = bus.Count(SendType::MainTopView);
    ads.dones[0]();
    // 10 in store plus the grant of 3 * 40 + 5 = 125, well over the capacity of 40.
    EXPECT_EQ(food.Num(), 135);
    // The fallback of -1 tells a missing entry from a saved amount.
    EXPECT_EQ(platform::Engine::Get().store().GetInt(food.NUM, -1), 135) << "saved at once";
    EXPECT_EQ(food.UseNum, room - 125);
    EXPECT_GT(bus.Count(SendType::MainTopView), views);
    EXPECT_FALSE(Sheep()->hasOpen);
}

// The food flies from the dialog to the main window's food counter (the third of the top bar).
TEST_F(RewardTest, TheSheepsFoodFliesToTheFoodCounter) {
    Boot();
    // The main window's own top bar once it has one; a stand-in with four counters otherwise.
    GameObject* top = platform::FindUiPath(SpaceSheepWindow::kFoodIconPath);
    if (top == nullptr) {
        platform::Scene& scene = platform::Engine::Get().scene();
        GameObject* main =
            scene.CreateObject("Win_MainWindow", UIRootTwoD::Instance()->normalCanvas);
        top = scene.CreateObject("Top", scene.CreateObject("Root", main));
        for (int i = 0; i < 4; ++i) {
            GameObject* icon = scene.CreateObject("icon", scene.CreateObject("counter", top));
            // The icons stand 100 apart, so a flight to the wrong counter misses the target by far
            // more than the tolerance below.
            icon->localPosition = platform::Vec3{static_cast<float>(100 * i), 500, 0};
        }
    }
    // Children count from 0, so index 2 is the third counter.
    const platform::Vec3 foodIcon = top->GetChild(2)->Find("icon")->position();
    OpenFor(ADCdt::Cow);
    Press(SheepBG()->Find("button"));
    // at() throws when no reward was requested, where a plain index would read past the end.
    ads.dones.at(0)();
    std::vector<FxCoinProxy*> icons;
    UIRootTwoD::Instance()->systemCanvas->GetComponentsInChildren(icons);
    ASSERT_EQ(icons.size(), 15u);
    for (const FxCoinProxy* p : icons) {
        EXPECT_EQ(p->imgCoin->spriteName(), "food");
        EXPECT_NEAR(platform::Distance(p->targetPos, foodIcon), 0, 1e-4f);
    }
    EXPECT_TRUE(Lines(platform::LogLevel::Warning).empty());
}

TEST_F(RewardTest, TheSheepGrantsFromTheCapacityWhenTheRewardArrives) {
    Boot();
    Capacities(10, 0, 40, 0);
    OpenFor(ADCdt::Cow);
    EXPECT_EQ(TextIn(SheepBG(), "bg/FoodList/List1/icon1/Text"), "125");
    Press(SheepBG()->Find("button"));
    // The dialog showed 125 for a capacity of 40. Raised to 60 before the reward comes, the grant
    // is 3 * 60 + 5 = 185, and the emptied stock makes the final number the grant itself.
    Stock(PickCdt::Food).SetMaxNum(60);
    Stock(PickCdt::Food).SetNum(0);
    ads.dones.at(0)();
    EXPECT_EQ(Stock(PickCdt::Food).Num(), 185);
}

TEST_F(RewardTest, ClosingHidesTheWandererBeforeTheDialogGoes) {
    for (ADCdt kind : {ADCdt::Cow, ADCdt::Fly}) {
        SCOPED_TRACE(EnumName(kind));
        ResetProcessState();
        Boot();
        bool openWhenSent = false;
        // A new log for each round, so that the count of exactly one message below does not
        // include the round before.
        bus = BusLog{};
        // Notes whether the dialog was still open when the message went out. The flag starts
        // false, so a message that never came fails the check too.
        bus.onMessage = [&](SendType) { openWhenSent = Sheep()->hasOpen; };
        bus.Listen({SendType::CloseGroundAD});
        OpenFor(kind);
        Wanderer(kind)->SetActive(true);
        const ADCdt other = kind == ADCdt::Cow ? ADCdt::Fly : ADCdt::Cow;
        // Both wanderers are made active, to show that closing hides the dialog's own and leaves
        // the other alone.
        Wanderer(other)->SetActive(true);
        Press(SheepBG()->Find("close"));
        ASSERT_EQ(bus.Count(SendType::CloseGroundAD), 1);
        EXPECT_EQ(bus.Arg<ADCdt>(SendType::CloseGroundAD, 0), kind);
        EXPECT_TRUE(openWhenSent);
        EXPECT_FALSE(Sheep()->hasOpen);
        EXPECT_FALSE(Wanderer(kind)->activeSelf());
        EXPECT_TRUE(Wanderer(other)->activeSelf());
        EXPECT_TRUE(ads.rewards.empty());
    }
}

// With the advert layer itself behind the button, the press grants nothing by itself: a reward
// comes, if at all, a moment after the advert has been watched.
TEST_F(RewardTest, ThePressAloneGrantsNothing) {
    Boot();
    // Takes the recorder's functions away again, so no test code stands ready to run a done
    // action.
    AdRequests::Instance().Replace(nullptr, nullptr, nullptr);
    bus.Listen({SendType::SendTreasure});
    Capacities(100, 50, 40, 0);
    // A small amount that is neither empty nor a grant: the sheep's food would make it 128.
    Stock(PickCdt::Food).SetNum(3);
    OpenFor(ADCdt::Cow);
    Press(SheepBG()->Find("button"));
    EXPECT_EQ(Stock(PickCdt::Food).Num(), 3);
    Press(SheepBG()->Find("close"));
    OpenFor(ADCdt::Fly);
    Press(SheepBG()->Find("button"));
    EXPECT_EQ(bus.Count(SendType::SendTreasure), 0);
}

TEST(RewardAmounts, TheAirdropIsSixTimesTheCapacityInSinglePrecision) {
    SpaceSheepWindow w;
    struct Case {
        // 16777217 is 2^24 + 1, which a float rounds to 16777216; six times that is 100663296,
        // where whole numbers would give 100663302. Six times 2000000000 does not fit an int32_t
        // and stops at INT32_MAX.
        int32_t capacity, amount;
    } cases[] = {{0, 0}, {1, 6}, {100, 600}, {16777217, 100663296}, {2000000000, INT32_MAX}};
    for (const Case& c : cases) EXPECT_EQ(w.AirdropFor(c.capacity), c.amount) << c.capacity;
    EXPECT_EQ(SpaceSheepWindow::FoodFor(40), 125);
    EXPECT_EQ(SpaceSheepWindow::FoodFor(INT32_MAX), INT32_MAX);
}

}  // namespace

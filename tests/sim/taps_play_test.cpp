// SPDX-License-Identifier: MIT
// The game after the guide, played through taps from prepared saves: skills bought with food,
// the sheep's and the UFO's rewards, the offers' countdowns and bonuses, a building upgraded
// from its own window, and the end of the game with its restart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/store/SqliteStore.h"
#include "sim/PlaySession.h"

namespace {

// A player who has just finished the guide: the seven guided functions built (the Watchtower
// once upgraded), the upgrade button unlocked and the offers strip revealed.
const std::map<std::string, int32_t> kAfterGuide = {
    {"GUIDE", 2},
    {"BUILDGUIDENUM", 8},
    {"BUILDNUM1", 8},
    {"BUILDLV1001", 1},
    {"BUILDLV1011", 1},
    {"BUILDLV1021", 1},
    {"BUILDLV1031", 2},
    {"BUILDLV1041", 1},
    {"BUILDLV1051", 1},
    {"BUILDLV1061", 1},
    {"FUNCTIONSTATEAxe", 3},
    {"FUNCTIONSTATEWoodstorage", 3},
    {"FUNCTIONSTATEWorkbench", 3},
    {"FUNCTIONSTATETower", 3},
    {"FUNCTIONSTATEPickaxe", 3},
    {"FUNCTIONSTATEHouse", 3},
    {"FUNCTIONSTATEBackpack", 3},
    {"SHOWUPGRADE", 1},
    {"MIDSHOW", 1},
};

class TapsPlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = ::testing::TempDir() + "liftoff-taps-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    // The save after the guide, with `extra` on top; the options of a session on it.
    std::vector<std::string> Prepared(const std::map<std::string, int32_t>& extra,
                                      const std::string& ads = "auto") const {
        const std::string file = Path("save-" + ads + ".db");
        auto save = platform::OpenSqliteStore(file);
        for (const auto& [key, value] : kAfterGuide) save->SetInt(key, value);
        for (const auto& [key, value] : extra) save->SetInt(key, value);
        return {"--save", file, "--fps", "5", "--ads", ads};
    }

    static int32_t Food(PlaySession& s) { return s.State()["stock"][2]["Num"]; }
    static nlohmann::json Worker(PlaySession& s, int32_t bh) {
        const nlohmann::json workers = s.State()["workers"];
        for (const auto& w : workers)
            if (w["bh"] == bh) return w;
        return nullptr;
    }
    static std::vector<std::string> Events(PlaySession& s) {
        std::vector<std::string> names;
        const nlohmann::json all = s.Ask("dump analytics")["analytics"];
        for (const auto& e : all) names.push_back(e["event"]);
        return names;
    }
    static bool Has(const std::vector<std::string>& events, const std::string& name) {
        for (const std::string& e : events)
            if (e == name) return true;
        return false;
    }

    std::string dir_;
};

constexpr const char* kCell = "Win_UpgradePeopleWindow/Root/BG/BG/Scroll/UpgradeCell";

TEST_F(TapsPlayTest, SkillsAreBoughtWithFoodUntilThePriceIsOutOfReach) {
    PlaySession s(Prepared({{"NUM2", 12}}), Path("err"));
    s.Do("frames 1");
    s.Do("tap \"Win_MainWindow/Root/Bottom/UPGRADE PEOPLE/entity\"");
    s.Do("run 0.5");
    ASSERT_TRUE(s.WindowOpen("UpgradePeopleWindow")) << s.Ask("dump windows");
    EXPECT_EQ(s.Text(std::string(kCell) + "/title"), "Move Speed");

    // Each press pays the shown price in food and raises the skill by one.
    int32_t food = 12;
    for (int32_t level = 0; level < 2; ++level) {
        SCOPED_TRACE(level);
        const int32_t price =
            std::atoi(s.Text(std::string(kCell) + "/MatList/List/icon1/Text").c_str());
        ASSERT_GT(price, 0);
        ASSERT_GE(food, price);
        EXPECT_FALSE(s.Shown(std::string(kCell) + "/buttonLock"));
        s.Do(std::string("tap ") + kCell + "/buttonUpgrade");
        food -= price;
        EXPECT_EQ(Food(s), food);
        EXPECT_EQ(s.State()["skills"][0]["level"], level + 1);
        EXPECT_EQ(s.Store()["UPGRADELV1"]["value"], level + 1);
    }
    // Too little food left: the lock covers the button and a finger on it buys nothing.
    EXPECT_TRUE(s.Shown(std::string(kCell) + "/buttonLock"));
    std::vector<nlohmann::json> buttons = s.TextItems("UPGRADE");
    ASSERT_FALSE(buttons.empty());
    nlohmann::json top = buttons[0];
    for (const nlohmann::json& b : buttons)
        if (b["rect"][1].get<double>() > top["rect"][1].get<double>()) top = b;
    s.TapItem(top);
    EXPECT_EQ(Food(s), food);
    EXPECT_EQ(s.State()["skills"][0]["level"], 2);
    EXPECT_EQ(s.CheckFailures(), "");
    EXPECT_EQ(s.Finish(), 0) << s.Err();
}

// The sheep shows up ten minutes into a game, the UFO five minutes later.
TEST_F(TapsPlayTest, TheSheepAndTheUfoRewardOnlyAdvertsWatchedToTheEnd) {
    struct Case {
        const char* ads;
        bool granted;
    };
    for (const Case& c : {Case{"auto", true}, Case{"none", false}}) {
        SCOPED_TRACE(c.ads);
        PlaySession s(Prepared({{"NUM2", 3}}, c.ads), Path(std::string("err-") + c.ads));
        s.Do("frames 1");
        // It walks in from the side of the island: tapped once it is in the middle.
        ASSERT_GE(s.RunUntil([&] { return s.State()["sheep"]["shown"] == true; }, 700, 20), 0);
        ASSERT_GE(s.RunUntil([&] { return s.State()["sheep"]["position"][0] < 1.0; }, 60), 0);
        nlohmann::json at = s.Ask("tapobject \"space sheep(Clone)\"");
        ASSERT_TRUE(at.is_object()) << s.Err();
        s.Do("run 0.5");
        ASSERT_TRUE(s.WindowOpen("SpaceSheepWindow"));
        EXPECT_EQ(s.Text("Win_SpaceSheepWindow/Root/BG/title/Text"), "WOW!YOU FOUND A SPACE SHEEP");
        EXPECT_EQ(s.Text("Win_SpaceSheepWindow/Root/BG/button/icon/Text"), "GET THE FOOD");
        // Food capacity 20: three times it and five.
        EXPECT_EQ(s.Text("Win_SpaceSheepWindow/Root/BG/bg/FoodList/List1/icon1/Text"), "65");
        const int32_t food = Food(s);
        s.Do("tap Win_SpaceSheepWindow/Root/BG/button");
        EXPECT_FALSE(s.State()["sheep"]["shown"]);  // gone at once, watched or not
        s.Do("run 6");                              // the advert and its reward
        EXPECT_EQ(Food(s), c.granted ? food + 65 : food);
        EXPECT_EQ(s.WindowOpen("SpaceSheepWindow"), !c.granted);
        if (!c.granted) s.Do("tap Win_SpaceSheepWindow/Root/BG/close");
        EXPECT_TRUE(Has(Events(s), "Ad_SpaceSheep_Click"));

        ASSERT_GE(s.RunUntil([&] { return s.State()["ufo"]["shown"] == true; }, 400, 20), 0)
            << s.Problems();
        ASSERT_GE(s.RunUntil([&] { return s.State()["ufo"]["position"][0] < 1.0; }, 60), 0);
        ASSERT_TRUE(s.Ask("tapobject UFO(Clone)").is_object()) << s.Err();
        s.Do("run 0.5");
        ASSERT_TRUE(s.WindowOpen("SpaceSheepWindow"));
        EXPECT_EQ(s.Text("Win_SpaceSheepWindow/Root/BG/title/Text"), "WOW!YOU FOUND A UFO");
        EXPECT_EQ(s.Text("Win_SpaceSheepWindow/Root/BG/button/icon/Text"), "GET THE UFO");
        // Only wood has a storage (7): six times it, alone.
        EXPECT_TRUE(s.Shown("Win_SpaceSheepWindow/Root/BG/bg/MatList/1"));
        EXPECT_FALSE(s.Shown("Win_SpaceSheepWindow/Root/BG/bg/MatList/2"));
        EXPECT_EQ(s.Text("Win_SpaceSheepWindow/Root/BG/bg/MatList/1/wood/Text"), "42");
        s.Do("tap Win_SpaceSheepWindow/Root/BG/button");
        s.Do("run 6");
        const nlohmann::json chest = s.State()["chest"];
        if (c.granted) {
            EXPECT_EQ(chest["counts"], (nlohmann::json{42, 0, 0})) << chest;
            EXPECT_EQ(chest["shown"], true);
        } else {
            EXPECT_EQ(chest["counts"], (nlohmann::json{0, 0, 0})) << chest;
        }
        EXPECT_TRUE(Has(Events(s), "Ad_SpaceShuttle_Click"));
        EXPECT_EQ(s.CheckFailures(), "");
        EXPECT_EQ(s.Finish(), 0) << s.Err();
    }
}

TEST_F(TapsPlayTest, TheOffersCountDownTwoMinutesAndGrantTheirBonusMeanwhile) {
    PlaySession s(Prepared({}), Path("err"));
    s.Do("frames 1");
    const double walk = Worker(s, 1)["speed"];
    ASSERT_GT(walk, 0);

    s.Do("tap Win_MainWindow/Root/Mid/ADS02");
    s.Do("run 1");
    EXPECT_EQ(s.Text("Win_MainWindow/Root/Mid/ADS02/Text"), "2:0");
    s.Do("run 1");
    EXPECT_EQ(s.Text("Win_MainWindow/Root/Mid/ADS02/Text"), "1:59");
    // The advert plays to its end; the crew then walks twice as fast.
    ASSERT_GE(s.RunUntil([&] { return s.State()["roster"]["InitSpeed"] == 2.0; }, 20, 0.2), 0);
    EXPECT_DOUBLE_EQ(Worker(s, 1)["speed"].get<double>(), 2 * walk);

    // The invite, pressed meanwhile, brings the advert worker into the crew.
    s.Do("tap Win_MainWindow/Root/Mid/ADS01");
    s.Do("run 1");
    EXPECT_EQ(s.Text("Win_MainWindow/Root/Mid/ADS01/Text"), "2:0");
    ASSERT_GE(s.RunUntil([&] { return Worker(s, 50)["show"] == "Enable"; }, 20, 0.2), 0);
    EXPECT_EQ(s.State()["roster"]["InitSpeed"], 2.0);

    // At two minutes the speed offer is idle again and the bonus is over.
    double left = s.RunUntil(
        [&] { return s.Text("Win_MainWindow/Root/Mid/ADS02/Text") == "SPEED"; }, 130, 0.2);
    ASSERT_GE(left, 0);
    EXPECT_EQ(s.State()["roster"]["InitSpeed"], 1.0);
    EXPECT_DOUBLE_EQ(Worker(s, 1)["speed"].get<double>(), walk);
    const std::vector<std::string> events = Events(s);
    EXPECT_TRUE(Has(events, "Ad_DoubleSpeed_Click"));
    EXPECT_TRUE(Has(events, "Ad_InvitePeople_Click"));
    EXPECT_EQ(s.CheckFailures(), "");
    EXPECT_EQ(s.Finish(), 0) << s.Err();
}

TEST_F(TapsPlayTest, WithoutAdvertsTheOfferCountsDownButGrantsNothing) {
    PlaySession s(Prepared({}, "none"), Path("err"));
    s.Do("frames 1");
    s.Do("tap Win_MainWindow/Root/Mid/ADS02");
    s.Do("tap Win_MainWindow/Root/Mid/ADS01");
    s.Do("run 10");  // the first number a second after the press, one less every second
    EXPECT_EQ(s.Text("Win_MainWindow/Root/Mid/ADS02/Text"), "1:51");
    EXPECT_EQ(s.State()["roster"]["InitSpeed"], 1.0);
    EXPECT_NE(Worker(s, 50)["show"], "Enable");
    EXPECT_EQ(s.Finish(), 0) << s.Err();
}

TEST_F(TapsPlayTest, ABuildingIsUpgradedFromItsOwnWindow) {
    PlaySession s(Prepared({{"NUM0", 0}}), Path("err"));
    s.Do("frames 1");
    ASSERT_TRUE(s.Ask("tapobject Workbench").is_object()) << s.Err();
    s.Do("run 0.5");
    ASSERT_TRUE(s.WindowOpen("UpgradeWindow")) << s.Ask("dump windows");
    EXPECT_EQ(s.Text("Win_UpgradeWindow/Root/BG/bg/title"), "Workbench");
    EXPECT_EQ(s.Text("Win_UpgradeWindow/Root/BG/bg/lv"), "Lv1");
    s.Do("tap Win_UpgradeWindow/Root/BG/bg/button");
    s.Do("run 0.5");
    EXPECT_FALSE(s.WindowOpen("UpgradeWindow"));
    // The queue now holds the Workbench's next level; this window puts the building in Lock
    // (the list's upgrade uses Upgrade) and takes the build button away until it is done.
    const nlohmann::json craft = s.Ask("dump craft")["craft"];
    EXPECT_EQ(craft["functionCdt"], "Workbench");
    EXPECT_EQ(s.Store()["FUNCTIONSTATEWorkbench"]["value"], 1);
    EXPECT_FALSE(s.Shown("Win_MainWindow/Root/Bottom/CRAFT AND BUILD/entity"));
    EXPECT_EQ(s.CheckFailures(), "");
    EXPECT_EQ(s.Finish(), 0) << s.Err();
}

// While the rocket is under way (here its flight, resumed at start) the crew has no work set,
// yet a building's tap opens nothing: the upgrade would start a craft beside the rocket.
TEST_F(TapsPlayTest, ABuildingTappedWhileTheRocketIsUnderWayOpensNoDialog) {
    PlaySession s(Prepared({{"NUM0", 0}, {"TOSHOW", 3}}), Path("err"));
    s.Do("frames 1");
    const nlohmann::json state = s.State();
    ASSERT_EQ(state["rocket"]["ToShow"], "End");
    ASSERT_EQ(state["rocket"]["flying"], true);
    ASSERT_EQ(state["roster"]["workThings"], "None");
    ASSERT_TRUE(s.Ask("tapobject Workbench").is_object()) << s.Err();
    s.Do("run 0.5");
    EXPECT_FALSE(s.WindowOpen("UpgradeWindow")) << s.Ask("dump windows");
    EXPECT_EQ(s.CheckFailures(), "");
    EXPECT_EQ(s.Finish(), 0) << s.Err();
}

TEST_F(TapsPlayTest, ACrewAllEscapedEndsTheGameAndTheRestartStartsAFreshOne) {
    std::vector<std::string> fresh;
    {
        PlaySession first({"--save", Path("fresh.db"), "--fps", "5"}, Path("err-fresh"));
        first.Do("frames 1");
        fresh.push_back(first.Ask("dump store").dump());
    }
    // The last launch took the last member of the crew away: the next start ends the game.
    PlaySession s(Prepared({{"NUM2", 7}, {"PLAYERNUM", 0}}), Path("err"));
    s.Do("run 1");
    ASSERT_TRUE(s.WindowOpen("GameOverWindow"));
    EXPECT_FALSE(s.Shown("Win_MainWindow/Root"));
    EXPECT_EQ(s.Text("Win_GameOverWindow/Root/win/title"), "THE CREW HAS ESCAPED");
    EXPECT_EQ(s.Text("Win_GameOverWindow/Root/win/btnNext"), "RESTART");
    s.Do("tap Win_GameOverWindow/Root/win/btnNext");
    s.Do("frames 1");
    EXPECT_EQ(s.Windows(), std::vector<std::string>{"MainWindow"});
    EXPECT_EQ(s.Ask("dump store").dump(), fresh[0]);
    const nlohmann::json guide = s.Guide();
    EXPECT_EQ(guide["Guide"], "Craft");
    EXPECT_EQ(guide["BuildGuideNum"], 0);
    EXPECT_FALSE(s.Shown("Win_MainWindow/Root/Mid/ADS01"));
    EXPECT_EQ(s.Finish(), 0) << s.Err();
    EXPECT_NE(s.Err().find(" ResartApp"), std::string::npos);
}

}  // namespace

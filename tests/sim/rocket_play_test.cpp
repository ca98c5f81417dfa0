// SPDX-License-Identifier: MIT
// The escape rocket played to the end of the game, without a window: offered once the Platform
// stands, tapped, built from what the crew brings, crafted for two minutes, launched with as many
// members as the Platform's level lets fly, flown, offered again; the launch that takes the last
// member ends the game. A run stopped during a flight flies it again, and nobody twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sim/PlayDriver.h"
#include "support/SaveRules.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kOffer = "Rocket(Clone)/Txt";
constexpr const char* kTapArea = "Rocket(Clone)/Txt/tap area";
constexpr const char* kBuilding = "Rocket(Clone)/TxtBuilding";
constexpr const char* kToast = "Win_MainWindow/Root/Z";
constexpr const char* kToastText = "Win_MainWindow/Root/Z/ToolTip/ToolTipText";
const char* const kSlots[] = {"wood", "stone", "ore"};
constexpr int kNeeds[] = {75, 90, 60};

// Platform level 3: three members fly per launch; a crew of six is gone after two launches.
constexpr int kEscapeLevel = 3;
constexpr int kCrew = 6;

// Every function built at level 1, the Platform at 3 and the storages high enough to stock one
// rocket's worth, the last craft (the Platform's) over: the rocket is offered.
play::Keys PlatformBuilt() {
    static const char* kNames[] = {"Axe",        "Woodstorage", "Workbench", "Tower",
                                   "Pickaxe",    "House",       "Backpack",  "Stonestorage",
                                   "Orestorage", "Smelter",     "Forge",     "Platform"};
    play::Keys keys{
        {"GAMELV", 1},        {"BUILDNUM1", 12},    {"GUIDE", 2},         {"BUILDGUIDENUM", 8},
        {"PLAYERNUM", kCrew}, {"CANMETAL", 1},      {"TOSHOW", 1},        {"FUNCTIONCDT", 11},
        {"CRAFTINGCDT", 2},   {"LISTNUM", 3},       {"LISTNUM1", 0},      {"LISTNUM2", 0},
        {"LISTNUM3", 0},      {"LISTNUM1MAX", 256}, {"LISTNUM2MAX", 256}, {"LISTNUM3MAX", 128}};
    for (int k = 0; k < 12; ++k) {
        keys[std::string("FUNCTIONSTATE") + kNames[k]] = 3;
        keys["BUILDLV" + std::to_string(100 + k) + "1"] = 1;
    }
    keys["BUILDLV1111"] = kEscapeLevel;
    keys["BUILDLV1011"] = 10;  // 70 wood
    keys["BUILDLV1071"] = 8;   // 96 stone
    keys["BUILDLV1081"] = 6;   // 60 ore
    keys["BUILDLV1061"] = 5;   // bigger bags
    keys["NUM0"] = 70;
    keys["NUM1"] = 90;
    keys["NUM3"] = 60;
    return keys;
}

// Game seconds a build may take: 225 units, at least one a trip, a trip under 8 s on this island
// at the base speed (ore 4 s more at the Smelter), even for a crew of one; then the two minutes
// of crafting. The crew is six and its bags hold more, so this is generous.
constexpr int kBuildBound = 75 * 8 + 90 * 8 + 60 * 12 + 120 + 10;

class RocketPlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "liftoff-rocketplay-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        save_ = dir_ + "/save.db";
        play::WriteSave(save_, PlatformBuilt());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    static bool Shown(play::SimRun& sim, const std::string& path) {
        const nlohmann::json answer = sim.Ask("shown \"" + path + "\"");
        return !answer.is_null() && answer["shown"].get<bool>();
    }
    static std::string Text(play::SimRun& sim, const std::string& path) {
        const nlohmann::json answer = sim.Ask("text \"" + path + "\"");
        return answer.is_null() ? "" : answer["text"].get<std::string>();
    }
    static std::string SlotText(play::SimRun& sim, const char* panel, int slot) {
        return Text(sim, std::string(panel) + "/MatList/icon " + kSlots[slot] + "/num");
    }

    // The offer: the scaffold's panel with what one rocket needs, the building panel hidden.
    static void ExpectOffered(play::SimRun& sim) {
        const nlohmann::json craft = sim.Ask("dump craft");
        EXPECT_EQ(craft["rocket"]["ToShow"], "Lock");
        EXPECT_EQ(craft["rocket"]["IsBuildRocket"], false);
        EXPECT_TRUE(Shown(sim, kOffer));
        EXPECT_FALSE(Shown(sim, kBuilding));
        for (int s = 0; s < 3; ++s) EXPECT_EQ(SlotText(sim, kOffer, s), std::to_string(kNeeds[s]));
    }

    // Taps the offer and plays the build until the launch; answers the `dump craft` of the
    // second the rocket took off, with the toast's text seen then in `toast`.
    nlohmann::json BuildAndLaunch(play::SimRun& sim, std::string& toast) {
        const nlohmann::json tap = sim.Ask(std::string("tapobject \"") + kTapArea + "\"");
        EXPECT_FALSE(tap.is_null());
        nlohmann::json craft = sim.Ask("dump craft");
        EXPECT_EQ(craft["rocket"]["ToShow"], "Building");
        EXPECT_EQ(craft["rocket"]["needs"], nlohmann::json({75, 90, 60}));
        EXPECT_EQ(craft["rocket"]["delivered"], nlohmann::json({0, 0, 0}));
        EXPECT_FALSE(Shown(sim, kOffer));
        EXPECT_TRUE(Shown(sim, kBuilding));
        EXPECT_EQ(Stored(sim, "TOSHOW"), 2);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(Stored(sim, "ROCKETNUMMAX" + std::to_string(k)), kNeeds[k]);
        bool checkedPanel = false, sawCrafting = false;
        for (int s = 0; s < kBuildBound; ++s) {
            craft = sim.Step();
            if (craft.is_null()) return craft;
            const auto& rocket = craft["rocket"];
            if (rocket["ToShow"] == "End") {
                toast = Shown(sim, kToast) ? Text(sim, kToastText) : "(no toast)";
                EXPECT_TRUE(sawCrafting);
                EXPECT_TRUE(rocket["flying"].get<bool>());
                return craft;
            }
            EXPECT_EQ(rocket["ToShow"], "Building") << craft.dump();
            if (rocket["crafting"].get<bool>()) {
                sawCrafting = true;
                for (int k = 0; k < 3; ++k)
                    EXPECT_GE(rocket["delivered"][k].get<int>(), kNeeds[k]) << "crafting early";
            } else if (!checkedPanel && rocket["delivered"][0].get<int>() > 0) {
                // The building panel counts what came, never beyond the need.
                checkedPanel = true;
                for (int k = 0; k < 3; ++k) {
                    const int got = std::min(rocket["delivered"][k].get<int>(), kNeeds[k]);
                    EXPECT_EQ(SlotText(sim, kBuilding, k),
                              std::to_string(got) + "/" + std::to_string(kNeeds[k]));
                }
            }
        }
        ADD_FAILURE() << "no launch within " << kBuildBound << " s: " << craft.dump();
        return nullptr;
    }

    // Plays the flight out: five seconds, then the rocket is offered again.
    static int FlyOut(play::SimRun& sim) {
        for (int s = 1; s <= 10; ++s) {
            const nlohmann::json craft = sim.Step();
            if (craft.is_null()) return -1;
            if (craft["rocket"]["ToShow"] == "Lock") {
                EXPECT_FALSE(craft["rocket"]["flying"].get<bool>());
                return s;
            }
            EXPECT_TRUE(craft["rocket"]["flying"].get<bool>()) << craft.dump();
        }
        return -1;
    }

    // A saved int as the running game holds it (the file is the sim's while it runs).
    static int Stored(play::SimRun& sim, const std::string& key) {
        const nlohmann::json store = sim.Ask("dump store");
        if (store.is_null() || !store["store"].contains(key)) return -999;
        return store["store"][key]["value"].get<int>();
    }

    static int CrewMembers(play::SimRun& sim) {
        const nlohmann::json state = sim.Ask("dump state");
        return state.is_null() ? -1 : state["state"]["roster"]["PlayerNum"].get<int>();
    }

    static bool GameOverOpen(play::SimRun& sim) {
        const nlohmann::json windows = sim.Ask("dump windows");
        for (const auto& w : windows["windows"])
            if (w["name"] == "GameOverWindow") return true;
        return false;
    }

    std::string dir_, save_;
};

const std::string EscapeToast(int flew) {
    return "Congratulations!\n " + std::to_string(flew) + " member escaped from space.";
}

TEST_F(RocketPlayTest, TwoLaunchesFlyTheWholeCrewAndTheLastEndsTheGame) {
    play::SimRun sim(save_, 10);
    sim.Send("frames 1");
    ExpectOffered(sim);
    EXPECT_EQ(CrewMembers(sim), kCrew);

    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        std::string toast;
        const nlohmann::json atLaunch = BuildAndLaunch(sim, toast);
        ASSERT_FALSE(atLaunch.is_null());
        EXPECT_EQ(toast, EscapeToast(kEscapeLevel));
        const int left = kCrew - launch * kEscapeLevel;
        EXPECT_EQ(CrewMembers(sim), left);
        EXPECT_EQ(Stored(sim, "TOSHOW"), 3);
        EXPECT_EQ(Stored(sim, "PLAYERNUM"), left);
        for (int k = 0; k < 3; ++k)
            EXPECT_GE(Stored(sim, "ROCKETNUM" + std::to_string(k)), kNeeds[k]);
        EXPECT_FALSE(GameOverOpen(sim)) << "over before the flight ends";
        const int flight = FlyOut(sim);
        EXPECT_GE(flight, 5);
        EXPECT_LE(flight, 6);
        ExpectOffered(sim);
        EXPECT_EQ(GameOverOpen(sim), left == 0);
    }
    EXPECT_EQ(sim.violations(), 0);
    EXPECT_EQ(sim.End("quit"), 0);
    const auto save = play::ReadSave(save_);
    EXPECT_EQ(play::IntKey(save, "PLAYERNUM"), 0);
    EXPECT_EQ(play::IntKey(save, "TOSHOW"), 1);
}

// The rocket appears with a Platform level: before it, nothing is offered; the Platform's
// upgrade (everything delivered, the crew gathering) is crafted and the rocket is offered.
TEST_F(RocketPlayTest, APlatformLevelOffersTheRocket) {
    play::Keys keys = PlatformBuilt();
    keys["TOSHOW"] = 0;
    keys["BUILDLV1111"] = kEscapeLevel - 1;
    keys["FUNCTIONSTATEPlatform"] = 2;  // Upgrade
    keys["CRAFTINGCDT"] = 1;            // every unit delivered, nobody at the site yet
    play::WriteSave(save_, keys);
    play::SimRun sim(save_, 10);
    sim.Send("frames 1");
    nlohmann::json craft = sim.Ask("dump craft");
    EXPECT_EQ(craft["rocket"]["ToShow"], "None");
    EXPECT_FALSE(Shown(sim, kOffer));
    // 640 units at 0.5 s each: 320 s of crafting, once the crew stands at the site.
    double craftMax = 0;
    int s = 0;
    for (; s < 320 + 60 && craft["rocket"]["ToShow"] == "None"; ++s) {
        craft = sim.Step();
        ASSERT_FALSE(craft.is_null());
        if (craft["craft"]["timer"]["running"].get<bool>())
            craftMax = craft["craft"]["timer"]["max"].get<double>();
    }
    EXPECT_DOUBLE_EQ(craftMax, 320.0);
    EXPECT_EQ(Stored(sim, "BUILDLV1111"), kEscapeLevel);
    EXPECT_EQ(Stored(sim, "TOSHOW"), 1);
    ExpectOffered(sim);
    EXPECT_EQ(sim.violations(), 0);
}

// Stopped while the rocket flies (orderly or killed), the next run flies it again from the
// ground and offers it after the same five seconds; the members who flew are not flown twice.
class RocketRestartTest : public RocketPlayTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(RocketRestartTest, ARunStoppedDuringTheFlightFliesItAgain) {
    {
        play::SimRun sim(save_, 10);
        sim.Send("frames 1");
        std::string toast;
        ASSERT_FALSE(BuildAndLaunch(sim, toast).is_null());
        sim.Step();  // a moment into the flight
        EXPECT_EQ(sim.End(GetParam()), 0);
        EXPECT_EQ(sim.violations(), 0);
    }
    const std::vector<std::string> broken = CheckSaveFile(save_);
    ASSERT_TRUE(broken.empty()) << broken.front();
    EXPECT_EQ(play::IntKey(play::ReadSave(save_), "TOSHOW"), 3);

    play::SimRun sim(save_, 10);
    sim.Send("frames 1");
    const nlohmann::json craft = sim.Ask("dump craft");
    EXPECT_EQ(craft["rocket"]["ToShow"], "End");
    EXPECT_TRUE(craft["rocket"]["flying"].get<bool>());
    EXPECT_EQ(craft["rocket"]["IsBuildRocket"], true);
    EXPECT_EQ(CrewMembers(sim), kCrew - kEscapeLevel);
    const int flight = FlyOut(sim);
    EXPECT_GE(flight, 4);
    EXPECT_LE(flight, 6);
    ExpectOffered(sim);
    EXPECT_EQ(CrewMembers(sim), kCrew - kEscapeLevel);
    EXPECT_FALSE(GameOverOpen(sim));
    EXPECT_EQ(sim.violations(), 0);
}

INSTANTIATE_TEST_SUITE_P(QuitOrKill, RocketRestartTest, ::testing::Values("quit", "kill"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace

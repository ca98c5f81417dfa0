// SPDX-License-Identifier: MIT
// Two game hours of the crew filling the storages on the full island, with every rule of the
// running game checked each game second.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "workers/WorkersTestSupport.h"
#include "world/BigItemControl.h"
#include "world/CameraMgr.h"

namespace {

// Two game hours at 1/60 s frames cost minutes under the sanitizer build, so the frames are
// coarser: ten to the game second. The fixed step stays 0.02 s, so walking, arriving and the
// timed steps run just as they do at 60 frames a second; only the frame routine (the hand-out
// of work) runs less often.
constexpr float kFrameSeconds = 0.1f;
constexpr int kFramesPerSecond = 10;
constexpr int kSoakSeconds = 2 * 60 * 60;

struct Save {
    const char* name;
    int crew;
    int storageLv;  // of all four storages
    int towerLv;    // the Tower widens the view, and so the nodes the crew may choose
    // Game seconds at which the advert worker joins and leaves; 0 for never.
    int advertJoins, advertLeaves;
};

void PrintTo(const Save& save, std::ostream* os) {
    *os << save.name;
}

constexpr PickCdt kStored[] = {PickCdt::Wood, PickCdt::Stone, PickCdt::Food, PickCdt::Ore};

class CrewSoakTest : public CrewTest, public ::testing::WithParamInterface<Save> {
  protected:
    static SaveKeys Keys(const Save& save) {
        SaveKeys keys;
        keys.ints = {{"BUILDLV1011", save.storageLv},  // Wood Storage
                     {"BUILDLV1051", save.storageLv},  // House, the food storage
                     {"BUILDLV1071", save.storageLv},  // Stone Storage
                     {"BUILDLV1081", save.storageLv},  // Ore Storage
                     {"BUILDLV1001", 1},               // Axe
                     {"BUILDLV1041", 1},               // Pickaxe
                     {"BUILDLV1031", save.towerLv},
                     {"PLAYERNUM", save.crew}};
        return keys;
    }
    // Material a field can go on giving: a node of it in view (big ones grow back).
    static bool Available(PickCdt m) {
        const CollectFControl* field = CollectMgr::Instance().FieldOf(m);
        if (field == nullptr) return false;
        auto seen = [](const platform::GameObject* node) {
            return node->activeInHierarchy() && CameraMgr::Instance().IsInView(node->position());
        };
        for (const auto& node : field->BigItemControls)
            if (node && seen(node->gameObject())) return true;
        for (const auto& node : field->SmallItemControls)
            if (node && !node->IsUse() && seen(node->gameObject())) return true;
        return false;
    }
    static std::string StockLine() {
        std::string line;
        for (PickCdt m : kStored)
            line += EnumName(m) + " " + std::to_string(Stock(m).Num()) + "/" +
                    std::to_string(Stock(m).NumMax) + "  ";
        return line;
    }
};

TEST_P(CrewSoakTest, TheCrewFillsEveryStorageItCanWithoutBreakingARule) {
    const Save& save = GetParam();
    Boot(Keys(save));
    ASSERT_EQ(Roster().PlayerNum(), save.crew);
    std::array<bool, 4> available{};
    for (size_t k = 0; k < 4; ++k) available[k] = Available(kStored[k]);
    ASSERT_TRUE(available[0]) << "no wood on the island: the save tests nothing";

    // Second at which each storage was first full; -1 while it has not been.
    std::array<int, 4> fullSince{-1, -1, -1, -1};
    std::vector<std::string> broken;
    bool advertWorked = false;
    for (int second = 1; second <= kSoakSeconds && broken.empty(); ++second) {
        if (second == save.advertJoins) Roster().ADFriend(true);
        if (second == save.advertLeaves) Roster().ADFriend(false);
        for (int f = 0; f < kFramesPerSecond; ++f) platform::Engine::Get().Frame(kFrameSeconds);
        broken = Invariants::Evaluate();
        if (save.advertJoins > 0 && Advert().playerWorkCdt == PlayerWorkCdt::Work)
            advertWorked = true;
        for (size_t k = 0; k < 4; ++k) {
            const MatNum& stock = Stock(kStored[k]);
            const bool full = stock.Num() == stock.NumMax;
            if (full && fullSince[k] < 0) fullSince[k] = second;
            if (!full && fullSince[k] >= 0) {
                broken.push_back(EnumName(kStored[k]) + " fell from full to " +
                                 std::to_string(stock.Num()));
            }
        }
        if (!broken.empty()) broken.push_back("at game second " + std::to_string(second));
    }
    EXPECT_EQ(broken, std::vector<std::string>{}) << StockLine();
    // Not a worker sent to the zero point for want of a place, nor any other slip.
    EXPECT_EQ(Lines(platform::LogLevel::Error), std::vector<std::string>{});
    for (size_t k = 0; k < 4; ++k) {
        if (!available[k]) continue;
        EXPECT_GE(fullSince[k], 0) << EnumName(kStored[k]) << " never filled: " << StockLine();
    }
    if (save.advertJoins > 0) {
        EXPECT_TRUE(advertWorked);
        // Gone once its last work ended, with nothing of the level in its hands.
        EXPECT_EQ(Advert().playerShowCdt, PlayerShowCdt::None);
        EXPECT_EQ(Advert().NowNagPickCdt(), PickCdt::None);
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, CrewSoakTest,
                         ::testing::Values(Save{"alone", 1, 1, 1, 0, 0},
                                           Save{"five", 5, 3, 3, 0, 0},
                                           Save{"eleven", 11, 5, 5, 0, 0},
                                           // Eleven and the advert worker (one more than a
                                           // node's ring has places), who joins and leaves
                                           // while the storages still fill.
                                           Save{"advert", 11, 5, 5, 30, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

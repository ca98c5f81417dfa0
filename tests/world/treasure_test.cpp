// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "economy/CulMgr.h"
#include "foundation/core/Invariants.h"
#include "foundation/core/Send.h"
#include "platform/ui/Widgets.h"
#include "workers/PlayerControl.h"
#include "workers/PlayerMgr.h"
#include "world/BackgroundMgr.h"
#include "world/CameraMgr.h"
#include "world/OccupyControl.h"
#include "world/TreasureControl.h"
#include "world/WorldDump.h"
#include "world/WorldTestSupport.h"

using platform::GameObject;
using platform::LogLevel;

namespace {

// Checks the treasure chest from the drop message that fills it to the takes that empty it, along
// with its saved values, its labels and its entry in the world dump. A case sends a drop, takes
// units with DecreaseNum, and compares the live counts, the stored keys and the texts on show,
// which must agree after each change. Restarts feed stored values back in, so loading and mending
// are covered by the same helpers. A derived fixture swaps in a store that judges each write, and
// the last case runs with no level at all.
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
// The index in both key lists is the slot: 0 wood, 1 stone, 2 ore. The two lists must stay in
// step, since a slot's count is judged against the maximum at the same index.
const char* const kNumKeys[] = {"TREASURENUM0", "TREASURENUM1", "TREASURENUM2"};
const char* const kMaxKeys[] = {"TREASURENUMMAX0", "TREASURENUMMAX1", "TREASURENUMMAX2"};

using Slots = std::array<int32_t, 3>;

class TreasureTest : public IslandTest {
  protected:
    // Looked up anew on each call, so a case can go on using it after a Restart without keeping a
    // reference to the earlier chest.
    static TreasureControl& chest() { return *BackgroundMgr::Instance().treasureControl; }
    static GameObject& object() { return *chest().gameObject(); }
    // The airdrop as the reward window sends it.
    static void Drop(int32_t wood, int32_t stone, int32_t ore) {
        Send::SendMsg(SendType::SendTreasure, {wood, stone, ore});
    }
    static Slots Counts() {
        Slots out{};
        for (size_t i = 0; i < out.size(); ++i) out[i] = chest().treasureMatNums[i].treasureNum;
        return out;
    }
    static Slots Maxima() {
        Slots out{};
        for (size_t i = 0; i < out.size(); ++i) out[i] = chest().treasureMatNums[i].treasureNumMax;
        return out;
    }
    static Slots Saved(const char* const (&keys)[3]) {
        Slots out{};
        // The fallback -999 is a value no case expects, so a missing key shows up as a mismatch
        // instead of passing for an empty slot.
        for (size_t i = 0; i < out.size(); ++i) out[i] = Store().GetInt(keys[i], -999);
        return out;
    }
    // The texts of the layout on show, read from the template's labels.
    static std::vector<std::string> ShownTexts() {
        std::vector<std::string> out;
        const int layout = chest().ShownLayout();
        // A hidden chest has no layout, reported as -1, which must not be used as an index into
        // MatList.
        if (layout < 0) return out;
        for (const auto& row : chest().MatList[layout]->children()) {
            const auto* text = row->GetChild(0)->GetComponent<platform::Text>();
            // A row without a label still adds an entry, so the later rows keep their positions
            // and the comparison fails with a readable text.
            out.push_back(text != nullptr ? text->text : "<no label>");
        }
        return out;
    }
    static std::vector<std::string> ChestViolations() {
        std::vector<std::string> out;
        // Rules about the rest of the world may report lines too; just those that begin with the
        // chest's prefix are kept.
        for (const auto& line : Invariants::Evaluate())
            if (line.rfind("chest: ", 0) == 0) out.push_back(line);
        return out;
    }
    // Writes a pair of saved values for every slot and starts the game again on them.
    static void RestartWith(const Slots& counts, const Slots& maxima) {
        for (size_t i = 0; i < counts.size(); ++i) {
            Store().SetInt(kNumKeys[i], counts[i]);
            Store().SetInt(kMaxKeys[i], maxima[i]);
        }
        // Restarts the way a kill does, so no orderly shutdown comes between these writes and the
        // start that reads them.
        Restart(false);
    }
};

TEST_F(TreasureTest, OnAFreshSaveTheChestIsEmptyHiddenAndHasItsRing) {
    EXPECT_EQ(Counts(), (Slots{0, 0, 0}));
    EXPECT_EQ(Maxima(), (Slots{0, 0, 0}));
    EXPECT_FALSE(object().activeSelf());
    EXPECT_FALSE(chest().HaveNum());
    // Each count equals its maximum here, 0 of 0, yet an empty chest does not pass as untouched.
    EXPECT_FALSE(chest().JudgeAllMax());
    EXPECT_EQ(chest().ShownLayout(), -1);
    // The keys exist from the chest's first start on.
    EXPECT_EQ(Saved(kNumKeys), (Slots{0, 0, 0}));
    EXPECT_EQ(Saved(kMaxKeys), (Slots{0, 0, 0}));

    ASSERT_TRUE(chest().occupyControl);
    const OccupyControl& ring = *chest().occupyControl;
    EXPECT_EQ(ring.OccupyPos.size(), static_cast<size_t>(CulMgr::Instance().MaxPlayerNum));
    EXPECT_NEAR(platform::Distance(ring.OccupyPos[0], object().position()), 0.5f, 1e-5f);

    // The layouts face the camera as it stood when the chest started.
    ASSERT_EQ(chest().MatList.size(), 3u);
    const platform::Vec3 facing = CameraMgr::Instance().transCamera->eulerAngles();
    for (const auto& layout : chest().MatList)
        EXPECT_NEAR(platform::Distance(layout->eulerAngles(), facing), 0.0f, 1e-3f);
    // Layout n has n + 1 rows, one for each slot from wood up to slot n. That is why the highest
    // filled slot picks the layout.
    EXPECT_EQ(chest().Show1.size(), 1u);
    EXPECT_EQ(chest().Show2.size(), 2u);
    EXPECT_EQ(chest().Show3.size(), 3u);
}

// The cases share one chest without a restart, which works because each drop replaces the contents
// of the one before. Take {3, 2, 7} with {3, 1, 6} taken: 0, 1 and 1 remain, ore is the highest
// slot still holding something, so layout 2 shows "0/3", "1/2" and "1/7". Lower slots keep their
// rows even at 0. Each case leaves at least one unit, so the chest must still be active at the
// end.
TEST_F(TreasureTest, TheLayoutFollowsTheHighestSlotThatHoldsSomething) {
    struct Case {
        Slots drop;
        int taken[3];  // units taken afterwards, per slot
        int layout;
        std::vector<std::string> texts;
    } cases[] = {
        {{12, 0, 0}, {0, 0, 0}, 0, {"12/12"}},
        {{40, 0, 0}, {28, 0, 0}, 0, {"12/40"}},
        {{5, 3, 0}, {0, 0, 0}, 1, {"5/5", "3/3"}},
        {{5, 3, 0}, {0, 3, 0}, 0, {"5/5"}},  // all stone taken: back to wood alone
        {{0, 4, 0}, {0, 0, 0}, 1, {"0/0", "4/4"}},
        {{0, 0, 7}, {0, 0, 0}, 2, {"0/0", "0/0", "7/7"}},
        {{3, 2, 7}, {3, 1, 6}, 2, {"0/3", "1/2", "1/7"}},
        {{3, 2, 1}, {0, 0, 1}, 1, {"3/3", "2/2"}},
    };
    const PickCdt kinds[] = {PickCdt::Wood, PickCdt::Stone, PickCdt::Ore};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.texts));
        Drop(c.drop[0], c.drop[1], c.drop[2]);
        for (int slot = 0; slot < 3; ++slot)
            for (int i = 0; i < c.taken[slot]; ++i) chest().DecreaseNum(kinds[slot], 1);
        EXPECT_TRUE(object().activeSelf());
        EXPECT_EQ(chest().ShownLayout(), c.layout);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(chest().MatList[i]->activeSelf(), i == c.layout);
        EXPECT_EQ(ShownTexts(), c.texts);
    }
}

TEST_F(TreasureTest, EachRowShowsItsMaterialsIcon) {
    const char* const sprites[] = {"wood", "stone", "ore"};
    for (const auto& layout : chest().MatList) {
        SCOPED_TRACE(layout->name);
        size_t slot = 0;
        for (const auto& row : layout->children()) {
            const auto* icon = row->GetComponent<platform::Image>();
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->spriteName(), sprites[slot]);
            // The name alone could match while no picture was found for it, so the sprite itself
            // is checked as well.
            EXPECT_NE(icon->sprite(), nullptr);
            ++slot;
        }
    }
    EXPECT_TRUE(Lines(LogLevel::Error).empty());
}

TEST_F(TreasureTest, ADropReplacesWhatTheChestStillHeld) {
    Drop(5, 3, 2);
    chest().DecreaseNum(PickCdt::Stone, 1);
    // Two stone are left at this point; the new drop makes it 9, not 11, and sets wood and ore to
    // 0 along with their maxima.
    Drop(0, 9, 0);
    EXPECT_EQ(Counts(), (Slots{0, 9, 0}));
    EXPECT_EQ(Maxima(), (Slots{0, 9, 0}));
    EXPECT_EQ(Saved(kNumKeys), (Slots{0, 9, 0}));
    EXPECT_EQ(Saved(kMaxKeys), (Slots{0, 9, 0}));
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"0/0", "9/9"}));
    EXPECT_FALSE(chest().JudgeAllMax());  // no wood in this drop

    Drop(4, 0, 1);
    // Stone at 0 of 0 does not spoil the answer; a slot the drop left empty counts as untouched as
    // long as there is wood.
    EXPECT_TRUE(chest().JudgeAllMax());
    chest().DecreaseNum(PickCdt::Wood, 1);
    EXPECT_FALSE(chest().JudgeAllMax());  // one unit taken: the UFO shows again
}

// Workers with nothing to do wait at the fire until something changes: a drop is such a
// change, and each of them is planned again in the next frame.
TEST_F(TreasureTest, ADropWakesTheWorkersWaitingAtTheFire) {
    std::vector<PlayerControl*> crew;
    for (const auto& body : PlayerMgr::Instance().playerControls)
        if (body && body->playerShowCdt == PlayerShowCdt::Enable) crew.push_back(body.get());
    // Without this check an empty crew would let both loops below pass without testing anything.
    ASSERT_FALSE(crew.empty());
    for (PlayerControl* w : crew) w->playerWorkCdt = PlayerWorkCdt::Wait;
    Drop(4, 2, 0);
    // Read straight after the drop with no frame run in between, because the next frame plans the
    // workers again and would overwrite None.
    for (PlayerControl* w : crew) EXPECT_EQ(w->playerWorkCdt, PlayerWorkCdt::None) << w->bh;
    // A dimmed friend waits for its tap, not for material: the drop leaves it be.
    Store().SetInt("NEWFRIENDNUM", 1);
    Restart(false);
    // The workers in crew belong to the game before the restart, so this one is fetched again from
    // the manager.
    PlayerControl& waiting = *PlayerMgr::Instance().playerControls.at(1);
    ASSERT_EQ(waiting.playerShowCdt, PlayerShowCdt::Disable);
    const PlayerWorkCdt before = waiting.playerWorkCdt;
    Drop(4, 2, 0);
    EXPECT_EQ(waiting.playerWorkCdt, before);
}

TEST_F(TreasureTest, ADropOfNothingLeavesTheChestHidden) {
    // Shows the chest first, so that hiding it below is a change made by the empty drop and not
    // the state of a fresh save.
    Drop(2, 0, 0);
    ASSERT_TRUE(object().activeSelf());
    Drop(0, 0, 0);
    EXPECT_FALSE(object().activeSelf());
    EXPECT_FALSE(chest().HaveNum());
    EXPECT_FALSE(chest().JudgeAllMax());
    EXPECT_EQ(Saved(kMaxKeys), (Slots{0, 0, 0}));
}

TEST_F(TreasureTest, EachTakeRemovesOneUnitOfItsOwnSlotOnly) {
    Drop(1, 2, 3);
    const std::pair<PickCdt, int> have[] = {{PickCdt::Wood, 1},  {PickCdt::Stone, 2},
                                            {PickCdt::Ore, 3},   {PickCdt::Food, 0},
                                            {PickCdt::Metal, 0}, {PickCdt::None, 0}};
    // Food, Metal and None have no slot in the chest and answer 0 instead of failing.
    for (auto [kind, count] : have) EXPECT_EQ(chest().HaveNum(kind), count) << EnumName(kind);

    chest().DecreaseNum(PickCdt::Stone, 1);
    EXPECT_EQ(Counts(), (Slots{1, 1, 3}));
    EXPECT_EQ(Saved(kNumKeys), (Slots{1, 1, 3}));
    EXPECT_EQ(Saved(kMaxKeys), (Slots{1, 2, 3}));  // a take leaves the maximum as dropped

    for (PickCdt kind : {PickCdt::Food, PickCdt::Metal, PickCdt::None})
        chest().DecreaseNum(kind, 1);
    EXPECT_EQ(Counts(), (Slots{1, 1, 3}));
}

TEST_F(TreasureTest, AKindWithoutASlotStillRedrawsTheChest) {
    Drop(3, 0, 0);
    chest().treasureMatNums[0].treasureNum = 2;  // changed behind the view's back
    chest().DecreaseNum(PickCdt::Metal, 1);
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"2/3"}));
    // With every slot at 0, the redraw that the Food take sets off finds nothing to show and hides
    // the chest.
    chest().treasureMatNums[0].treasureNum = 0;
    chest().DecreaseNum(PickCdt::Food, 1);
    EXPECT_FALSE(object().activeSelf());
}

TEST_F(TreasureTest, TakingTheLastUnitHidesTheChestAndADropShowsItAgain) {
    Drop(0, 0, 1);
    ASSERT_TRUE(object().activeSelf());
    chest().DecreaseNum(PickCdt::Ore, 1);
    EXPECT_FALSE(object().activeSelf());
    EXPECT_EQ(chest().ShownLayout(), -1);
    EXPECT_EQ(chest().HaveNum(PickCdt::Ore), 0);
    EXPECT_EQ(Saved(kNumKeys), (Slots{0, 0, 0}));
    // The maximum outlives the last unit, so the store holds 0 of 1 for ore until the next drop
    // replaces it.
    EXPECT_EQ(Saved(kMaxKeys), (Slots{0, 0, 1}));

    Drop(6, 0, 0);
    EXPECT_TRUE(object().activeSelf());
    EXPECT_EQ(chest().ShownLayout(), 0);
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"6/6"}));
}

TEST_F(TreasureTest, TheContentsAndTheViewOutliveARestart) {
    // The killed pass shows that drops and takes are stored as they happen and not at quitting.
    // Its own drop resets the contents first, so it does not depend on what the orderly pass left.
    for (bool orderly : {true, false}) {
        SCOPED_TRACE(orderly ? "quit" : "killed");
        Drop(7, 0, 3);
        chest().DecreaseNum(PickCdt::Ore, 1);
        Restart(orderly);
        EXPECT_EQ(Counts(), (Slots{7, 0, 2}));
        EXPECT_EQ(Maxima(), (Slots{7, 0, 3}));
        EXPECT_TRUE(object().activeSelf());
        EXPECT_EQ(chest().ShownLayout(), 2);
        EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"7/7", "0/0", "2/3"}));
        EXPECT_FALSE(chest().JudgeAllMax());
        EXPECT_TRUE(Lines(LogLevel::Error).empty());
    }
}

// Values no run of the game writes come back as the nearest sound pair, each with one line.
TEST_F(TreasureTest, DamagedSavedValuesAreMendedAndWrittenBack) {
    // The maximum is mended before the count, and the count is then held against the mended value.
    // With 5 of -3 the maximum becomes 0 first, so 5 is reported as above 0 and read as 0. A
    // negative count is reported as below 0, even when its maximum was damaged too. The expected
    // lines stand in that order.
    struct Case {
        int32_t num, max;
        int32_t wantNum, wantMax;
        std::vector<std::string> errors;
    } cases[] = {
        {-5, 10, 0, 10, {"TREASURENUM0 holds -5, below 0; read as 0"}},
        {kIntMin, 0, 0, 0, {"TREASURENUM0 holds -2147483648, below 0; read as 0"}},
        {50, 40, 40, 40, {"TREASURENUM0 holds 50, above its maximum 40; read as 40"}},
        {5,
         -3,
         0,
         0,
         {"TREASURENUMMAX0 holds -3, below 0; read as 0",
          "TREASURENUM0 holds 5, above its maximum 0; read as 0"}},
        {-1,
         kIntMin,
         0,
         0,
         {"TREASURENUMMAX0 holds -2147483648, below 0; read as 0",
          "TREASURENUM0 holds -1, below 0; read as 0"}},
        {kIntMax, kIntMax, kIntMax, kIntMax, {}},
        {0, kIntMax, 0, kIntMax, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.num) + "/" + std::to_string(c.max));
        // The other two slots stay at a sound 0 of 0, so each logged line must come from slot 0.
        RestartWith({c.num, 0, 0}, {c.max, 0, 0});
        EXPECT_EQ(chest().treasureMatNums[0].treasureNum, c.wantNum);
        EXPECT_EQ(chest().treasureMatNums[0].treasureNumMax, c.wantMax);
        EXPECT_EQ(Store().GetInt("TREASURENUM0", -999), c.wantNum);
        EXPECT_EQ(Store().GetInt("TREASURENUMMAX0", -999), c.wantMax);
        EXPECT_EQ(Lines(LogLevel::Error), c.errors);
        EXPECT_TRUE(ChestViolations().empty());
        // A second start finds nothing left to mend.
        Restart(false);
        EXPECT_TRUE(Lines(LogLevel::Error).empty());
    }
}

TEST_F(TreasureTest, FullSlotsNeitherOverflowTheSumNorATake) {
    // Three full slots add up to 6442450941, far beyond 32 bits, so the sum behind HaveNum needs a
    // wider type.
    RestartWith({kIntMax, kIntMax, kIntMax}, {kIntMax, kIntMax, kIntMax});
    EXPECT_TRUE(chest().HaveNum());
    EXPECT_TRUE(chest().JudgeAllMax());
    EXPECT_EQ(chest().ShownLayout(), 2);
    EXPECT_EQ(ShownTexts()[2], "2147483647/2147483647");
    // A give-back past the top stops at the top instead of wrapping round.
    chest().DecreaseNum(PickCdt::Wood, kIntMin);
    EXPECT_EQ(chest().HaveNum(PickCdt::Wood), kIntMax);
    chest().DecreaseNum(PickCdt::Stone, kIntMax);
    EXPECT_EQ(chest().HaveNum(PickCdt::Stone), 0);
    // Wood and ore are still full while stone is empty. Their sum is 4294967294, which would read
    // as -2 if it wrapped in 32 bits, and the chest would seem empty.
    EXPECT_TRUE(chest().HaveNum());
    EXPECT_TRUE(Lines(LogLevel::Error).empty());
}

TEST_F(TreasureTest, ABadDropIsLoggedAndChangesNothing) {
    Drop(4, 4, 4);
    // In turn: no values, too few, a float in the last place, and text in the first. The types
    // decide, not the amounts, so 3.0f is refused although it is a whole number. One bad value
    // rejects the entire drop.
    const std::vector<MsgArgs> bad = {{}, {1, 2}, {1, 2, 3.0f}, {std::string("7"), 1, 1}};
    for (const MsgArgs& payload : bad) {
        // Clearing per payload lets the check below demand exactly one line for each.
        platform::Log::ClearHistory();
        Send::SendMsg(SendType::SendTreasure, payload);
        EXPECT_EQ(Lines(LogLevel::Error),
                  std::vector<std::string>{"SendTreasure: the payload is not three integers"});
        EXPECT_EQ(Counts(), (Slots{4, 4, 4}));
    }
    // A negative amount is no amount.
    platform::Log::ClearHistory();
    // Unlike a payload of the wrong shape, a negative amount costs just its own slot: wood becomes
    // 0 and the 2 stone still arrive.
    Drop(-3, 2, 0);
    EXPECT_EQ(Counts(), (Slots{0, 2, 0}));
    EXPECT_EQ(Maxima(), (Slots{0, 2, 0}));
    EXPECT_EQ(Lines(LogLevel::Error),
              std::vector<std::string>{"SendTreasure: -3 wood dropped; dropped 0"});
}

// Every write of a drop is saved at once; a kill between any two of them must still leave a
// sound save, so the store is judged after each single write.
class TreasureWriteOrderTest : public TreasureTest {
  protected:
    // Forwards everything to a memory store and, after each write, looks at all three slots as a
    // kill at that moment would leave them. Findings are collected instead of asserted on the
    // spot, so the case can print the whole list at its end.
    class JudgingStore final : public platform::KeyValueStore {
      public:
        std::optional<platform::StoredValue> Read(const std::string& key) const override {
            return inner_.Read(key);
        }
        void Write(const std::string& key, const platform::StoredValue& value) override {
            // Stored before judging, so the check sees the new value next to whatever its partner
            // key holds at that moment.
            inner_.Write(key, value);
            for (int slot = 0; slot < 3; ++slot) {
                // A key not yet written reads as 0. On a fresh store a count above 0 written ahead
                // of its maximum is therefore reported.
                const int32_t num = inner_.GetInt(kNumKeys[slot], 0);
                const int32_t max = inner_.GetInt(kMaxKeys[slot], 0);
                if (num < 0 || num > max)
                    unsound.push_back(key + " written: slot " + std::to_string(slot) + " " +
                                      std::to_string(num) + "/" + std::to_string(max));
            }
        }
        void DeleteAll() override { inner_.DeleteAll(); }
        std::vector<platform::StoreEntry> All() const override { return inner_.All(); }
        size_t Count() const override { return inner_.Count(); }
        std::vector<std::string> unsound;

      private:
        platform::MemoryStore inner_;
    };
    void SetUp() override {
        GameTest::SetUp();
        auto store = std::make_unique<JudgingStore>();
        // The pointer is taken before ownership moves into the game, and it stays usable just as
        // long as the game keeps this store. A restart that replaced the store would leave it
        // dangling.
        judge_ = store.get();
        Boot(std::move(store));
    }
    JudgingStore* judge_ = nullptr;
};

TEST_F(TreasureWriteOrderTest, NoKillDuringADropLeavesMoreInTheChestThanItsMaximum) {
    Drop(40, 3, 0);
    chest().DecreaseNum(PickCdt::Wood, 1);
    // Wood rises from 39 of 40 to 600, so writing the count first would leave 600 of 40. In the
    // next drop it falls to 10, where writing the maximum first would leave 600 of 10. No fixed
    // order of one count write and one maximum write suits both directions.
    Drop(600, 1, 5);  // more wood and ore than before, less stone
    Drop(10, 0, 5);   // less wood, the same ore
    EXPECT_EQ(Saved(kNumKeys), (Slots{10, 0, 5}));
    EXPECT_EQ(Saved(kMaxKeys), (Slots{10, 0, 5}));
    EXPECT_EQ(judge_->unsound, std::vector<std::string>{});
}

TEST_F(TreasureTest, TheChestRuleFlagsCountsOutsideTheLastDrop) {
    Drop(3, 2, 1);
    EXPECT_TRUE(ChestViolations().empty());
    // Written directly, because a drop sets count and maximum together and could not bring about 3
    // of 2.
    chest().treasureMatNums[1].treasureNum = 3;
    chest().treasureMatNums[2].treasureNum = -1;
    EXPECT_EQ(ChestViolations(),
              (std::vector<std::string>{"chest: slot 1 (stone) holds 3, outside 0..2",
                                        "chest: slot 2 (ore) holds -1, outside 0..1"}));
    // A take past the bottom, which no caller makes, is what the rule is there to catch.
    chest().treasureMatNums[1].treasureNum = 2;
    chest().treasureMatNums[2].treasureNum = 0;
    chest().DecreaseNum(PickCdt::Wood, 4);
    EXPECT_EQ(ChestViolations(),
              std::vector<std::string>{"chest: slot 0 (wood) holds -1, outside 0..3"});
}

TEST_F(TreasureTest, TheDumpShowsCountsMaximaAndTheLayout) {
    nlohmann::json dump = DumpWorld()["chest"];
    EXPECT_EQ(
        dump,
        (nlohmann::json{
            {"counts", {0, 0, 0}}, {"max", {0, 0, 0}}, {"shown", false}, {"layout", nullptr}}));
    // Stone is the highest filled slot, so the layout is 1; while the chest is hidden the dump
    // gives null, where ShownLayout gives -1.
    Drop(5, 3, 0);
    chest().DecreaseNum(PickCdt::Wood, 1);
    dump = DumpWorld()["chest"];
    EXPECT_EQ(dump,
              (nlohmann::json{
                  {"counts", {4, 3, 0}}, {"max", {5, 3, 0}}, {"shown", true}, {"layout", 1}}));
}

TEST(TreasureBeforeTheLevel, NeitherTheDumpNorTheRuleFindsAChestToJudge) {
    // A plain test has no fixture to prepare the process, so it clears what earlier cases left and
    // clears up again after itself.
    ResetProcessState();
    EXPECT_TRUE(DumpWorld()["chest"].is_null());
    for (const auto& line : Invariants::Evaluate()) EXPECT_NE(line.rfind("chest: ", 0), 0u) << line;
    ResetProcessState();
}

}  // namespace
